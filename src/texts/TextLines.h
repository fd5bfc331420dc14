#pragma once
// The game's 53 in-game text lines in the options block, and the characters the game can show.
// Texts are byte strings, one byte per character, never converted here.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vt2 {

inline constexpr int kFirstTextLine = 1;
inline constexpr int kLastTextLine = 53;

// Where a text line's field lies: offset of its first byte and the line's maximum length; the
// field is maxLength + 1 bytes.
//   1       player name          2784, 10
//   2       player handle        2992, 10
//   3       game name            3003, 50
//   4..23   system message set 1 183 + 102 * (n - 4), 50   (sets 1 and 2 interleaved)
//   24..43  system message set 2 234 + 102 * (n - 24), 50
//   44..53  chat messages        2223 + 51 * (n - 44), 50
struct TextLinePlace {
  int offset;
  int maxLength;
  bool operator==(const TextLinePlace&) const = default;
};
// Throws std::out_of_range for a line number outside 1..53.
TextLinePlace TextLineLayout(int lineNumber);

// The three lines of the text lines file's section heading that precede lines 1, 2, 3, 4, 24
// and 44; empty for every other line.
std::vector<std::string> TextSectionHeading(int lineNumber);

// The line's text: the bytes of its field up to the first zero byte, at most maxLength of them.
std::string ReadTextLine(std::span<const std::uint8_t> options, int lineNumber);

// Rewrites the whole field: the text, then zero bytes up to maxLength + 1 bytes. A text longer
// than the line's maximum is cut to it, so the field always ends with a zero byte and the next
// field is never touched.
void StoreTextLine(std::span<std::uint8_t> options, int lineNumber, std::string_view text);

// Empties all 53 lines: the first byte of each field becomes 0, the rest is left as it is.
void ClearTextLines(std::span<std::uint8_t> options);

// The 83 codes of space, letters, digits and the punctuation the game shows.
bool IsStandardCharacter(unsigned char code);
// The 29 codes above 127 the game shows (as the code page 1252 letters ¡ ° ¿ Á Ä È Ö Ü ß à á â ä
// è é ê ë ì í î ï ñ ò ó ô ö ù ú ü).
bool IsExtendedCharacter(unsigned char code);

// Mode 0: the text unchanged. Any other mode: every character outside both sets becomes "?".
std::string FilterText(std::string_view text, int mode);
// True when the text holds a character the game cannot show.
bool HasNonStandardCharacters(std::string_view text);

// The "ASCII Table" help: 100 lines joined by CR LF, no line break after the last. Stored as
// UTF-8 so the code page 1250 glyphs of its table show right.
std::string_view AsciiTableHelpText();
inline constexpr std::string_view kAsciiHelpCaption =
    "ASCII Table for Vt2  (When entering text or name - Press F2 to bring this help)";

}  // namespace vt2
