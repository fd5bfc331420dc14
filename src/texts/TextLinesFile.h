#pragma once
// The text lines file: the 53 in-game texts as a plain text file that any editor can change and
// the program reads back. Every written line ends with CR LF; a line starting with ";" is a remark.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vt2 {

// Files above this size are refused before reading (a file of exactly this size is read).
inline constexpr std::size_t kMaxTextFileSize = 1000000;
// Title of every warning of the export and the import (information icon, OK).
inline constexpr std::string_view kTextFileWarningTitle = "WARNING";

// The header remark that says which character set the file is in. A file that carries it is read
// as Windows-1252 whatever its bytes happen to look like, unless it begins with a UTF-8 byte-order
// mark.
inline constexpr std::string_view kCharacterSetRemarkStart = ";- Characters: Windows-1252";
inline constexpr std::string_view kCharacterSetRemark =
    ";- Characters: Windows-1252, one byte each (a file saved as UTF-8 with a byte-order mark is read as UTF-8)";

struct TextExport {
  std::string bytes;                  // the whole file, 82 lines
  std::vector<int> remarkLines;       // text lines whose leading ";" was written as "_", in order
  std::vector<int> lineBreakLines;    // text lines whose CR or LF bytes were written as "?", in order
  std::vector<std::string> warnings;  // the warnings of both kinds, line by line, as they are shown
};

// The file for an options block. A CR or LF byte inside a text is written as "?", which cannot end
// a line, so that the file reads back with every line in its place. titleWithVersion is the program's title as in its caption
// ("Vt2 Save Mixer v0.0.291"); gameEdition is written in upper case. The block is not changed.
TextExport WriteTextFile(std::span<const std::uint8_t> options, std::string_view titleWithVersion,
                         std::string_view gameEdition);

// The warning shown once for each entry of TextExport::remarkLines.
std::string RemarkWarningText(int lineNumber);
// The warning shown once for each entry of TextExport::lineBreakLines: a CR or LF byte inside a
// text would end the line in the file and move every later line down on import.
std::string LineBreakWarningText(int lineNumber);

// The character set a text lines file is read in. The program writes Windows-1252 (the game's own
// bytes); an editor may have saved the file as UTF-8 instead.
enum class TextFileCharset : std::uint8_t { Windows1252, Utf8 };

struct TextFileRead {
  std::array<std::string, 53> lines;  // text lines 1..53 as the game's bytes; missing ones empty
  std::array<int, 53> fileLines{};    // the file's own line number (from 1) of each text line found
  std::array<int, 53> unmapped{};     // characters of each line with no byte in the game's set ("?")
  int count = 0;                      // text lines found; reading stops at 54
  TextFileCharset charset = TextFileCharset::Windows1252;
  bool byteOrderMark = false;         // a leading UTF-8 byte-order mark was skipped
};

// Reads the text lines of a file: CR, LF and CR LF each end a line (LF CR ends two), a line
// starting with ";" is a remark, an empty line is an empty text line, a zero byte reads as a
// space. A leading UTF-8 byte-order mark (what Windows Notepad writes) is skipped. A file that is
// valid UTF-8, holds bytes above 127 and either begins with the byte-order mark or lacks the
// export's character set remark (kCharacterSetRemarkStart at a line's start) is read as UTF-8, each
// character turned into the game's byte through the game's character table (one without a byte
// becomes "?"); any other file is Windows-1252, every byte taken as it is: the program's own export
// reads back as it was written, whatever its bytes.
TextFileRead ReadTextLinesFile(std::span<const std::uint8_t> file);

// What an import would store, worked out before anything changes.
struct TextImport {
  std::array<std::string, 53> texts;  // line 1..53: trimmed and cut to the line's maximum
  std::vector<std::string> warnings;  // the line warnings, in order (title kTextFileWarningTitle)
  std::string lineCountQuestion;      // empty with 53 text lines; else the question to ask first
};

// A line longer than its maximum loses its leading and trailing spaces, a leading ";" becomes
// "_", and it is cut to the maximum. The warnings name the text line and the file's own line:
// "Line 46 too long - cut (line 72 of the file)".
TextImport PrepareTextImport(std::span<const std::uint8_t> file);
// Stores all 53 lines of a prepared import into the options block.
void StoreTextImport(std::span<std::uint8_t> options, const TextImport& import);

// Prepares and stores at once, asking nothing: the line count question's first line comes first
// among the returned warnings. For callers that answered the question beforehand.
std::vector<std::string> ImportTextLines(std::span<std::uint8_t> options, std::span<const std::uint8_t> file);

}  // namespace vt2
