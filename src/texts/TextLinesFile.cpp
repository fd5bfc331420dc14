/*
 * Turns the 53 texts of an options block into a text file with remarks and reads such a file back.
 * WriteTextFile fetches each text and replaces the bytes that would hide or shift lines on import.
 * The way back has stages: ReadTextLinesFile settles the character set and feeds LineReader one
 * character at a time, PrepareTextImport fits the lines to their fields and collects warnings, and
 * only StoreTextImport changes the block. A caller that wants to put the line count question to
 * the user does so between the last two; ImportTextLines runs them in one go.
 */
#include "texts/TextLinesFile.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "options/OptionsLayout.h"
#include "texts/GameCharacters.h"
#include "texts/TextLines.h"

namespace vt2 {
namespace {

constexpr char kCr = 13;
constexpr char kLf = 10;

void AddLine(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

// Changes only a to z, whatever the locale; other bytes pass through as they are.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string TrimSpaces(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // A text of nothing but spaces ends here; going on with npos as the start would make substr
  // throw.
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The reader sees the file through a two-character window: the first character is decided on,
// the second is the look-ahead that joins CR LF into one line end.
class LineReader {
 public:
  // Returns false when reading stops (more than 53 text lines). `unmapped`: the character had no
  // byte in the game's set and reads as "?".
  bool Take(char c, bool unmapped, bool hasNext, char next, bool& consumedNext) {
    // Cleared first, so that it is true only for a CR LF pair. The caller must then skip the next
    // character.
    consumedNext = false;
    if (c == kCr || c == kLf) {
      // atLineStart_ still being true means that no character came since the last line end. A
      // remark has cleared it by its first character, so its end counts nothing.
      if (atLineStart_ && StartTextLine()) return false;  // an empty line is a text line
      // Only CR followed by LF is joined. With LF CR the LF ends the line, and the CR then meets a
      // line start and counts as an empty text line.
      consumedNext = c == kCr && hasNext && next == kLf;
      collecting_ = false;
      atLineStart_ = true;
      ++fileLine_;
      return true;
    }
    if (atLineStart_) {
      // Only the very first character decides: " ;" with a space in front is a text line.
      if (c != ';') {
        if (StartTextLine()) return false;
        collecting_ = true;
      } else {
        collecting_ = false;  // a remark line
      }
      atLineStart_ = false;
    }
    if (collecting_) {
      // collecting_ is set only after StartTextLine accepted the line, so count is 1..53 here and
      // the index fits.
      const auto line = static_cast<std::size_t>(result_.count - 1);
      result_.lines[line] += c;
      if (unmapped) ++result_.unmapped[line];
    }
    return true;
  }
  TextFileRead& Result() { return result_; }

 private:
  // Counts a text line; true when that is one too many and reading stops.
  bool StartTextLine() {
    // Counts before testing the limit, so stopping leaves count at 54 with nothing written past
    // the arrays. That 54 is how LineCountQuestion knows there were too many lines.
    ++result_.count;
    if (result_.count > kLastTextLine) return true;
    result_.fileLines[static_cast<std::size_t>(result_.count - 1)] = fileLine_;
    return false;
  }

  TextFileRead result_;
  // True while inside a text line whose characters are kept, false in remarks and between lines.
  bool collecting_ = false;
  bool atLineStart_ = true;
  // Goes up at every line end, remarks included, so that warnings can name the line an editor
  // shows.
  int fileLine_ = 1;
};

// The file's characters as the game's bytes, and which of them had no byte ("?" then).
struct GameBytes {
  std::string bytes;
  std::vector<bool> unmapped;
};

// Decodes strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) into the game's
// bytes. Returns false, with `out` unspecified, when the bytes are not UTF-8.
bool DecodeUtf8(std::span<const std::uint8_t> in, GameBytes& out) {
  out.bytes.clear();
  out.unmapped.clear();
  out.bytes.reserve(in.size());
  out.unmapped.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    const std::uint8_t lead = in[i];
    char32_t code = 0;
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      code = lead;
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      code = lead & 0x1Fu;
      length = 2;
      least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      code = lead & 0x0Fu;
      length = 3;
      least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      code = lead & 0x07u;
      length = 4;
      least = 0x10000;
    } else {
      // Reached by a continuation byte without a lead, by 0xC0 and 0xC1, which could only start
      // overlong forms, and by 0xF5 and above, which lie past U+10FFFF.
      return false;
    }
    // A sequence cut off by the end of the file. i is below the size here, so the subtraction
    // cannot wrap.
    if (in.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const std::uint8_t next = in[i + k];
      if ((next & 0xC0u) != 0x80u) return false;
      // Each continuation byte adds six bits: C3 A4 gives 3, then 3 * 64 + 36 = 228.
      code = (code << 6) | (next & 0x3Fu);
    }
    // least catches overlong forms that the lead byte alone does not show: E0 80 80 decodes to 0,
    // below 0x800.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    const std::optional<unsigned char> byte = GameByteOf(code);
    out.bytes += static_cast<char>(byte.value_or('?'));
    // Grows in step with bytes, one entry per character, because ReadTextLinesFile uses the same
    // index for both.
    out.unmapped.push_back(!byte.has_value());
    i += length;
  }
  return true;
}

std::string FileLineNote(int fileLine) {
  // 0 is the array's starting value and stands for a text line the file did not have, so no note
  // is added.
  return fileLine > 0 ? " (line " + std::to_string(fileLine) + " of the file)" : std::string();
}

std::string LineCountQuestion(int count) {
  // Call this only when count is not 53, as every other count up to 53 gets the "Too less"
  // wording. ImportTextLines takes this first line alone, up to the first CR.
  std::string first = count > kLastTextLine
                          ? std::string("Too much lines - should be 53 lines")
                          : "Too less lines - " + std::to_string(count) + " lines only - should be 53 lines";
  const std::string what = count > kLastTextLine ? "The lines after the 53rd text line are left out."
                                                 : "The missing lines are stored empty.";
  return first + "\r\nAre you sure?\r\n" + what + "\r\n(Cancel leaves every text as it is.)";
}

}  // namespace

