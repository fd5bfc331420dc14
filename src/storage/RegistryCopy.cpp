/*
 * Takes a value out of a registry export, wraps it with header lines as a copy, reads such a copy
 * back and turns it into import text. The parsers first decode the bytes into character units and
 * split those into lines, then use the line positions to cut out raw bytes, so the value's text
 * passes through unchanged. Lines are narrowed to 8 bits only to be recognised and compared. A
 * copy's defects are found by looking at how its value lines end and at the digits in them.
 * Nothing is shared between calls.
 */
#include "storage/RegistryCopy.h"

#include <QString>
#include <cstddef>
#include <vector>

namespace vt2 {

namespace {

constexpr std::string_view kCopyMark = "; Vt2 Save Mixer copy of a registry value";
constexpr std::string_view kWhen = "; when: ";
constexpr std::string_view kPrefix = "; prefix: ";
constexpr std::string_view kKey = "; key: ";
constexpr std::string_view kValue = "; value: ";
constexpr std::string_view kEdition = "; edition: ";

// A registry text as characters (8-bit bytes or UTF-16LE code units) with the place of each in
// the raw bytes, so that a range of lines can be handed back byte for byte.
struct Units {
  RegTextEncoding encoding = RegTextEncoding::Bytes;
  std::vector<char16_t> chars;
  // With a byte-order mark the base is 2 and the width 2, so unit 3 lies at raw offset 2 + 3 * 2 =
  // 8. In 8-bit text a unit's index is its offset.
  std::size_t base = 0;  // raw offset of the first character (after a byte-order mark)
  std::size_t width = 1;
  std::size_t RawOffset(std::size_t unit) const { return base + unit * width; }
};

Units Decode(std::span<const std::uint8_t> bytes) {
  Units units;
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    units.encoding = RegTextEncoding::Utf16Le;
    units.base = 2;
    units.width = 2;
    units.chars.reserve((bytes.size() - 2) / 2);
    // Low byte first. The bound on i + 1 leaves out an odd last byte, which is half a character.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
      units.chars.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  } else {
    // Without a UTF-16LE mark, each byte is one character, whatever its 8-bit encoding.
    units.chars.assign(bytes.begin(), bytes.end());
  }
  return units;
}

// One line: [begin, end) with its line end, and `contentEnd` before the line end.
struct Line {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;
  std::size_t end = 0;
  bool hasLineEnd = false;
};

// Every unit belongs to exactly one line, since each line begins where the one before it ended.
// "a\r\nb" gives [0, 3) with contentEnd 1, and [3, 4) without a line end. Text that ends in a line
// feed gives no extra empty line after it.
std::vector<Line> SplitLines(const Units& units) {
  std::vector<Line> lines;
  const std::size_t size = units.chars.size();
  std::size_t start = 0;
  while (start < size) {
    Line line;
    line.begin = start;
    std::size_t i = start;
    while (i < size && units.chars[i] != u'\n') ++i;
    line.hasLineEnd = i < size;
    line.end = line.hasLineEnd ? i + 1 : i;
    line.contentEnd = i;
    // Only the CR directly before the line end is taken off. This also happens on a last line that
    // has no line feed.
    if (line.contentEnd > line.begin && units.chars[line.contentEnd - 1] == u'\r') --line.contentEnd;
    lines.push_back(line);
    start = line.end;
  }
  return lines;
}

std::string Narrow(const Units& units, std::size_t begin, std::size_t end) {
  std::string text;
  text.reserve(end - begin);
  for (std::size_t i = begin; i < end; ++i) {
    const char16_t c = units.chars[i];
    // One character out for each one in, so a wide character can't change the length of the text
    // or pass for a quote, bracket or backslash.
    text.push_back(c < 256 ? static_cast<char>(c) : '?');
  }
  return text;
}

std::string Content(const Units& units, const Line& line) { return Narrow(units, line.begin, line.contentEnd); }

// Takes positions in units, not bytes, and returns the bytes in their original encoding. The units
// must have been decoded from these same bytes.
std::string Raw(std::span<const std::uint8_t> bytes, const Units& units, std::size_t beginUnit, std::size_t endUnit) {
  const std::size_t from = units.RawOffset(beginUnit);
  const std::size_t to = units.RawOffset(endUnit);
  return std::string(reinterpret_cast<const char*>(bytes.data()) + from, to - from);
}

// ASCII letters only, independent of the locale; bytes above 127 must match exactly in
// comparisons.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The name of a value line ("name"=...), with the escapes of the registry text undone; empty when
// the line is no value line.
std::optional<std::string> ValueLineName(std::string_view line) {
  if (line.empty() || line.front() != '"') return std::nullopt;
  std::string name;
  std::size_t i = 1;
  for (; i < line.size() && line[i] != '"'; ++i) {
    // A backslash gives way to the character after it, so an escaped quote becomes part of the
    // name and doesn't end it: "a\"b"= yields a"b.
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    name.push_back(line[i]);
  }
  // The closing quote must be followed directly by an equals sign. A name that is never closed
  // fails here too, because i has then reached the end of the line.
  if (i + 1 >= line.size() || line[i + 1] != '=') return std::nullopt;
  return name;
}

bool ContinuesOnNextLine(std::string_view content) {
  while (!content.empty() && (content.back() == ' ' || content.back() == '\t')) content.remove_suffix(1);
  return !content.empty() && content.back() == '\\';
}

// The lines of the value that starts at `first`: [first, last] while a line ends in a backslash.
std::size_t LastLineOfValue(const Units& units, const std::vector<Line>& lines, std::size_t first) {
  // Stops at the last line of the text even if that still ends in a backslash; ParseRegistryCopy
  // tests for this to recognise a cut value.
  std::size_t last = first;
  while (last + 1 < lines.size() && lines[last].hasLineEnd && ContinuesOnNextLine(Content(units, lines[last]))) ++last;
  return last;
}

std::string Encode(RegTextEncoding encoding, std::string_view utf8) {
  if (encoding == RegTextEncoding::Bytes) return std::string(utf8);
  // Going through QString makes a character beyond the 16-bit range two units, each written low
  // byte first.
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()) * 2);
  for (QChar c : text) {
    out.push_back(static_cast<char>(c.unicode() & 0xFF));
    out.push_back(static_cast<char>(c.unicode() >> 8));
  }
  return out;
}

