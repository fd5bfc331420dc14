/*
 * Finds each text line's field in the options block, reads, writes and empties it there, and tells
 * which byte codes can be shown. TextLineLayout is the base: reading, storing, clearing and the
 * headings' limits all take their place or length from it, and Field turns a place into a
 * bounds-checked span before a byte is touched. A table of 256 character classes, built at compile
 * time, serves the character tests and FilterText. Storing does not consult that table, so a
 * caller that wants filtered text filters it first. Nothing is kept between calls; the options
 * block belongs to the caller.
 */
#include "texts/TextLines.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "options/OptionsLayout.h"

namespace vt2 {
namespace {

std::span<const std::uint8_t> Field(std::span<const std::uint8_t> options, const TextLinePlace& place) {
  const std::size_t end = static_cast<std::size_t>(place.offset + place.maxLength + 1);
  if (options.size() < end) {
    throw std::out_of_range("options block of " + std::to_string(options.size()) +
                            " bytes is too short for a text field ending at " + std::to_string(end));
  }
  return options.subspan(static_cast<std::size_t>(place.offset), static_cast<std::size_t>(place.maxLength + 1));
}

// Leaves the bounds check to the const overload and uses only the size of its result. The explicit
// conversion to a const span picks that overload; a plain Field(options, place) would call this
// function again without end.
std::span<std::uint8_t> Field(std::span<std::uint8_t> options, const TextLinePlace& place) {
  const std::span<const std::uint8_t> checked = Field(std::span<const std::uint8_t>(options), place);
  return options.subspan(static_cast<std::size_t>(place.offset), checked.size());
}

// One flag per byte value: 1 standard, 2 extended.
constexpr std::array<std::uint8_t, 256> BuildCharacterClasses() {
  // Starts with every code at 0, so a code missing from the lists below counts as not shown.
  std::array<std::uint8_t, 256> c{};
  // These 9 single codes and the three ranges (20, 28 and 26 codes) do not overlap and give the 83
  // standard codes. Gaps between them are meant as such: 34, 59 and 91 (the double quote, ";" and
  // "[") stay 0.
  for (int code : {32, 33, 35, 37, 60, 92, 94, 95, 126}) c[code] = 1;
  for (int code = 39; code <= 58; ++code) c[code] = 1;   // ' ( ) * + , - . / 0-9 :
  for (int code = 63; code <= 90; ++code) c[code] = 1;   // ? @ A-Z
  for (int code = 97; code <= 122; ++code) c[code] = 1;  // a-z
  for (int code : {161, 176, 191, 193, 196, 200, 214, 220, 223, 224, 225, 226, 228, 232, 233, 234, 235,
                   236, 237, 238, 239, 241, 242, 243, 244, 246, 249, 250, 252}) {
    c[code] = 2;
  }
  return c;
}
// Being constexpr, the table is filled during the build, and a code outside 0..255 in the lists
// above would fail to compile.
constexpr std::array<std::uint8_t, 256> kCharacterClasses = BuildCharacterClasses();

}  // namespace

TextLinePlace TextLineLayout(int n) {
  // Has to come first, because the last return takes whatever is left: 54 would give 2223 + 51 *
  // 10 = 2733, a place behind the last chat message.
  if (n < kFirstTextLine || n > kLastTextLine) {
    throw std::out_of_range("text line " + std::to_string(n) + " outside 1..53");
  }
  constexpr int kShort = static_cast<int>(kShortTextLength);
  constexpr int kLong = static_cast<int>(kLongTextLength);
  constexpr int kRecord = static_cast<int>(kSystemMessageRecordSize);
  constexpr int kSet1 = static_cast<int>(kSystemMessagesStart);
  constexpr int kSet2 = kSet1 + kLong + 1;
  if (n == 1) return {static_cast<int>(kPlayerNameOffset), kShort};
  if (n == 2) return {static_cast<int>(kPlayerHandleOffset), kShort};
  if (n == 3) return {static_cast<int>(kGameNameOffset), kLong};
  if (n <= 23) return {kSet1 + kRecord * (n - 4), kLong};
  if (n <= 43) return {kSet2 + kRecord * (n - 24), kLong};
  return {static_cast<int>(kChatMessagesStart) + (kLong + 1) * (n - 44), kLong};
}

std::vector<std::string> TextSectionHeading(int n) {
  const char* text = nullptr;
  const char* ending = nullptr;
  switch (n) {
    case 1: text = "; ***  Player Name  (1 line Max "; ending = " signs)"; break;
    case 2: text = "; *** Player Handle (1 line Max "; ending = " signs)"; break;
    case 3: text = "; ***       Game Name        (1 line Max "; ending = " signs)"; break;
    case 4: text = "; *** System Message Set 1 (20 lines Max "; ending = " signs each)"; break;
    case 24: text = "; *** System Message Set 2 (20 lines Max "; ending = " signs each)"; break;
    case 44: text = "; ***    Chat Messages     (10 lines Max "; ending = " signs each)"; break;
    // Returning here also keeps the null text and ending from reaching the string building below.
    default: return {};
  }
  const int maxLength = TextLineLayout(n).maxLength;
  // The dash line is as long as the field below it: ";" and maxLength - 1 dashes.
  return {";", std::string(text) + std::to_string(maxLength) + ending,
          ";" + std::string(static_cast<std::size_t>(maxLength - 1), '-')};
}

std::string ReadTextLine(std::span<const std::uint8_t> options, int lineNumber) {
  const TextLinePlace place = TextLineLayout(lineNumber);
  // Leaves out the field's last byte, so a field without any zero byte yields maxLength characters
  // and never runs into the next field. Bytes behind the first zero are ignored.
  const auto field = Field(options, place).first(static_cast<std::size_t>(place.maxLength));
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  return std::string(field.begin(), end);
}

void StoreTextLine(std::span<std::uint8_t> options, int lineNumber, std::string_view text) {
  const TextLinePlace place = TextLineLayout(lineNumber);
  const auto field = Field(options, place);
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(place.maxLength));
  // Zeroing comes before the copy, so a shorter text leaves no tail of the old one. For the same
  // reason text must not be a view into this field: it would be wiped before it is copied. A
  // string from ReadTextLine is its own copy and can be passed.
  std::fill(field.begin(), field.end(), std::uint8_t{0});
  std::copy_n(text.begin(), length, field.begin());
}

