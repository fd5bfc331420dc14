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

struct TextExport {
  std::string bytes;                  // the whole file, 81 lines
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

struct TextFileRead {
  std::array<std::string, 53> lines;  // text lines 1..53; missing ones empty
  int count = 0;                      // text lines found; reading stops at 54
};

// Reads the text lines of a file: CR, LF and CR LF each end a line (LF CR ends two), a line
// starting with ";" is a remark, an empty line is an empty text line, a zero byte reads as a
// space, and every other byte is taken as it is.
TextFileRead ReadTextLinesFile(std::span<const std::uint8_t> file);

// Reads the file and stores all 53 lines into the options block. A line longer than its maximum
// loses its leading and trailing spaces, a leading ";" becomes "_", and it is cut to the maximum.
// Returns the warnings to show, in order (title kTextFileWarningTitle).
std::vector<std::string> ImportTextLines(std::span<std::uint8_t> options, std::span<const std::uint8_t> file);

}  // namespace vt2
