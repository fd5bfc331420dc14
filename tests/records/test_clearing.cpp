// Clearing record tables to filler entries, and swapping the older default records.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "RecordsTestBlocks.h"
#include "records/Clearing.h"
#include "records/OldDefaultRecords.h"
#include "records/RecordsView.h"

namespace vt2 {
namespace {

using test::Bytes;
using test::EmptySaveGame;
using test::EntryBytes;

// Hands out the given draws r (0..720) as numbers in [0, 1), then repeats `rest` forever.
class ScriptedRandom final : public RandomSource {
 public:
  // After the scripted draws run out, rest keeps answering, so a test can script the first tables
  // and leave the others uniform. The default 1 is the lowest draw for "NO NAME", which keeps 0,
  // the special draw, out of the picture.
  explicit ScriptedRandom(std::vector<int> draws, int rest = 1) : m_draws(std::move(draws)), m_rest(rest) {}
  double Next() override {
    const int r = m_next < m_draws.size() ? m_draws[m_next] : m_rest;
    ++m_next;
    // Aims at the middle of step r, so that scaling by 721 and cutting off the fraction gives r
    // back despite rounding. Draw 60 becomes 60.5 / 721 = 0.0839, and the top draw 720 becomes
    // 0.9993, still below 1.
    return (r + 0.5) / 721.0;
  }
  // Counts the calls, including those answered by rest, so a test can prove that drawing stopped
  // early or went on to the last row.
  std::size_t Used() const { return m_next; }

