// Merging the record tables of two save games.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

#include "RecordsTestBlocks.h"
#include "records/Mixing.h"

namespace vt2 {
namespace {

using test::Bytes;
using test::EmptySaveGame;
using test::EntryBytes;
using test::PutEntry;
using test::PutTime;

// One row of a table for the cases below: a name and a time in whole seconds (placing count for the
// survivor table).
struct Row {
  // Names should stay within the 10-byte field, because a longer one is cut on writing and would
  // not compare equal when read back.
  std::string name;
  int value;
};
using Table = std::vector<Row>;

// Writes rows 0 to 4 in the given order without sorting, so the caller has to supply five rows,
// best first. A value of 3590 becomes 59:50:00.
void PutTable(Bytes& block, int track, const Table& rows) {
  for (int e = 0; e < 5; ++e) {
    const Row& r = rows[static_cast<std::size_t>(e)];
    // The survivor table keeps the placing as a plain number in byte 0. Going through PutTime
    // would store it as BCD and split it into minutes and seconds.
    if (track == kSurvivorTrack) {
      PutEntry(block, track, e, 0, 0, static_cast<std::uint8_t>(r.value), r.name);
    } else {
      PutTime(block, track, e, r.value / 60, r.value % 60, 0, r.name);
    }
  }
}

// Reverses PutTable. Hundredths of a timed entry are left out, which loses nothing because
// PutTable writes them as 0.
Table ReadTable(const Bytes& block, int track) {
  Table rows;
  for (int e = 0; e < 5; ++e) {
    const WorkingRecord rec = ReadRecordEntry(block, track, e);
    rows.push_back({rec.name, track == kSurvivorTrack ? rec.time.hundredths
                                                      : rec.time.minutes * 60 + rec.time.seconds});
  }
  return rows;
}

// Turns a table into one line such as "A=10 B=20 ", so a failed comparison prints both whole
// tables and needs no equality operator for Row.
std::string Describe(const Table& rows) {
  std::string s;
  for (const auto& r : rows) s += r.name + "=" + std::to_string(r.value) + " ";
  return s;
}

// A table that loses to everything: five slow filler rows.
const Table kSlow = {{"Z1", 3590}, {"Z2", 3591}, {"Z3", 3592}, {"Z4", 3593}, {"Z5", 3594}};

// Each case merges one table and checks names and order. An entry counts as present only when both
// name and time agree; equal time with another name, or the same name with another time, is a
// separate entry.
TEST(MixingTest, MergesOneTable) {
  struct Case {
    const char* what;
    int track;
    // The table called mixed is the starting point. It is written to Save Game 1, which
    // MixSaveGames takes as the base here, and save2 holds the entries offered to it.
    Table mixed, save2, result;
  };
  // The first case shows why entries must be recognised: otherwise the result would begin A, A, B,
  // B, C. In the pushed-out case X moves E off the table; when E is offered again, row 4 already
  // holds D with 40, so 50 no longer fits.
  const Case cases[] = {
      {"identical tables stay as they are", 40,
       {{"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}, {"E", 50}},
       {{"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}, {"E", 50}},
       {{"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}, {"E", 50}}},
      {"equal time, other name: the mixed entry stays ahead, the newcomer follows", 40,
       {{"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}, {"E", 50}},
       {{"X", 20}, {"Z1", 3590}, {"Z2", 3591}, {"Z3", 3592}, {"Z4", 3593}},
       {{"A", 10}, {"B", 20}, {"X", 20}, {"C", 30}, {"D", 40}}},
      {"the same name with two times keeps both", 40,
       {{"A", 10}, {"BOB", 20}, {"C", 30}, {"D", 40}, {"E", 50}},
       {{"BOB", 25}, {"Z1", 3590}, {"Z2", 3591}, {"Z3", 3592}, {"Z4", 3593}},
       {{"A", 10}, {"BOB", 20}, {"BOB", 25}, {"C", 30}, {"D", 40}}},
      {"better than all enters at row 0 and row 4 is lost", 40,
       {{"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}, {"E", 50}},
       {{"X", 5}, {"Z1", 3590}, {"Z2", 3591}, {"Z3", 3592}, {"Z4", 3593}},
       {{"X", 5}, {"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}}},
      {"interleaved tables take the best five", 0,
       {{"M1", 10}, {"M2", 30}, {"M3", 50}, {"M4", 70}, {"M5", 90}},
       {{"S1", 20}, {"S2", 40}, {"S3", 60}, {"S4", 80}, {"S5", 95}},
       {{"M1", 10}, {"S1", 20}, {"M2", 30}, {"S2", 40}, {"M3", 50}}},
      {"a better table replaces all rows in its order", 66,
       {{"M1", 100}, {"M2", 200}, {"M3", 300}, {"M4", 400}, {"M5", 500}},
       {{"S1", 1}, {"S2", 2}, {"S3", 3}, {"S4", 4}, {"S5", 5}},
       {{"S1", 1}, {"S2", 2}, {"S3", 3}, {"S4", 4}, {"S5", 5}}},
      {"a worse table changes nothing", 66,
       {{"M1", 1}, {"M2", 2}, {"M3", 3}, {"M4", 4}, {"M5", 5}},
       kSlow,
       {{"M1", 1}, {"M2", 2}, {"M3", 3}, {"M4", 4}, {"M5", 5}}},
      {"an entry already present is recognised, the next one enters after it", 40,
       {{"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}, {"E", 50}},
       {{"B", 20}, {"X", 25}, {"Z1", 3590}, {"Z2", 3591}, {"Z3", 3592}},
       {{"A", 10}, {"B", 20}, {"X", 25}, {"C", 30}, {"D", 40}}},
      {"a pushed-out row offered back does not return", 40,
       {{"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}, {"E", 50}},
       {{"X", 5}, {"E", 50}, {"Z1", 3590}, {"Z2", 3591}, {"Z3", 3592}},
       {{"X", 5}, {"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}}},
      {"survivor table: higher placing first, 12 before 9", kSurvivorTrack,
       {{"P9", 9}, {"P5", 5}, {"P3", 3}, {"P1", 1}, {"P0", 0}},
       {{"P12", 12}, {"Q4", 4}, {"Q0", 0}, {"Q00", 0}, {"Q000", 0}},
       {{"P12", 12}, {"P9", 9}, {"P5", 5}, {"Q4", 4}, {"P3", 3}}},
  };
  for (const auto& c : cases) {
    Bytes save1 = EmptySaveGame();
    Bytes save2 = EmptySaveGame();
    Bytes mixed = EmptySaveGame();
    // Neighbouring tables: equal in both, so any stray read or write across a table edge shows.
    for (int t : {c.track - 1, c.track + 1}) {
      // Tables 0 and 66 have a neighbour on one side only, and the index must not leave the
      // tables.
      if (t >= 0 && t <= kLastTrack) {
        PutTable(save1, t, kSlow);
        PutTable(save2, t, kSlow);
      }
    }
    PutTable(save1, c.track, c.mixed);
    PutTable(save2, c.track, c.save2);
    // With false the previous content of mixed does not count, so the empty block passed in is
    // replaced by a copy of Save Game 1 before the merge.
    MixSaveGames(save1, save2, mixed, /*mixedIsBase=*/false);
    EXPECT_EQ(Describe(ReadTable(mixed, c.track)), Describe(c.result)) << c.what;
    for (int t : {c.track - 1, c.track + 1}) {
      if (t >= 0 && t <= kLastTrack) {
        EXPECT_EQ(Describe(ReadTable(mixed, t)), Describe(ReadTable(save1, t))) << c.what << ", neighbour " << t;
      }
    }
  }
}

// Mixing a save game with itself must reproduce it byte for byte, including the random bytes
// outside the tables and the spare bytes inside the entries.
TEST(MixingTest, IdenticalSaveGamesGiveSaveGameOne) {
  Bytes save1 = EmptySaveGame();
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 gen(7);
  for (auto& b : save1) b = static_cast<std::uint8_t>(gen());  // any bytes, even invalid BCD
  // Every table ordered best first with valid BCD, so reading and writing back is exact.
  for (int t = 0; t <= kLastTrack; ++t) {
    for (int e = 0; e < 5; ++e) {
      if (t == kSurvivorTrack) {
        // Placings 50 down to 46 put the best row first, because higher is better in this table.
        PutEntry(save1, t, e, 0, 0, static_cast<std::uint8_t>(50 - e), "S" + std::to_string(e));
      } else {
        // The row number is the minute, so times rise from row to row: track 61 row 2 is 02:01:00,
        // named "N61-2".
        PutTime(save1, t, e, e, t % 60, 0, "N" + std::to_string(t) + "-" + std::to_string(e));
      }
    }
  }
  const Bytes save2 = save1;
  // Filled with a value of its own, so a byte that the copy of Save Game 1 misses stays visible.
  Bytes mixed(kSaveGameSize, 0xCC);
  MixSaveGames(save1, save2, mixed, false);
  EXPECT_EQ(mixed, save1);
}

// A merge moves name and time from row to row, while bytes 3 and 15 stay with the row they are in.
// X and P12 enter at row 0, so every row below receives another entry and a byte carried along
// would show.
TEST(MixingTest, RowsKeepTheirSpareBytesWhenEntriesMove) {
  Bytes save1 = EmptySaveGame();
  Bytes save2 = EmptySaveGame();
  PutTable(save1, 30, {{"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}, {"E", 50}});
  PutTable(save2, 30, {{"X", 5}, {"Z1", 3590}, {"Z2", 3591}, {"Z3", 3592}, {"Z4", 3593}});
  PutTable(save1, kSurvivorTrack, {{"P9", 9}, {"P5", 5}, {"P3", 3}, {"P1", 1}, {"P0", 0}});
  PutTable(save2, kSurvivorTrack, {{"P12", 12}, {"Q", 0}, {"Q", 0}, {"Q", 0}, {"Q", 0}});
  for (int e = 0; e < 5; ++e) {
    for (int t : {30, kSurvivorTrack}) {
      const std::size_t o = EntryOffset(t, e);
      // The row number is in the low digit, so row 2 holds 0x32 here and 0x52 in byte 15.
      save1[o + 3] = static_cast<std::uint8_t>(0x30 + e);   // byte 3 marks the row
      save1[o + 15] = static_cast<std::uint8_t>(0x50 + e);  // byte 15 marks the row
      // Nothing from the spare bytes of Save Game 2 may reach the mix; 0xEE there would give it
      // away.
      save2[o + 3] = save2[o + 15] = 0xEE;
    }
    // Survivor bytes 1 and 2 belong to the row, not to the entry.
    save1[EntryOffset(kSurvivorTrack, e) + 1] = static_cast<std::uint8_t>(0x10 + e);
    save1[EntryOffset(kSurvivorTrack, e) + 2] = static_cast<std::uint8_t>(0x20 + e);
    save2[EntryOffset(kSurvivorTrack, e) + 1] = save2[EntryOffset(kSurvivorTrack, e) + 2] = 0xEE;
  }
  Bytes mixed = EmptySaveGame();
  MixSaveGames(save1, save2, mixed, false);
  for (int e = 0; e < 5; ++e) {
    for (int t : {30, kSurvivorTrack}) {
      const auto row = EntryBytes(mixed, t, e);
      // Row 3 now holds C, which came from row 2, but still has its own marker 0x33.
      EXPECT_EQ(row[3], 0x30 + e) << "track " << t << " row " << e;
      EXPECT_EQ(row[15], 0x50 + e) << "track " << t << " row " << e;
    }
    const auto survivor = EntryBytes(mixed, kSurvivorTrack, e);
    EXPECT_EQ(survivor[1], 0x10 + e) << "survivor row " << e;
    EXPECT_EQ(survivor[2], 0x20 + e) << "survivor row " << e;
  }
  // Proves that entries really moved; without this the marker checks would also pass if nothing
  // had been merged.
  EXPECT_EQ(ReadRecordEntry(mixed, kSurvivorTrack, 0).name, "P12");
  // The placing is the plain number 12 and not the BCD byte 0x12, which would be 18.
  EXPECT_EQ(EntryBytes(mixed, kSurvivorTrack, 0)[0], 12);
}

// The base supplies everything outside the tables and also the entries the merge starts from. Each
// block gets its own marker and its own times, so the result shows which one was used.
TEST(MixingTest, BaseChoice) {
  Bytes save1 = EmptySaveGame();
  Bytes save2 = EmptySaveGame();
  Bytes mixed = EmptySaveGame();
  // Progress, cars, laps and the last byte: outside the record area, owned by the base.
  const std::size_t outside[] = {0, 48, 51, 697, 1024, 1036, 1037, 1043, 6404, 6618, 8723};
  for (std::size_t o : outside) {
    save1[o] = 0x11;
    save2[o] = 0x22;
    mixed[o] = 0x33;
  }
  PutTable(save1, 10, {{"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}, {"E", 50}});
  PutTable(mixed, 10, {{"K", 15}, {"L", 25}, {"M", 35}, {"N", 45}, {"O", 55}});
  PutTable(save2, 10, {{"X", 5}, {"Z1", 3590}, {"Z2", 3591}, {"Z3", 3592}, {"Z4", 3593}});

  // Works on a copy, because the second half of the test needs the original mixed block again.
  Bytes keep = mixed;
  MixSaveGames(save1, save2, keep, /*mixedIsBase=*/true);
  for (std::size_t o : outside) EXPECT_EQ(keep[o], 0x33) << "mixed is base, offset " << o;
  // K to N come from the earlier mix and X from Save Game 2. The A to D of Save Game 1 are faster
  // than some of these but play no part when the mix is the base.
  EXPECT_EQ(Describe(ReadTable(keep, 10)), Describe({{"X", 5}, {"K", 15}, {"L", 25}, {"M", 35}, {"N", 45}}));

  Bytes fresh = mixed;
  MixSaveGames(save1, save2, fresh, /*mixedIsBase=*/false);
  for (std::size_t o : outside) EXPECT_EQ(fresh[o], 0x11) << "save 1 is base, offset " << o;
  // Now the rows of Save Game 1 are the start, and K to O from the earlier mix are gone.
  EXPECT_EQ(Describe(ReadTable(fresh, 10)), Describe({{"X", 5}, {"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}}));
}

// Checks the merge against a simple model: join both tables, drop the doubles, sort, keep five.
// The fixed seed makes the 40 rounds repeatable.
TEST(MixingTest, TakesTheBestFiveOfBothForRandomTables) {
  std::mt19937 gen(12345);
  for (int round = 0; round < 40; ++round) {
    Bytes save1 = EmptySaveGame();
    Bytes save2 = EmptySaveGame();
    std::vector<Table> expected(kTrackCount);
    for (int t = 0; t <= kLastTrack; ++t) {
      // A pool of 8 distinct times; each save game holds 5 of them (so some are in both).
      std::vector<int> values(60);
      // Shuffling 1 to 60 and taking the first eight gives values without repeats. No two
      // different entries can tie, so the expected order is unambiguous.
      std::iota(values.begin(), values.end(), 1);
      std::shuffle(values.begin(), values.end(), gen);
      Table pool;
      // The name is made from the value, so the same name always means the same entry, and the
      // model may compare names alone.
      for (int k = 0; k < 8; ++k) pool.push_back({"R" + std::to_string(values[static_cast<std::size_t>(k)]),
                                                  values[static_cast<std::size_t>(k)]});
      // Better first: smaller times, or higher placings in the survivor table.
      auto better = [t](const Row& a, const Row& b) {
        return t == kSurvivorTrack ? a.value > b.value : a.value < b.value;
      };
      // Draws one save game's table: five of the eight pool entries, sorted best first as the
      // merge expects. Two such picks share at least 5 + 5 - 8 = 2 entries, so recognising doubles
      // is tested every time.
      auto pick = [&] {
        Table side = pool;
        std::shuffle(side.begin(), side.end(), gen);
        side.resize(5);
        std::sort(side.begin(), side.end(), better);
        return side;
      };
      const Table a = pick();
      const Table b = pick();
      PutTable(save1, t, a);
      PutTable(save2, t, b);
      Table all = a;
      for (const Row& r : b) {
        // Adds only the entries of b that a does not have, so all holds between five and eight
        // different rows.
        if (std::none_of(a.begin(), a.end(), [&](const Row& x) { return x.name == r.name; })) all.push_back(r);
      }
      std::sort(all.begin(), all.end(), better);
      // All five rows of a are in here, so this only ever cuts and does not add blank rows.
      all.resize(5);
      expected[static_cast<std::size_t>(t)] = all;
    }
    Bytes mixed = EmptySaveGame();
    MixSaveGames(save1, save2, mixed, false);
    for (int t = 0; t <= kLastTrack; ++t) {
      ASSERT_EQ(Describe(ReadTable(mixed, t)), Describe(expected[static_cast<std::size_t>(t)]))
          << "round " << round << " track " << t;
    }
    // A kept mix mixed again with the same Save Game 2 (every reload with Auto Mix and "Keep mixed
    // data") changes nothing.
    Bytes again = mixed;
    // Entries of Save Game 2 that made the table are recognised, and those that did not still rank
    // behind row 4. Repeated mixing therefore settles after the first pass.
    MixSaveGames(save1, save2, again, true);
    ASSERT_TRUE(again == mixed) << "round " << round;
  }
}

// Each of the three blocks is one byte short in turn. The full save game size is required,
// although the tables end earlier, because the base is taken as a whole block.
TEST(MixingTest, RejectsShortBlocks) {
  Bytes full = EmptySaveGame();
  Bytes shortBlock(kSaveGameSize - 1, 0);
  Bytes mixed = EmptySaveGame();
  EXPECT_THROW(MixSaveGames(shortBlock, full, mixed, false), std::out_of_range);
  EXPECT_THROW(MixSaveGames(full, shortBlock, mixed, false), std::out_of_range);
  EXPECT_THROW(MixSaveGames(full, full, shortBlock, true), std::out_of_range);
  // The two failed calls that were given this block must not have written to it, so the sizes are
  // checked before the copy.
  EXPECT_EQ(mixed, EmptySaveGame());
}

}  // namespace
}  // namespace vt2
