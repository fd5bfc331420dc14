/*
 * Checks how 53 numbered text lines are kept in fixed fields of an options block, which characters
 * the game's sets contain, and the wording of the ASCII help. The layout tests pin each field's
 * offset and length, and the read, store and clear tests then use those same offsets to look at
 * the raw bytes. Blocks are filled with a known byte first, so that a write outside the intended
 * field shows up.
 */
#include "texts/TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vt2 {
namespace {

std::vector<std::uint8_t> Options(std::uint8_t fill = 0) { return std::vector<std::uint8_t>(5888, fill); }

// Text after the last CR LF counts as a line of its own, so text ending in a line break gives an
// extra empty string at the end, and empty text gives one empty string.
std::vector<std::string> SplitCrLf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find("\r\n", start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 2;
  }
}

TEST(TextLineLayout, PlacesOfTheLines) {
  struct Case {
    int line, offset, maxLength;
  } cases[] = {
      {1, 2784, 10},  {2, 2992, 10},  {3, 3003, 50},  {4, 183, 50},   {24, 234, 50},  {5, 285, 50},
      {25, 336, 50},  {23, 2121, 50}, {43, 2172, 50}, {44, 2223, 50}, {45, 2274, 50}, {53, 2682, 50},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextLineLayout(c.line), (TextLinePlace{c.offset, c.maxLength})) << "line " << c.line;
  }
  // Lines are numbered from 1, so both 0 and 54 lie just outside the range.
  EXPECT_THROW(TextLineLayout(0), std::out_of_range);
  EXPECT_THROW(TextLineLayout(54), std::out_of_range);
}

TEST(TextLineLayout, FieldsTileTheTextRegionWithoutOverlap) {
  // Lines 4..53 fill 183..2732 without a gap; lines 1..3 lie above it; no two fields share a byte.
  std::vector<std::pair<int, int>> fields;  // [begin, end)
  for (int n = 1; n <= 53; ++n) {
    const TextLinePlace p = TextLineLayout(n);
    fields.emplace_back(p.offset, p.offset + p.maxLength + 1);
  }
  // Sorting by offset puts neighbours in memory next to each other, so comparing adjacent pairs is
  // enough to find an overlap.
  std::sort(fields.begin(), fields.end());
  for (std::size_t i = 1; i < fields.size(); ++i) {
    EXPECT_LE(fields[i - 1].second, fields[i].first) << "fields starting at " << fields[i - 1].first << " and "
                                                     << fields[i].first << " overlap";
  }
  for (std::size_t i = 1; i < 50; ++i) EXPECT_EQ(fields[i - 1].second, fields[i].first) << "gap before field " << i;
  EXPECT_EQ(fields.front().first, 183);
  EXPECT_EQ(fields[49].second, 2733);
  EXPECT_EQ(fields.back().second, 3054);
}

TEST(TextLines, ReadStopsAtZeroOrMaximum) {
  auto options = Options();
  // Line 1: "ab", a zero, then leftovers that are never shown.
  options[2784] = 'a';
  options[2785] = 'b';
  options[2787] = 'x';
  EXPECT_EQ(ReadTextLine(options, 1), "ab");
  // Line 2: first byte zero: empty whatever follows.
  options[2993] = 'y';
  EXPECT_EQ(ReadTextLine(options, 2), "");
  // Line 44: 50 characters and no zero byte; the 51st byte is not read.
  std::fill_n(options.begin() + 2223, 51, std::uint8_t{'Q'});
  EXPECT_EQ(ReadTextLine(options, 44), std::string(50, 'Q'));
  // Bytes above 127 come out unchanged.
  options[3003] = 233;
  EXPECT_EQ(ReadTextLine(options, 3), "\xE9");
}

TEST(TextLines, StoreRewritesTheWholeFieldOnly) {
  // A filler other than zero shows both that the rest of the field is zeroed and that its
  // neighbours are left alone.
  auto options = Options(0xEE);
  StoreTextLine(options, 1, "abc");
  const std::vector<std::uint8_t> expected = {'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(options.begin() + 2784, options.begin() + 2795), expected);
  EXPECT_EQ(options[2783], 0xEE);
  EXPECT_EQ(options[2795], 0xEE) << "the byte after the player name field is untouched";

  options.assign(5888, 0xEE);
  StoreTextLine(options, 24, "set 2");
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (i >= 234 && i <= 284) continue;
    // Stops at the first changed byte instead of reporting thousands of them.
    ASSERT_EQ(options[i], 0xEE) << "line 24 changed byte " << i;  // line 4 at 183..233 included
  }
  EXPECT_EQ(ReadTextLine(options, 24), "set 2");
  EXPECT_EQ(options[284], 0);

  // A text longer than the line is cut so the field still ends with a zero byte.
  options.assign(5888, 0xEE);
  // 13 characters go into a field for 10, which starts at 2992, so the closing zero lands at 3002.
  StoreTextLine(options, 2, "0123456789ABC");
  EXPECT_EQ(ReadTextLine(options, 2), "0123456789");
  EXPECT_EQ(options[3002], 0);
  EXPECT_EQ(options[3003], 0xEE) << "the game name field after the handle is untouched";
}