void ClearTextLines(std::span<std::uint8_t> options) {
  // One zero is enough, since ReadTextLine stops at the first one. The old characters stay in the
  // block behind it until StoreTextLine rewrites the field.
  for (int n = kFirstTextLine; n <= kLastTextLine; ++n) Field(options, TextLineLayout(n))[0] = 0;
}

// A code has one class, so it is never both standard and extended; when both tests fail, the code
// is not shown. The unsigned parameter keeps the index within 0..255.
bool IsStandardCharacter(unsigned char code) { return kCharacterClasses[code] == 1; }
bool IsExtendedCharacter(unsigned char code) { return kCharacterClasses[code] == 2; }

// Replaces byte for byte, so the length stays the same: "a;b" becomes "a?b". "?" is itself a
// standard character, so filtering a second time changes nothing.
std::string FilterText(std::string_view text, int mode) {
  std::string out(text);
  if (mode == 0) return out;
  for (char& c : out) {
    // Where char is signed, codes above 127 are negative, and without the cast they would index in
    // front of the table.
    if (kCharacterClasses[static_cast<unsigned char>(c)] == 0) c = '?';
  }
  return out;
}

// True exactly when FilterText with a nonzero mode would change the text; an empty text gives
// false.
bool HasNonStandardCharacters(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return kCharacterClasses[static_cast<unsigned char>(c)] == 0; });
}

