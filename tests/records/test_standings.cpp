// Who is better on which track: the standings of a save game's drivers and two drivers compared.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "RecordsTestBlocks.h"
#include "records/MixReport.h"
#include "records/Mixing.h"
#include "records/Standings.h"

namespace vt2 {
namespace {

using test::Bytes;
using test::EmptySaveGame;
using test::PutEntry;
using test::PutTime;

// Seconds as a time row of a table.
void PutSeconds(Bytes& block, int track, int entry, int seconds, std::string_view name) {
  PutTime(block, track, entry, seconds / 60, seconds % 60, 0, name);
}

void PutPlacing(Bytes& block, int entry, int placing, std::string_view name) {
  PutEntry(block, kSurvivorTrack, entry, 0, 0, static_cast<std::uint8_t>(placing), name);
}

// Medal limits used below (gold, silver, bronze; a time equal to a limit earns it):
// track 20: 18, 20, 22 s; 21: 11, 15, 20 s; 22: 14, 17, 21 s; 23: 15, 20, 22 s.
// Rows not written are empty: no name, no driver.
Bytes TieBreakSave() {
  Bytes b = EmptySaveGame();
  PutSeconds(b, 0, 0, 50, "Ann");     // main track: a first place, no medals there
  PutPlacing(b, 0, 12, "Ann");        // survivor table: a first place by placing
  PutPlacing(b, 1, 9, "Fay");
  PutSeconds(b, 20, 0, 17, "Bo");     // gold
  PutSeconds(b, 20, 1, 18, "Gus");    // gold exactly on the limit, but behind Bo
  PutSeconds(b, 20, 2, 19, "Bo");     // Bo's second row on 20 counts for nothing
  PutSeconds(b, 21, 0, 14, "Cy");     // silver
  PutSeconds(b, 22, 0, 20, "Di");     // bronze
  PutSeconds(b, 23, 0, 21, "Ed");     // bronze: level with Di in everything but the name
  PutSeconds(b, 66, 0, 600, "Fay");   // all tracks mode: a first place, no medals there
  PutSeconds(b, 62, 0, 1, "Hal");     // unknown tables count for nothing, not even a name
  PutSeconds(b, 63, 0, 1, "Ann");
  PutSeconds(b, 64, 0, 1, "Ann");
  return b;
}

TEST(StandingsTest, TieBreakOrder) {
  struct Row {
    DriverStanding standing;
    const char* why;
  };
  const std::vector<Row> expected = {
      {{"Ann", 2, 0, 0, 0, {0, 65}}, "most first places, though without a medal (tracks 0 and 65 have none)"},
      {{"Bo", 1, 1, 0, 0, {20}}, "one first place; gold decides among those"},
      {{"Cy", 1, 0, 1, 0, {21}}, "no gold: silver next"},
      {{"Di", 1, 0, 0, 1, {22}}, "no silver: bronze next"},
      {{"Ed", 1, 0, 0, 1, {23}}, "level with Di: the name decides"},
      {{"Fay", 1, 0, 0, 0, {66}}, "a first place without medals; the second survivor row is no first place"},
      {{"Gus", 0, 1, 0, 0, {}}, "a medal and no lead: after every driver who leads a track"},
  };
  const std::vector<DriverStanding> table = Standings(TieBreakSave(), false);
  ASSERT_EQ(table.size(), expected.size()) << "Hal, only on the unknown tables, is no driver";
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(table[i], expected[i].standing) << "row " << i << ": " << expected[i].why;
  EXPECT_EQ(DriverNames(TieBreakSave(), false),
            (std::vector<std::string>{"Ann", "Bo", "Cy", "Di", "Ed", "Fay", "Gus"}));
}

TEST(StandingsTest, TheDemoRatesItsScrambleTracksByItsOwnLimits) {
  Bytes b = EmptySaveGame();
  // Demo table 21 uses the limits of track 32 (gold 50 s, silver 57 s, bronze 1:04): 55 s is silver
  // there, and slower than bronze on track 21 itself.
  PutSeconds(b, 21, 0, 55, "Ann");
  EXPECT_EQ(Standings(b, true), (std::vector<DriverStanding>{{"Ann", 1, 0, 1, 0, {21}}}));
  EXPECT_EQ(Standings(b, false), (std::vector<DriverStanding>{{"Ann", 1, 0, 0, 0, {21}}}));
}

TEST(StandingsTest, CombinedRecordsAreTheMixOfTheSavesInOrder) {
  Bytes anna = EmptySaveGame();
  Bytes bob = EmptySaveGame();
  Bytes cy = EmptySaveGame();
  for (int t = 0; t <= kLastTrack; ++t) {
    for (int e = 0; e < 5; ++e) {
      PutSeconds(anna, t, e, 100 + 20 * e, "Anna");
      PutSeconds(bob, t, e, 110 + 20 * e, "Bob");
      PutSeconds(cy, t, e, 90 + 40 * e, "Cy");
    }
  }
  const std::vector<std::span<const std::uint8_t>> saves{anna, bob, cy};
  Bytes expected = EmptySaveGame();
  MixSaveGames(anna, bob, expected, false);
  MixSaveGames(anna, cy, expected, true);
  EXPECT_EQ(CombinedRecords(saves), expected) << "as the tool mixes several files: base, then each in turn";
  EXPECT_EQ(CombinedRecords(std::span(saves).first(1)), anna) << "one save is taken as it is";
  EXPECT_TRUE(CombinedRecords({}).empty());
  const Bytes shortBlock(100, 0);
  const std::vector<std::span<const std::uint8_t>> bad{anna, shortBlock};
  EXPECT_THROW(CombinedRecords(bad), std::out_of_range);
}

// Anna and Bob: Anna ahead on 20 and 22, Bob on 21 and on the survivor table, level on 0; track 23
// only Anna has, track 1 only Bob; Cy's rows are in the way but count for neither.
Bytes HeadToHeadSave() {
  Bytes b = EmptySaveGame();
  PutSeconds(b, 0, 0, 70, "Anna");
  PutSeconds(b, 0, 1, 70, "Bob");
  PutSeconds(b, 1, 0, 40, "Cy");
  PutSeconds(b, 1, 1, 45, "Bob");
  PutSeconds(b, 20, 0, 17, "Anna");
  PutSeconds(b, 20, 1, 18, "Cy");
  PutSeconds(b, 20, 2, 19, "Anna");   // Anna's second row on 20 is not her best
  PutTime(b, 20, 3, 1, 2, 50, "Bob");  // 1:02.50, 45.50 s behind
  PutSeconds(b, 21, 0, 12, "Bob");
  PutTime(b, 21, 1, 0, 12, 7, "Anna");
  PutSeconds(b, 22, 0, 30, "Anna");
  PutSeconds(b, 22, 1, 31, "Bob");
  PutSeconds(b, 23, 0, 30, "Anna");
  PutSeconds(b, 62, 0, 1, "Anna");    // unknown tables are left out
  PutSeconds(b, 62, 1, 2, "Bob");
  PutPlacing(b, 0, 12, "Bob");
  PutPlacing(b, 1, 9, "Anna");
  return b;
}

TEST(HeadToHeadTest, BothOrders) {
  const Bytes b = HeadToHeadSave();
  const HeadToHead ab = CompareDrivers(b, "Anna", "Bob");
  const std::vector<HeadToHeadTrack> compared = {
      {0, RecordTime{1, 10, 0}, RecordTime{1, 10, 0}, Ahead::Level, 0},
      {20, RecordTime{0, 17, 0}, RecordTime{1, 2, 50}, Ahead::A, 4550},
      {21, RecordTime{0, 12, 7}, RecordTime{0, 12, 0}, Ahead::B, 7},
      {22, RecordTime{0, 30, 0}, RecordTime{0, 31, 0}, Ahead::A, 100},
      {65, RecordTime{0, 0, 9}, RecordTime{0, 0, 12}, Ahead::B, 3},
  };
  EXPECT_EQ(ab.compared, compared);
  EXPECT_EQ(ab.apart, (std::vector<HeadToHeadTrack>{{1, std::nullopt, RecordTime{0, 45, 0}, Ahead::Level, 0},
                                                    {23, RecordTime{0, 30, 0}, std::nullopt, Ahead::Level, 0}}));
  EXPECT_EQ(ab.aheadA, 2);
  EXPECT_EQ(ab.aheadB, 2);
  EXPECT_EQ(ab.level, 1);

  // The other way round: the same tracks, sides and leads swapped.
  const HeadToHead ba = CompareDrivers(b, "Bob", "Anna");
  ASSERT_EQ(ba.compared.size(), ab.compared.size());
  for (std::size_t i = 0; i < ab.compared.size(); ++i) {
    const HeadToHeadTrack& x = ab.compared[i];
    const Ahead swapped = x.ahead == Ahead::A ? Ahead::B : x.ahead == Ahead::B ? Ahead::A : Ahead::Level;
    EXPECT_EQ(ba.compared[i], (HeadToHeadTrack{x.track, x.b, x.a, swapped, x.margin})) << "track " << x.track;
  }
  EXPECT_EQ(ba.apart, (std::vector<HeadToHeadTrack>{{1, RecordTime{0, 45, 0}, std::nullopt, Ahead::Level, 0},
                                                    {23, std::nullopt, RecordTime{0, 30, 0}, Ahead::Level, 0}}));
  EXPECT_EQ(ba.aheadA, 2);
  EXPECT_EQ(ba.aheadB, 2);
}

TEST(HeadToHeadTest, ADriverWithoutRowsAndOneAgainstHimself) {
  const Bytes b = HeadToHeadSave();
  const HeadToHead nobody = CompareDrivers(b, "Anna", "Zed");
  EXPECT_TRUE(nobody.compared.empty());
  EXPECT_EQ(nobody.apart.size(), 6u) << "every counted track Anna has a row on";
  const HeadToHead self = CompareDrivers(b, "Cy", "Cy");
  EXPECT_EQ(self.level, 2);
  EXPECT_EQ(self.aheadA + self.aheadB, 0);
}

TEST(HeadToHeadTest, MarginInTheGamesTimeFormat) {
  EXPECT_EQ(MarginText(20, 4550), "00:45:50");
  EXPECT_EQ(MarginText(20, 7), "00:00:07");
  EXPECT_EQ(MarginText(0, 6000 + 125), "01:01:25");
  EXPECT_EQ(MarginText(0, 0), "00:00:00");
  EXPECT_EQ(MarginText(kSurvivorTrack, 3), "3 placings");
  EXPECT_EQ(MarginText(kSurvivorTrack, 1), "1 placing");
}

TEST(MixNewsTest, WhereEachMixedEntryIsFound) {
  Bytes one = EmptySaveGame();
  Bytes two = EmptySaveGame();
  Bytes mixed = EmptySaveGame();
  PutSeconds(one, 20, 0, 10, "Anna");
  PutSeconds(two, 20, 3, 10, "Anna");   // the same entry on another row of Save Game 2
  PutSeconds(two, 20, 0, 12, "Bob");
  PutSeconds(one, 20, 1, 15, "Anna");
  PutSeconds(two, 20, 1, 15, "Anne");   // same time, other name
  struct Case {
    int seconds;
    const char* name;
    EntryFoundIn expected;
    const char* why;
  };
  const Case cases[] = {
      {10, "Anna", EntryFoundIn::Both, "in both tables, on different rows"},
      {12, "Bob", EntryFoundIn::SaveGame2, "only Save Game 2 holds it"},
      {15, "Anna", EntryFoundIn::SaveGame1, "Save Game 2's row of that time has another name"},
      {16, "Anna", EntryFoundIn::Neither, "the name is in both, but not with this time: kept from before"},
  };
  for (int e = 0; e < 4; ++e) PutSeconds(mixed, 20, e, cases[e].seconds, cases[e].name);
  for (int e = 0; e < 4; ++e)
    EXPECT_EQ(FindMixedEntry(one, two, mixed, 20, e), cases[e].expected) << cases[e].why;
  EXPECT_EQ(FindMixedEntry({}, two, mixed, 20, 0), EntryFoundIn::SaveGame2) << "a save game without data holds nothing";
  EXPECT_EQ(FindMixedEntry(one, {}, mixed, 20, 1), EntryFoundIn::Neither);
}

TEST(MixNewsTest, CountsTheNewRowsAndTheirTracks) {
  std::vector<TableOrigins> origins(kTrackCount);
  for (TableOrigins& table : origins)
    for (RowOrigin& row : table) row = RowOrigin{0, false};
  origins[3][0] = RowOrigin{1, true};
  origins[3][4] = RowOrigin{1, true};
  origins[40][2] = RowOrigin{-1, true};
  EXPECT_EQ(CountMixNews(origins), (MixNews{3, 2}));
}

// The player of a save is told apart from the game's default drivers, who fill every save's tables.
TEST(SavePlayer, PassesOverTheDriversEverySaveHolds) {
  auto save = [](std::vector<std::pair<std::string, int>> rows) {
    Bytes b = EmptySaveGame();
    int at = 0;
    for (const auto& [name, count] : rows)
      for (int i = 0; i < count; ++i, ++at) PutSeconds(b, at / 5, at % 5, 30, name);
    return b;
  };
  const Bytes anna = save({{"CPU", 60}, {"Anna", 40}});
  const Bytes bob = save({{"Bob", 30}, {"CPU", 70}});
  EXPECT_EQ(MostEntriesDriver(anna), "CPU") << "the defaults outnumber her";
  EXPECT_EQ(SavePlayer(anna, bob), "Anna");
  EXPECT_EQ(SavePlayer(bob, anna), "Bob");
  // A save that once took in the friend's rows: the friend has fewer there than in their own.
  const Bytes annaMixed = save({{"CPU", 50}, {"Anna", 40}, {"Bob", 10}});
  EXPECT_EQ(SavePlayer(annaMixed, bob), "Anna");
  // Nobody has more rows than in the other save: the most rows.
  EXPECT_EQ(SavePlayer(anna, anna), "CPU");
  EXPECT_EQ(SavePlayer(EmptySaveGame(), anna), "");
  EXPECT_EQ(SavePlayer(anna, {}), "CPU") << "no other save";
  // Equal lead: the one with more rows.
  EXPECT_EQ(SavePlayer(save({{"Ann", 10}, {"Cy", 30}}), save({{"Cy", 20}})), "Cy");
}

}  // namespace
}  // namespace vt2