// The percent sign must be escaped as well, or the reverse would be ambiguous: a literal "%2C" is
// written "%252C" and comes back as "%2C", not as a comma.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '%': out += "%25"; break;
      case ',': out += "%2C"; break;
      case '"': out += "%22"; break;
      case '\r': out += "%0D"; break;
      case '\n': out += "%0A"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A percent sign without two hexadecimal digits after it is kept as it stands, so malformed input
// is never refused.
std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Whether a hexadecimal value's lines write a byte with an odd number of digits.
bool HasOddDigits(const Units& units, const std::vector<Line>& lines, std::size_t first, std::size_t last) {
  std::string text;
  for (std::size_t i = first; i <= last; ++i) {
    std::string content = Content(units, lines[i]);
    // rfind is sure to find the backslash, since the line has just been seen to end in one, blanks
    // aside.
    if (ContinuesOnNextLine(content)) content.erase(content.rfind('\\'));
    text += content;
    // Keeps the last item of one line apart from the first of the next. Where the line already
    // ended in a comma this makes an empty item, whose length 0 counts as even.
    text += ',';
  }
  const std::size_t equals = text.find("\"=");
  if (equals == std::string::npos) return false;
  std::string_view data = std::string_view(text).substr(equals + 2);
  // The prefix also admits typed forms such as "hex(2):", which is why the data is taken from
  // after the colon.
  if (data.size() < 3 || !SameNoCase(data.substr(0, 3), "hex")) return false;  // not a binary value
  const std::size_t colon = data.find(':');
  if (colon == std::string_view::npos) return false;
  data.remove_prefix(colon + 1);
  while (!data.empty()) {
    const std::size_t comma = data.find(',');
    std::string_view item = data.substr(0, comma);
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
    // "0a" has two digits and passes; a lone "3" has one and is reported.
    if (item.size() % 2 != 0) return true;
    if (comma == std::string_view::npos) break;
    data.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

std::optional<ExportedValue> FindExportedValue(std::span<const std::uint8_t> exportText, std::string_view valueName) {
  const Units units = Decode(exportText);
  const std::vector<Line> lines = SplitLines(units);
  if (lines.empty()) return std::nullopt;
  std::size_t section = 1;
  while (section < lines.size() && Content(units, lines[section]).rfind('[', 0) != 0) ++section;
  if (section >= lines.size()) return std::nullopt;
  for (std::size_t i = section + 1; i < lines.size(); ++i) {
    const std::string content = Content(units, lines[i]);
    if (content.rfind('[', 0) == 0) break;  // a subkey: the exported key's values have ended
    const std::optional<std::string> name = ValueLineName(content);
    if (!name || !SameNoCase(*name, valueName)) {
      // Leaves i on the other value's last line, and the loop's step then moves past it.
      if (name) i = LastLineOfValue(units, lines, i);  // skip another value's continued lines
      continue;
    }
    ExportedValue value;
    value.encoding = units.encoding;
    value.formatLine = Raw(exportText, units, lines[0].begin, lines[0].end);
    value.keyLine = Raw(exportText, units, lines[section].begin, lines[section].end);
    value.valueText = Raw(exportText, units, lines[i].begin, lines[LastLineOfValue(units, lines, i)].end);
    // The name as the export spells it, which may differ in case from the one asked for.
    value.valueName = *name;
    return value;
  }
  return std::nullopt;
}

// The format line, key line and value text are already in the export's encoding, so only the new
// header and the closing empty line are encoded here.
std::string ComposeRegistryCopy(const ExportedValue& value, const RegistryCopyHeader& header) {
  std::string head;
  head.append(kCopyMark).append("\r\n");
  head.append(kWhen).append(Escaped(header.when)).append("\r\n");
  head.append(kPrefix).append(Escaped(header.prefix)).append("\r\n");
  head.append(kKey).append(Escaped(header.key)).append("\r\n");
  head.append(kValue).append(Escaped(header.value)).append("\r\n");
  head.append(kEdition).append(Escaped(header.edition)).append("\r\n");
  head.append("\r\n");
  std::string copy;
  // Has to be put back, because formatLine is cut from after the mark.
  if (value.encoding == RegTextEncoding::Utf16Le) copy.append("\xFF\xFE");
  copy.append(value.formatLine);
  copy.append(Encode(value.encoding, head));
  copy.append(value.keyLine);
  copy.append(value.valueText);
  copy.append(Encode(value.encoding, "\r\n"));
  return copy;
}

// A head that ends inside the mark is no copy. The longest case, UTF-16 with the newer format
// line, needs 2 + (38 + 41) * 2 = 160 bytes, within the 256 the caller provides.
bool LooksLikeRegistryCopy(std::span<const std::uint8_t> head) {
  // Every file read is asked this: only its first two lines are looked at, in place, as Decode
  // and SplitLines would give them.
  const bool utf16 = head.size() >= 2 && head[0] == 0xFF && head[1] == 0xFE;
  const std::size_t base = utf16 ? 2 : 0;
  const std::size_t width = utf16 ? 2 : 1;
  const std::size_t count = (head.size() - base) / width;
  const auto unit = [&](std::size_t i) -> char16_t {
    const std::size_t at = base + i * width;
    return utf16 ? static_cast<char16_t>(head[at] | (head[at + 1] << 8)) : head[at];
  };
  std::size_t i = 0;
  while (i < count && unit(i) != u'\n') ++i;
  if (i == count) return false;  // one line only
  ++i;
  // The second line's content is the mark, then its line end (CR LF, LF, or a CR that ends the
  // text) or the end of the text.
  for (const char c : kCopyMark) {
    if (i == count || unit(i) != static_cast<unsigned char>(c)) return false;
    ++i;
  }
  if (i < count && unit(i) == u'\r') ++i;
  return i == count || unit(i) == u'\n';
}

std::optional<RegistryCopy> ParseRegistryCopy(std::span<const std::uint8_t> bytes) {
  const Units units = Decode(bytes);
  const std::vector<Line> lines = SplitLines(units);
  // The size is tested first, so lines[1] exists when it is read.
  if (lines.size() < 2 || Content(units, lines[1]) != kCopyMark) return std::nullopt;
  RegistryCopy copy;
  copy.value.encoding = units.encoding;
  copy.value.formatLine = Raw(bytes, units, lines[0].begin, lines[0].end);
  std::size_t i = 2;
  for (; i < lines.size(); ++i) {
    // Header values are UTF-8 in 8-bit copies; in UTF-16 copies, characters.
    std::string content;
    if (units.encoding == RegTextEncoding::Utf16Le) {
      content = QString::fromUtf16(units.chars.data() + lines[i].begin,
                                   static_cast<qsizetype>(lines[i].contentEnd - lines[i].begin)).toStdString();
    } else {
      content = Content(units, lines[i]);
    }
    // The first line that isn't a comment ends the header.
    if (content.rfind(';', 0) != 0) break;
    // Header lines may come in any order. An unknown one is ignored, a missing one leaves its
    // field empty, and of a repeated one the last counts.
    auto field = [&](std::string_view name, std::string& into) {
      if (content.rfind(name, 0) == 0) into = Unescaped(std::string_view(content).substr(name.size()));
    };
    field(kWhen, copy.header.when);
    field(kPrefix, copy.header.prefix);
    field(kKey, copy.header.key);
    field(kValue, copy.header.value);
    field(kEdition, copy.header.edition);
  }
  while (i < lines.size() && Content(units, lines[i]).empty()) ++i;
  // A missing key line isn't a defect: keyLine stays empty and the search for the value goes on.
  if (i < lines.size() && Content(units, lines[i]).rfind('[', 0) == 0) {
    copy.value.keyLine = Raw(bytes, units, lines[i].begin, lines[i].end);
    ++i;
  }
  while (i < lines.size() && !ValueLineName(Content(units, lines[i]))) ++i;
  if (i >= lines.size()) {
    // The header fields read so far are still returned.
    copy.defect = CopyDefect::NoValue;
    return copy;
  }
  const std::size_t last = LastLineOfValue(units, lines, i);
  copy.value.valueText = Raw(bytes, units, lines[i].begin, lines[last].end);
  copy.value.valueName = *ValueLineName(Content(units, lines[i]));
  // Tested before the digits, so a file cut in the middle of a byte is reported as cut and not as
  // an odd digit count. A last line that still ends in a backslash has lost the lines it
  // announces.
  if (!lines[last].hasLineEnd || ContinuesOnNextLine(Content(units, lines[last]))) {
    copy.defect = CopyDefect::CutLine;
  } else if (HasOddDigits(units, lines, i, last)) {
    copy.defect = CopyDefect::OddDigits;
  } else if (last + 1 >= lines.size() || !Content(units, lines[last + 1]).empty()) {
    copy.defect = CopyDefect::MissingLastLine;
  }
  return copy;
}

std::string ValueTextBytes(const ExportedValue& value) {
  std::string raw;
  if (value.encoding == RegTextEncoding::Bytes) return value.valueText;
  // Steps through whole units, low byte first, and passes over an odd last byte.
  for (std::size_t i = 0; i + 1 < value.valueText.size(); i += 2) {
    const unsigned unit = static_cast<std::uint8_t>(value.valueText[i]) |
                          (static_cast<unsigned>(static_cast<std::uint8_t>(value.valueText[i + 1])) << 8);
    raw.push_back(unit < 256 ? static_cast<char>(unit) : '?');
  }
  return raw;
}

// Writes a fresh format line and names the given key, so the value's own formatLine and keyLine
// play no part.
std::string RestoreImportText(const ExportedValue& value, std::string_view key) {
  bool narrow = true;
  if (value.encoding == RegTextEncoding::Utf16Le) {
    // Starts at 1 to look at the high bytes only: all zero means every character is below 256 and
    // fits 8-bit text.
    for (std::size_t i = 1; i < value.valueText.size(); i += 2)
      if (value.valueText[i] != 0) narrow = false;
  }
  // Added only when the value's last line has no line end, so that the empty line after it stays
  // separate. The length 2 is spelled out because the UTF-16 line feed contains a zero byte.
  const std::string lineEnd = value.valueText.ends_with('\n') || value.valueText.ends_with(std::string("\n\0", 2))
                                  ? std::string()
                                  : std::string("\r\n");
  if (narrow) {
    std::string text = "REGEDIT4\r\n\r\n[";
    text.append(key).append("]\r\n").append(ValueTextBytes(value)).append(lineEnd).append("\r\n");
    return text;
  }
  std::string head = "Windows Registry Editor Version 5.00\r\n\r\n[";
  head.append(key).append("]\r\n");
  std::string text = "\xFF\xFE";
  // Only the new parts are encoded; valueText is already UTF-16LE here, since narrow can become
  // false only for that encoding.
  text.append(Encode(RegTextEncoding::Utf16Le, head));
  text.append(value.valueText);
  text.append(Encode(RegTextEncoding::Utf16Le, lineEnd + "\r\n"));
  return text;
}

}  // namespace vt2