TextExport WriteTextFile(std::span<const std::uint8_t> options, std::string_view titleWithVersion,
                         std::string_view gameEdition) {
  TextExport result;
  std::string& out = result.bytes;
  out.reserve(4096);
  AddLine(out, std::string(";Veltrane text lines file - generated by ") + std::string(titleWithVersion));
  AddLine(out, ";[this file was generated in Vt2 " + Upper(gameEdition) + " mode]");
  AddLine(out, ";");
  AddLine(out, ";You may edit texts below and import back to game, but:");
  AddLine(out, ";- Lines started from \";\" are ignored on import, so DON'T use this symbol");
  AddLine(out, ";- This is not recommended to use other characters than letters and digits");
  AddLine(out, ";- There must be 53 valid text lines, so DON'T add or remove any (even empty)");
  // ReadTextLinesFile looks for the start of this remark at the start of a line, and finding it
  // keeps the export from being taken for UTF-8.
  AddLine(out, kCharacterSetRemark);
  AddLine(out, ";");
  // The 9 lines above, 6 headings of 3 lines, 53 texts and 2 closing lines make the 82 lines of
  // the file.
  for (int n = kFirstTextLine; n <= kLastTextLine; ++n) {
    for (const std::string& heading : TextSectionHeading(n)) AddLine(out, heading);
    std::string text = ReadTextLine(options, n);
    if (!text.empty() && text[0] == ';') {
      // A leading ";" would turn the line into a remark and lose it on import.
      text[0] = '_';
      result.remarkLines.push_back(n);
      result.warnings.push_back(RemarkWarningText(n));
    }
    // Runs after the ";" step, so one text can end up in both lists with two warnings. Only the
    // copy changes, never the block.
    if (text.find_first_of("\r\n") != std::string::npos) {
      for (char& c : text)
        if (c == kCr || c == kLf) c = '?';
      result.lineBreakLines.push_back(n);
      result.warnings.push_back(LineBreakWarningText(n));
    }
    // An empty text still writes its CR LF, which reads back as an empty text line and keeps the
    // count at 53.
    AddLine(out, text);
  }
  AddLine(out, ";");
  AddLine(out, ";----------------   End of file   ----------------");
  return result;
}

std::string RemarkWarningText(int lineNumber) {
  return "Line " + std::to_string(lineNumber) + " started from remark symbol (\";\")\r\n" +
         "Replaced with \"_\" - to avoid skip on import";
}

std::string LineBreakWarningText(int lineNumber) {
  return "Line " + std::to_string(lineNumber) + " holds a line break character (CR or LF)\r\n" +
         "Replaced with \"?\" - to keep the following lines in place on import";
}