TEST(TextLines, ClearEmptiesEveryLineByItsFirstByte) {
  auto options = Options('z');
  ClearTextLines(options);
  for (int n = 1; n <= 53; ++n) {
    const TextLinePlace p = TextLineLayout(n);
    EXPECT_EQ(ReadTextLine(options, n), "") << "line " << n;
    EXPECT_EQ(options[p.offset + 1], 'z') << "line " << n << " second byte kept";
  }
  // The block held no zeros before, so exactly 53 means one zeroed byte for each line and none
  // elsewhere.
  EXPECT_EQ(std::count(options.begin(), options.end(), 0), 53);
}

TEST(TextLines, ShortBlockIsRefused) {
  std::vector<std::uint8_t> shortBlock(3000, 0);
  EXPECT_THROW(ReadTextLine(shortBlock, 3), std::out_of_range);
  EXPECT_THROW(StoreTextLine(shortBlock, 3, "x"), std::out_of_range);
}

TEST(Characters, SetsAreExactlyTheGamesCodes) {
  std::set<int> standard = {32, 33, 35, 37, 60, 92, 94, 95, 126};
  for (int c = 39; c <= 58; ++c) standard.insert(c);
  for (int c = 63; c <= 90; ++c) standard.insert(c);
  for (int c = 97; c <= 122; ++c) standard.insert(c);
  const std::set<int> extended = {161, 176, 191, 193, 196, 200, 214, 220, 223, 224, 225, 226, 228, 232, 233,
                                  234, 235, 236, 237, 238, 239, 241, 242, 243, 244, 246, 249, 250, 252};
  // Guards the expected sets themselves: 9 single codes plus ranges of 20, 28 and 26 make 83, and
  // a code listed twice would make the count smaller.
  ASSERT_EQ(standard.size(), 83u);
  ASSERT_EQ(extended.size(), 29u);
  // Going through all 256 codes also catches a code accepted by mistake, not just a missing one.
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(IsStandardCharacter(static_cast<unsigned char>(c)), standard.count(c) == 1) << "code " << c;
    EXPECT_EQ(IsExtendedCharacter(static_cast<unsigned char>(c)), extended.count(c) == 1) << "code " << c;
  }
}

TEST(Characters, FilterReplacesWhatTheGameCannotShow) {
  struct Case {
    std::string in;
    std::string filtered;
  } cases[] = {
      {"Ab;c]\xE9", "Ab?c?\xE9"},  // ";" and "]" are not shown; 233 is
      {"a\tb\rc\nd", "a?b?c?d"},
      {"", ""},
      {"??", "??"},
      {std::string("x\0y", 3), "x?y"},
      {"\x7F\xA0\xBA\xFF", "????"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilterText(c.in, 1), c.filtered) << "text " << c.in;
    EXPECT_EQ(FilterText(c.in, 0), c.in) << "mode 0 keeps " << c.in;
    // The replacement "?" is code 63, itself a standard character, so a second pass has nothing
    // left to change.
    EXPECT_EQ(FilterText(c.filtered, 1), c.filtered) << "filtering twice";
    EXPECT_EQ(HasNonStandardCharacters(c.in), c.in != c.filtered) << "text " << c.in;
  }
}

TEST(AsciiHelp, HundredLinesAsTheProgramShowsThem) {
  const std::string_view text = AsciiTableHelpText();
  ASSERT_FALSE(text.ends_with("\n")) << "no line break after the last line";
  const auto lines = SplitCrLf(text);
  // Must stop the test on failure, since the table below indexes up to the hundredth line.
  ASSERT_EQ(lines.size(), 100u);
  // Compares the first line feed with the first CR LF pair; if the text had no line break at all,
  // the two sides would still differ and the check would fail.
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "lines end with CR LF";
  struct Case {
    int line;
    std::string text;
  } cases[] = {
      {1, "ASCII non displayed as characters (code from 0 to 31)"},
      {3, ""},
      {6, " [EOL]      0     End Of Line"},
      {22, "      32     [SPACE]"},
      {41, " \\    92"},
      {51, "Note: Other characters from this range are invisible in game: \"$&;=>[]`{|}"},
      {52, "Note: \";\" is used as remark in exported/imported .txt file (if first in line)"},
      {61, " \xCB\x87     161   243"},                              // caron, code page 1250's 161
      {62, " \xC2\xB0     176   248   Can't be entered from game"},  // degree sign
      {70, " \xC5\x95     224   234"},                              // r with acute
      {89, " \xC3\xBC     252   129"},
      {91, " EMPTY 186   173   Invisible, but possible to enter from game,"},
      {100, "         (except: player name, game handle, game name)"},
  };
  for (const Case& c : cases) EXPECT_EQ(lines[c.line - 1], c.text) << "line " << c.line;
  EXPECT_EQ(kAsciiHelpCaption, "ASCII Table for Vt2  (When entering text or name - Press F2 to bring this help)");
}

}  // namespace
}  // namespace vt2