 private:
  std::vector<int> m_draws;
  int m_rest;
  std::size_t m_next = 0;
};

using Names = std::array<std::string, 5>;
// The five names that a draw of 0 puts into a whole table, in row order from row 0.
const Names kPhrase = {"ALL", "YOUR BASE", "ARE", "BELONG", "TO US"};

// Twelve names share the draws 1 to 720 in steps of 60, so the name index is (r - 1) / 60: draw 60
// gives 0 and draw 61 gives 1. The cases probe the first and last draw of each range, where an
// off-by-one would show.
TEST(FillerNamesTest, DrawRanges) {
  struct Case {
    int r;
    const char* name;
  };
  const Case cases[] = {
      {1, "NO NAME"},    {60, "NO NAME"},   {61, "NO ONE"},    {120, "NO ONE"},  {121, "NO BODY"},
      {180, "NO BODY"},  {181, "MOOS"},     {240, "MOOS"},     {241, "LAME"},    {300, "LAME"},
      {301, "CHICKEN"},  {360, "CHICKEN"},  {361, "2 FAST 4 U"}, {420, "2 FAST 4 U"},
      {421, "BE WARE"},  {480, "BE WARE"},  {481, "GO AWAY"},  {540, "GO AWAY"}, {541, "SCUM"},
      {600, "SCUM"},     {601, "WEAK"},     {660, "WEAK"},     {661, "LOSER"},   {720, "LOSER"},
  };
  for (const auto& c : cases) {
    ScriptedRandom random({c.r, c.r, c.r, c.r, c.r});
    int clearState = 0;
    const Names names = PickFillerNames(random, clearState);
    for (const auto& n : names) EXPECT_EQ(n, c.name) << "r = " << c.r;
    // None of these draws is 0, so the phrase has not been used and the state must stay 0.
    EXPECT_EQ(clearState, 0) << "r = " << c.r;
  }
}

// clearState is passed by reference and carries the phrase's use from table to table: 0 means it
// may still appear, -1 means it has been used. The same draw 0 therefore fills a whole table the
// first time and only names a single row "ZIG" afterwards.
TEST(FillerNamesTest, PhraseOncePerClearThenZig) {
  struct Case {
    const char* what;
    std::vector<int> draws;
    int clearState;
    Names names;
    int clearStateAfter;
    // Shows whether drawing stopped at the phrase. In the second case rows 0 and 1 already hold
    // "NO NAME" and "NO ONE" when the third draw is 0; all five rows are then overwritten and 121
    // is not drawn, so the count is 3.
    std::size_t drawsUsed;
  };
  const Case cases[] = {
      {"draw 0 first: the phrase", {0}, 0, kPhrase, -1, 1},
      {"draw 0 later overwrites rows already chosen and stops drawing", {1, 61, 0, 121}, 0, kPhrase, -1, 3},
      {"draw 0 after the phrase gives ZIG", {0, 1, 0, 61, 0}, -1, {"ZIG", "NO NAME", "ZIG", "NO ONE", "ZIG"}, -1, 5},
  };
  for (const auto& c : cases) {
    ScriptedRandom random(c.draws);
    int clearState = c.clearState;
    EXPECT_EQ(PickFillerNames(random, clearState), c.names) << c.what;
    EXPECT_EQ(clearState, c.clearStateAfter) << c.what;
    EXPECT_EQ(random.Used(), c.drawsUsed) << c.what;
  }
}

// A source may break its promise of [0, 1), and the draw must still pick an existing name. Values
// of 1.0 and above are held at draw 720, "LOSER", and negative ones at draw 0.
TEST(FillerNamesTest, StrayRandomValuesStayInRange) {
  struct StrayRandom final : RandomSource {
    // One value for each of the five rows. The last one scales to 720.99999999, which must be cut
    // to 720 and not rounded up to 721.
    double values[5] = {1.0, 2.5, -0.1, -5.0, 0.99999999999};
    int k = 0;
    double Next() override { return values[k++]; }
  } random;
  // Starts with the phrase already used. With 0 here the first negative value would bring the
  // phrase and end the drawing before the remaining values were tried.
  int clearState = -1;
  EXPECT_EQ(PickFillerNames(random, clearState), (Names{"LOSER", "LOSER", "ZIG", "ZIG", "LOSER"}));
}

// Checks the bytes and the displayed text of all 67 tables. Unlike writing a single entry, a clear
// also sets bytes 3 and 15 to 0.
TEST(ClearRecordsTest, FillsEveryTable) {
  Bytes block = EmptySaveGame();
  std::fill(block.begin(), block.end(), 0xEE);  // so every byte the clear must set shows
  ScriptedRandom random({}, /*rest=*/181);       // every draw "MOOS"
  ClearRecords(block, random);

  for (int t = 0; t <= kLastTrack; ++t) {
    for (int e = 0; e < 5; ++e) {
      const auto row = EntryBytes(block, t, e);
      EXPECT_EQ(row[3], 0) << "track " << t << " row " << e;
      EXPECT_EQ(row[15], 0) << "track " << t << " row " << e;
      EXPECT_EQ(NameText(block, t, e), "MOOS") << "track " << t << " row " << e;
      // "MOOS" fills bytes 4 to 7, so the rest of the name field and the terminator in byte 14
      // must be 0 from byte 8 on.
      for (std::size_t k = 4 + 4; k <= 14; ++k) EXPECT_EQ(row[k], 0) << "track " << t << " row " << e << " byte " << k;
      // The survivor table ranks by placing count, where higher is better, so its worst entry is 0
      // and not a slow time.
      if (t == kSurvivorTrack) {
        EXPECT_EQ(TimeRowText(block, t, e, false), "Track:0") << "row " << e;
        EXPECT_EQ(row[1], 0);
        EXPECT_EQ(row[2], 0);
      } else {
        // The filler time is 59:59:99 in BCD. It is the slowest time of that form, so a time set
        // later ranks ahead of it.
        EXPECT_EQ(row[0], 0x99) << "track " << t << " row " << e;
        EXPECT_EQ(row[1], 0x59) << "track " << t << " row " << e;
        EXPECT_EQ(row[2], 0x59) << "track " << t << " row " << e;
        // Compares the time part alone; the row text may go on after these eight characters.
        EXPECT_EQ(TimeRowText(block, t, e, false).substr(0, 8), "59:59:99") << "track " << t << " row " << e;
      }
    }
  }
  // Outside the record area nothing changes.
  EXPECT_EQ(block[kRecordAreaStart - 1], 0xEE);
  // kRecordAreaEnd is the offset just past the last entry, so this byte must survive while the one
  // before it is cleared.
  EXPECT_EQ(block[kRecordAreaEnd], 0xEE);
  EXPECT_EQ(block[kSaveGameSize - 1], 0xEE);
  // No draw was 0, so no table was cut short: 67 tables times 5 rows make 335 draws.
  EXPECT_EQ(random.Used(), 67u * 5u);
}

TEST(ClearRecordsTest, ReproducibleAndPhraseNeverTwice) {
  // Draw 0 at the start of several tables: only the first gets the phrase, later ones get "ZIG".
  std::vector<int> draws = {61, 0};          // table 0: row 0 "NO ONE", then the phrase
  // Table 0 stopped after two draws, so this sequence starts exactly at table 1. Had table 0 gone
  // on drawing, every later row would be shifted.
  draws.insert(draws.end(), {0, 1, 1, 1, 1});  // table 1: "ZIG" first
  draws.insert(draws.end(), {1, 1, 1, 1, 0});  // table 2: "ZIG" last
  Bytes first = EmptySaveGame();
  Bytes second = EmptySaveGame();
  ScriptedRandom a(draws, 0);  // and 0 for every later draw: "ZIG" everywhere
  ScriptedRandom b(draws, 0);
  ClearRecords(first, a);
  ClearRecords(second, b);
  // Both blocks start with the phrase, which also shows that its state is fresh in each
  // ClearRecords call and not kept from the previous one.
  EXPECT_EQ(first, second) << "a fixed sequence gives the same block";

  for (int e = 0; e < 5; ++e) {
    EXPECT_EQ(NameText(first, 0, e), kPhrase[static_cast<std::size_t>(e)]) << "row " << e;
  }
  EXPECT_EQ(NameText(first, 1, 0), "ZIG");
  EXPECT_EQ(NameText(first, 1, 1), "NO NAME");
  EXPECT_EQ(NameText(first, 2, 4), "ZIG");
  int phraseTables = 0;
  // "YOUR BASE" in row 1 comes only from the phrase, so adding up the comparison results counts
  // the tables that got it.
  for (int t = 0; t <= kLastTrack; ++t) phraseTables += NameText(first, t, 1) == "YOUR BASE";
  EXPECT_EQ(phraseTables, 1);
  EXPECT_EQ(NameText(first, kAllTracksTrack, 4), "ZIG");

  // The program's own generator with one seed gives one result too.
  Bytes c = EmptySaveGame();
  Bytes d = EmptySaveGame();
  ClockRandomSource seededC(99);
  ClockRandomSource seededD(99);
  ClearRecords(c, seededC);
  ClearRecords(d, seededD);
  EXPECT_EQ(c, d);
}

// The upper bound must stay excluded, since 1.0 would scale to 721, one past the highest draw.
// ASSERT stops at the first bad number instead of reporting up to 100000.
TEST(ClearRecordsTest, ProgramGeneratorStaysInUnitRange) {
  ClockRandomSource random;
  for (int k = 0; k < 100000; ++k) {
    const double x = random.Next();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
  }
}

// The block is one byte short of the record area. The size has to be checked before the first
// write, or the tables that do fit would already be cleared when the exception comes.
TEST(ClearRecordsTest, RejectsShortBlock) {
  Bytes shortBlock(kRecordAreaEnd - 1, 0xEE);
  ScriptedRandom random({});
  EXPECT_THROW(ClearRecords(shortBlock, random), std::out_of_range);
  EXPECT_TRUE(std::all_of(shortBlock.begin(), shortBlock.end(), [](std::uint8_t b) { return b == 0xEE; }));
}

// Two-digit text of 51 values.
std::string DigitText(const std::vector<int>& values) {
  std::string s;
  // Writes both digits apart to keep the leading zero, so 7 becomes "07". Values must lie in 0 to
  // 99 for the two-character layout to hold.
  for (int v : values) s += std::to_string(v / 10) + std::to_string(v % 10);
  return s;
}

// Cuts the position table into four-digit decimal numbers. They count bytes from 1, so users
// subtract 1 to get an offset into the block.
std::vector<int> Positions() {
  std::vector<int> p;
  for (std::size_t i = 0; i < kOldDefaultCount; ++i) {
    p.push_back(std::stoi(std::string(kOldDefaultPositions.substr(4 * i, 4))));
  }
  return p;
}

// Position 1113 is offset 1112, the first name byte of track 0 row 4 (1108 + 4). Position 6391 is
// offset 6390, the minutes byte of track 66 row 4 (6388 + 2).
TEST(OldDefaultRecordsTest, PositionsLieInTheRecordArea) {
  const std::vector<int> p = Positions();
  EXPECT_EQ(p.front(), 1113);
  EXPECT_EQ(p.back(), 6391);
  for (std::size_t i = 0; i < p.size(); ++i) {
    EXPECT_GE(p[i] - 1, static_cast<int>(kRecordAreaStart)) << "position " << i;
    EXPECT_LT(p[i] - 1, static_cast<int>(kRecordAreaEnd)) << "position " << i;
    if (i > 0) {
      // Strictly ascending also means that no position occurs twice, so a position cannot ask for
      // two different values.
      EXPECT_LT(p[i - 1], p[i]) << "positions ascend, " << i;
    }
  }
}

// The swap happens only if all 51 bytes hold their expected values. The two made-up value lists
// differ at each index, so every replaced byte is visible.
TEST(OldDefaultRecordsTest, AllOrNothing) {
  const std::vector<int> positions = Positions();
  std::vector<int> expected;
  std::vector<int> replacement;
  for (std::size_t i = 0; i < kOldDefaultCount; ++i) {
    expected.push_back(static_cast<int>(10 + i));     // 10..60
    replacement.push_back(static_cast<int>(99 - i));  // 99..49
  }
  const std::string expectedText = DigitText(expected);
  const std::string replacementText = DigitText(replacement);

  Bytes matching = EmptySaveGame();
  std::fill(matching.begin(), matching.end(), 0xEE);
  for (std::size_t i = 0; i < kOldDefaultCount; ++i) {
    // The two digits stand for the plain byte value, not BCD: "10" matches byte 10 (0x0A).
    matching[static_cast<std::size_t>(positions[i] - 1)] = static_cast<std::uint8_t>(expected[i]);
  }

  Bytes replaced = matching;
  EXPECT_TRUE(ReplaceOldDefaultRecords(replaced, kOldDefaultPositions, expectedText, replacementText));
  Bytes want = matching;
  for (std::size_t i = 0; i < kOldDefaultCount; ++i) {
    want[static_cast<std::size_t>(positions[i] - 1)] = static_cast<std::uint8_t>(replacement[i]);
  }
  EXPECT_EQ(replaced, want) << "all 51 matched: all replaced, nothing else touched";

  // One differing byte (first, middle or last position) keeps the whole block.
  for (std::size_t miss : {std::size_t{0}, std::size_t{25}, kOldDefaultCount - 1}) {
    Bytes block = matching;
    // Flips the lowest bit, so the expected 10 becomes 11. A miss at the last position is the
    // strictest case: 50 bytes have matched by then, and none of them may have been written.
    block[static_cast<std::size_t>(positions[miss] - 1)] ^= 1;
    const Bytes before = block;
    EXPECT_FALSE(ReplaceOldDefaultRecords(block, kOldDefaultPositions, expectedText, replacementText))
        << "mismatch at " << miss;
    EXPECT_EQ(block, before) << "mismatch at " << miss;
  }

  // Malformed tables change nothing.
  const struct {
    const char* what;
    std::string positions, expected, replacement;
  } malformed[] = {
      {"short value table", std::string(kOldDefaultPositions), expectedText.substr(2), replacementText},
      {"non-digit", std::string(kOldDefaultPositions), expectedText, "x" + replacementText.substr(1)},
      {"position 0", "0000" + std::string(kOldDefaultPositions.substr(4)), expectedText, replacementText},
      {"position past the block", "9999" + std::string(kOldDefaultPositions.substr(4)), expectedText, replacementText},
  };
  // The block itself matches here, so the refusal must come from checking the tables, and before
  // any byte is written. Position 0 would lie before the block and 9999 beyond its end; the "x"
  // sits in the replacements, which comparing alone would not notice.
  for (const auto& m : malformed) {
    Bytes block = matching;
    EXPECT_FALSE(ReplaceOldDefaultRecords(block, m.positions, m.expected, m.replacement)) << m.what;
    EXPECT_EQ(block, matching) << m.what;
  }
}

// Applies only while the built-in expected values are empty. As soon as they are filled in, the
// test reports itself as skipped, and the swap is covered by the tests that pass their own tables.
TEST(OldDefaultRecordsTest, BuiltInTablesNeverChangeABlockWhileUnknown) {
  if (!kOldDefaultExpected.empty()) {
    GTEST_SKIP() << "the built-in values are known";
  }
  Bytes zeros = EmptySaveGame();
  EXPECT_FALSE(ReplaceOldDefaultRecords(zeros));
  EXPECT_EQ(zeros, EmptySaveGame());
}

}  // namespace
}  // namespace vt2