std::string_view AsciiTableHelpText() {
  // The table's glyphs for codes above 127 are those of code page 1250; the text field that
  // shows this help uses a monospaced font, so the leading spaces line the columns up.
  static constexpr std::string_view kText =
    "ASCII non displayed as characters (code from 0 to 31)\r\n"  // 1
    "(non possible to enter from game, detected as bad by Vt2 Save Mixer)\r\n"  // 2
    "\r\n"  // 3
    " Chr.       Code  Info\r\n"  // 4
    "\r\n"  // 5
    " [EOL]      0     End Of Line\r\n"  // 6
    "                  Text next to EOL is cut (not shown - can be overwritten)\r\n"  // 7
    "                  On import converted to space\r\n"  // 8
    "\r\n"  // 9
    " [TAB]      9     Tab - displayed as tabulation in game\r\n"  // 10
    "\r\n"  // 11
    " [ENTER#1]  10    Enter #1 *\r\n"  // 12
    " [ENTER#2]  13    Enter #2 *\r\n"  // 13
    "                  * on import - both (separately or together) recognized as EOL\r\n"  // 14
    "\r\n"  // 15
    "\r\n"  // 16
    "ASCII characters visible in game (code from 32 to 126)\r\n"  // 17
    "(can be entered by press appropriate key or by press Alt+CodeNo from NumPad)\r\n"  // 18
    "\r\n"  // 19
    " Chr. Code   Info\r\n"  // 20
    "\r\n"  // 21
    "      32     [SPACE]\r\n"  // 22
    " !    33\r\n"  // 23
    " #    35\r\n"  // 24
    " %    37     Can't be entered from game\r\n"  // 25
    " '    39\r\n"  // 26
    " (    40\r\n"  // 27
    " )    41\r\n"  // 28
    " *    42\r\n"  // 29
    " +    43     Also by Alt+187,188,191,192,195,197,200,201,206,217,218\r\n"  // 30
    " ,    44\r\n"  // 31
    " -    45     Also by Alt+193,194,196,202,203,205\r\n"  // 32
    " .    46\r\n"  // 33
    " /    47\r\n"  // 34
    " 0-9  48-57\r\n"  // 35
    " :    58\r\n"  // 36
    " <    60\r\n"  // 37
    " ?    63\r\n"  // 38
    " @    64\r\n"  // 39
    " A-Z  65-90\r\n"  // 40
    " \\    92\r\n"  // 41
    " ^    94\r\n"  // 42
    " _    95     Also by Alt+176,177,178,219,220,223,238,254,255\r\n"  // 43
    " a-z  97-122\r\n"  // 44
    " ~    126\r\n"  // 45
    "\r\n"  // 46
    " ]    93     Displayed as long line which can't be scrolled,\r\n"  // 47
    "             Can't be entered from game,\r\n"  // 48
    "             Detected as bad by Vt2 Save Mixer\r\n"  // 49
    "\r\n"  // 50
    "Note: Other characters from this range are invisible in game: \"$&;=>[]`{|}\r\n"  // 51
    "Note: \";\" is used as remark in exported/imported .txt file (if first in line)\r\n"  // 52
    "      Removed by Vt2 Save Mixer if entered as first in line\r\n"  // 53
    "\r\n"  // 54
    "\r\n"  // 55
    "ASCII characters visible in game (code from 127 to 255)\r\n"  // 56
    "(can be entered by press Alt+CodeNo /Alt+/ from NumPad)\r\n"  // 57
    "\r\n"  // 58
    " Chr.  Code  Alt+  Info\r\n"  // 59
    "\r\n"  // 60
    " ˇ     161   243\r\n"  // 61
    " °     176   248   Can't be entered from game\r\n"  // 62
    " ż     191   190\r\n"  // 63
    " Á     193   181\r\n"  // 64
    " Ä     196   142\r\n"  // 65
    " Č     200   172\r\n"  // 66
    " Ö     214   153\r\n"  // 67
    " Ü     220   154\r\n"  // 68
    " ß     223   225\r\n"  // 69
    " ŕ     224   234\r\n"  // 70
    " á     225   160\r\n"  // 71
    " â     226   131\r\n"  // 72
    " ä     228   132\r\n"  // 73
    " č     232   159\r\n"  // 74
    " é     233   130\r\n"  // 75
    " ę     234   169\r\n"  // 76
    " ë     235   137\r\n"  // 77
    " ě     236   216\r\n"  // 78
    " í     237   161\r\n"  // 79
    " î     238   140\r\n"  // 80
    " ď     239   212\r\n"  // 81
    " ń     241   228\r\n"  // 82
    " ň     242   229\r\n"  // 83
    " ó     243   162\r\n"  // 84
    " ô     244   147\r\n"  // 85
    " ö     246   148\r\n"  // 86
    " ů     249   133\r\n"  // 87
    " ú     250   163\r\n"  // 88
    " ü     252   129\r\n"  // 89
    "\r\n"  // 90
    " EMPTY 186   173   Invisible, but possible to enter from game,\r\n"  // 91
    "                   Detected as bad by Vt2 Save Mixer\r\n"  // 92
    "\r\n"  // 93
    "Note: All other characters are invisible in game\r\n"  // 94
    "\r\n"  // 95
    "Note: There are bugs in game - some of translations have non visible characters\r\n"  // 96
    "      so those characters are missing from game (lines in editor marked as red)\r\n"  // 97
    "\r\n"  // 98
    "Warning: Change language in game launcher will clear all text messages\r\n"  // 99
    "         (except: player name, game handle, game name)"  // 100
      ;
  // The view points at a string literal, so it stays valid as long as the program runs.
  return kText;
}

}  // namespace vt2