TextFileRead ReadTextLinesFile(std::span<const std::uint8_t> file) {
  const bool byteOrderMark = file.size() >= 3 && file[0] == 0xEF && file[1] == 0xBB && file[2] == 0xBF;
  // Without this the mark's three bytes would open the first line, and a ";" behind them would no
  // longer make it a remark.
  if (byteOrderMark) file = file.subspan(3);
  GameBytes utf8;
  // A file without such bytes is not decoded and is reported as Windows-1252, even when it had a
  // byte-order mark.
  const bool high = std::any_of(file.begin(), file.end(), [](std::uint8_t b) { return b > 127; });
  // The program's own export says it is Windows-1252: its bytes may happen to form valid UTF-8.
  const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  // Matches only at the start of the file or right after LF or CR, so a text that quotes the
  // remark further along its line does not count.
  const bool exportHeader = text.starts_with(kCharacterSetRemarkStart) ||
                            text.find("\n" + std::string(kCharacterSetRemarkStart)) != std::string_view::npos ||
                            text.find("\r" + std::string(kCharacterSetRemarkStart)) != std::string_view::npos;
  // Decoding comes last, so it runs only when it could matter. When it fails, isUtf8 is false and
  // the half-filled utf8 is not used.
  const bool isUtf8 = high && (byteOrderMark || !exportHeader) && DecodeUtf8(file, utf8);
  const std::span<const std::uint8_t> bytes =
      isUtf8 ? std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(utf8.bytes.data()), utf8.bytes.size())
             : file;

  LineReader reader;
  const std::size_t size = bytes.size();
  // A zero byte must not get into a text: ReadTextLine would end the stored text there.
  auto at = [&](std::size_t i) { return bytes[i] == 0 ? ' ' : static_cast<char>(bytes[i]); };
  for (std::size_t i = 0; i < size; ++i) {
    const bool hasNext = i + 1 < size;
    bool consumedNext = false;
    const bool unmapped = isUtf8 && utf8.unmapped[i];
    if (!reader.Take(at(i), unmapped, hasNext, hasNext ? at(i + 1) : '\0', consumedNext)) break;
    // Skips the LF of a CR LF, which would otherwise count as an extra empty text line.
    if (consumedNext) ++i;
  }
  TextFileRead& result = reader.Result();
  result.charset = isUtf8 ? TextFileCharset::Utf8 : TextFileCharset::Windows1252;
  result.byteOrderMark = byteOrderMark;
  // result is a reference into reader, so a plain return would copy all the strings; the explicit
  // move avoids that.
  return std::move(result);
}

TextImport PrepareTextImport(std::span<const std::uint8_t> file) {
  const TextFileRead read = ReadTextLinesFile(file);
  TextImport result;
  if (read.count != kLastTextLine) result.lineCountQuestion = LineCountQuestion(read.count);
  for (int n = kFirstTextLine; n <= kLastTextLine; ++n) {
    const auto index = static_cast<std::size_t>(n - 1);
    const std::size_t maxLength = static_cast<std::size_t>(TextLineLayout(n).maxLength);
    const std::string where = FileLineNote(read.fileLines[index]);
    std::string text = read.lines[index];
    if (text.size() > maxLength) {
      text = TrimSpaces(text);
      // The reader never delivers a text starting with ";", but trimming can bring one to the
      // front.
      if (!text.empty() && text[0] == ';') text[0] = '_';
      if (text.size() > maxLength) text.resize(maxLength);
      result.warnings.push_back("Line " + std::to_string(n) + " too long - cut" + where);
    }
    // Counts the line as it stood in the file, including characters that the cut above removed.
    if (const int unmapped = read.unmapped[index]; unmapped > 0) {
      result.warnings.push_back("Line " + std::to_string(n) + ": " + std::to_string(unmapped) +
                                " character(s) not in the game's character set - replaced with \"?\"" + where);
    }
    result.texts[index] = std::move(text);
  }
  return result;
}

void StoreTextImport(std::span<std::uint8_t> options, const TextImport& import) {
  if (options.size() < kOptionsSize) {
    // Checked first so that a short block is never left half imported.
    throw std::invalid_argument("options block of " + std::to_string(options.size()) + " bytes");
  }
  for (int n = kFirstTextLine; n <= kLastTextLine; ++n) StoreTextLine(options, n, import.texts[static_cast<std::size_t>(n - 1)]);
}

std::vector<std::string> ImportTextLines(std::span<std::uint8_t> options, std::span<const std::uint8_t> file) {
  // Works on the file alone, so if the store below refuses a short block, the options are still
  // unchanged.
  const TextImport import = PrepareTextImport(file);
  StoreTextImport(options, import);
  std::vector<std::string> warnings;
  if (!import.lineCountQuestion.empty())
    warnings.push_back(import.lineCountQuestion.substr(0, import.lineCountQuestion.find('\r')));
  warnings.insert(warnings.end(), import.warnings.begin(), import.warnings.end());
  return warnings;
}

}  // namespace vt2
