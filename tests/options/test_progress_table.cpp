/*
 * Pins where the progress and option fields lie in their blocks and how each one is encoded. The
 * plain bit access is tested first, as the fields are described in the same terms of offset and
 * bit range. The tests then go through counters, inverted flags, bonus items, player cars,
 * difficulty, laps and option cheats. They mostly prepare raw bytes, call a getter or setter and
 * compare the raw bytes again, so a getter and setter that share the same mistake do not pass
 * unnoticed.
 */
#include "options/ProgressTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace vt2 {
namespace {

constexpr std::size_t kSaveGameBytes = 8724;

// The fill sets the starting state of the whole block: with 0xFF the inverted flags all read as
// off, with 0 the plain ones do.
std::vector<std::uint8_t> SaveGame(std::uint8_t fill = 0) { return std::vector<std::uint8_t>(kSaveGameBytes, fill); }

// Bit 0 is the lowest and both ends of the range are included. 0x5A is binary 0101 1010, so bits 4
// to 7 give 5 and bits 0 to 3 give 10.
TEST(BitAccess, ReadBitsTakesTheFieldShiftedDown) {
  struct Case {
    std::uint8_t byte;
    int from, to, expected;
  } cases[] = {
      {0x5A, 4, 7, 5},    // combat tracks counter of 1028
      {0x5A, 0, 3, 10},   // training counter of 1028
      {0xFF, 4, 5, 3},
      {0x80, 7, 7, 1},
      {0x7F, 7, 7, 0},
      {0xFF, 0, 7, 255},
      {0xFF, 5, 4, 0},    // from above to reads nothing
  };
  for (const Case& c : cases) {
    auto block = SaveGame();
    block[1028] = c.byte;
    EXPECT_EQ(ReadBits(block, 1028, c.from, c.to), c.expected)
        << "byte " << int(c.byte) << " bits " << c.from << ".." << c.to;
  }
}

// The value is cut to the width of the field, shifted up and merged with the untouched bits: 3 in
// bits 4 to 7 is 0x30, and with the old 0x0A it gives 0x3A.
TEST(BitAccess, WriteBitsChangesOnlyTheField) {
  struct Case {
    int offset;
    std::uint8_t before;
    int from, to, value;
    std::uint8_t after;
  } cases[] = {
      {1025, 0xFF, 4, 5, 0, 0xCF},   // campaign type back to 0
      {1028, 0x0A, 4, 7, 3, 0x3A},   // combat tracks counter beside the training counter
      {1026, 0xE0, 0, 4, 25, 0xF9},  // the always-zero bits 5..7 are not touched
      {1026, 0x00, 0, 4, 0xFF, 0x1F},  // bits of the value above the width are dropped
      {1029, 0x00, 3, 3, 1, 0x08},
      {1029, 0xFF, 3, 3, 0, 0xF7},
      {1029, 0x55, 4, 2, 7, 0x55},   // from above to writes nothing
  };
  for (const Case& c : cases) {
    // 0x33 mixes set and clear bits, so a neighbour overwritten with all zeros or all ones is
    // noticed.
    auto block = SaveGame(0x33);
    block[c.offset] = c.before;
    WriteBits(block, c.offset, c.from, c.to, c.value);
    EXPECT_EQ(block[c.offset], c.after) << "offset " << c.offset << " bits " << c.from << ".." << c.to
                                        << " value " << c.value;
    EXPECT_EQ(block[c.offset - 1], 0x33) << "neighbour before " << c.offset;
    EXPECT_EQ(block[c.offset + 1], 0x33) << "neighbour after " << c.offset;
  }
}

// Four bytes have the offsets 0 to 3, so 4 is the first place outside; likewise bit 8 is the first
// beyond a byte. Bad places throw and are not ignored, unlike an empty bit range, which is
// allowed.
TEST(BitAccess, RefusesPlacesOutsideTheBlock) {
  std::array<std::uint8_t, 4> block{};
  EXPECT_THROW(ReadBits(block, 4, 0, 0), std::out_of_range);
  EXPECT_THROW(ReadBits(block, -1, 0, 0), std::out_of_range);
  EXPECT_THROW(WriteBits(block, 4, 0, 0, 1), std::out_of_range);
  EXPECT_THROW(WriteBits(block, 0, 0, 8, 1), std::out_of_range);
  EXPECT_THROW(SetScrambleCounter(block, 1), std::out_of_range) << "a short block has no progress table";
}

// Eight cars share a byte, starting at 1029: the offset is 1029 + car / 8 and the bit is car % 8.
// Car 55 gives 1035 and bit 7; car 59, the last, gives 1036 and bit 3.
TEST(BitAccess, CarBitPositions) {
  struct Case {
    int car;
    BitPosition expected;
  } cases[] = {{0, {1029, 0}}, {7, {1029, 7}}, {8, {1030, 0}}, {55, {1035, 7}}, {56, {1036, 0}}, {59, {1036, 3}}};
  for (const Case& c : cases) EXPECT_EQ(CarBitPosition(c.car), c.expected) << "car " << c.car;
}

TEST(ProgressCounters, SetLeavesEveryOtherBitAlone) {
  struct Case {
    const char* name;
    // Pointers to the getter and setter let one loop put every counter through the same checks.
    int (*get)(std::span<const std::uint8_t>);
    void (*set)(std::span<std::uint8_t>, int);
    int offset;
    std::uint8_t mask;  // the counter's bits
  } cases[] = {
      {"scramble", ScrambleCounter, SetScrambleCounter, 1026, 0x1F},
      {"training", TrainingCounter, SetTrainingCounter, 1028, 0x0F},
      {"combat tracks", CombatTracksCounter, SetCombatTracksCounter, 1028, 0xF0},
      {"campaign type", CampaignTypeCounter, SetCampaignTypeCounter, 1025, 0x30},
  };
  for (const Case& c : cases) {
    // Both fills are needed: from 0x00 a stray set bit shows, from 0xFF a stray cleared one.
    for (std::uint8_t fill : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
      auto block = SaveGame(fill);
      // 2 fits even the two-bit campaign type, and writing it has to change bits from either fill.
      c.set(block, 2);
      EXPECT_EQ(c.get(block), 2) << c.name;
      for (std::size_t i = 0; i < block.size(); ++i) {
        // Masks out the counter's own bits at its offset and compares all others. For the training
        // counter the mask 0x0F leaves 0xF0 to compare; every other byte is compared whole.
        const std::uint8_t keep = i == std::size_t(c.offset) ? std::uint8_t(~c.mask) : std::uint8_t{0xFF};
        ASSERT_EQ(block[i] & keep, fill & keep) << c.name << " changed byte " << i << " outside its bits";
      }
    }
  }
}

// These flags are stored inverted: switching one on clears its bit. A new flag of this kind must
// keep to that, or a block of 0xFF would no longer mean that everything is off.
TEST(ProgressFlags, InvertedFlagsReadClearAsOn) {
  auto block = SaveGame(0xFF);  // everything off, not won, out of play
  EXPECT_FALSE(CarInPlay(block, 12));
  SetCarInPlay(block, 12, true);  // car 12: 1030 bit 4
  EXPECT_EQ(block[1030], 0xEF);
  EXPECT_TRUE(CarInPlay(block, 12));

  SetLeagueWon(block, 3, true);  // 1024 bit 3
  EXPECT_EQ(block[1024], 0xF7);
  EXPECT_TRUE(LeagueWon(block, 3));
  EXPECT_FALSE(LeagueWon(block, 2));

  SetCombatTrackWon(block, 4, true);  // 1036 bit 6
  EXPECT_EQ(block[1036], 0xBF);
  EXPECT_TRUE(CombatTrackWon(block, 4));
  // The upper four bits of 1036 are returned shifted down but not inverted: 0xBF gives 0xB, binary
  // 1011, whose clear bit stands for track 4.
  EXPECT_EQ(CombatWonFlags(block), 0xB) << "stored flags, clear = won";

  // By the car formula, car 60 would be bit 4 of 1036, the first bit after the cars.
  EXPECT_THROW(SetCarInPlay(block, 60, true), std::out_of_range) << "car 60 would hit the combat flags";
  EXPECT_THROW(CombatTrackWon(block, 1), std::out_of_range) << "combat track 1 has no won flag";
}

TEST(BonusItems, EachItemReadsAndWritesItsPlace) {
  struct Case {
    int item;
    int offset;
    std::uint8_t onByte;   // the byte after switching on, from 0xFF (bit items) or 0x00 (bytes)
    // True for items stored as inverted bits, whose off state is a set bit. Items with a byte of
    // their own, and the plain bits of 1027 (items 25 and 29), are off at 0.
    bool fromAllSet;
  } cases[] = {
      {0, 1024, 0x7F, true},  {1, 1024, 0xBF, true},  {2, 1025, 0xFE, true},  {3, 1025, 0xFD, true},
      {4, 1024, 0xDF, true},  {5, 1025, 0xBF, true},  {6, 1025, 0xFB, true},  {7, 1025, 0xF7, true},
      {8, 1025, 0x7F, true},  {9, 1024, 0xFE, true},  {13, 1024, 0xEF, true}, {21, 1036, 0xEF, true},
      {24, 1036, 0x7F, true}, {14, 703, 1, false},    {15, 6589, 1, false},   {16, 6590, 1, false},
      {17, 6591, 1, false},   {20, 1037, 1, false},   {25, 1027, 0x01, false}, {29, 1027, 0x10, false},
  };
  for (const Case& c : cases) {
    auto block = SaveGame(c.fromAllSet ? 0xFF : 0x00);
    EXPECT_FALSE(BonusItemOn(block, c.item)) << "item " << c.item;
    SetBonusItem(block, c.item, true);
    EXPECT_EQ(block[c.offset], c.onByte) << "item " << c.item;
    EXPECT_TRUE(BonusItemOn(block, c.item)) << "item " << c.item;
    // Switching off must restore the starting byte exactly, so the other bits of a shared byte
    // survive the round trip.
    SetBonusItem(block, c.item, false);
    EXPECT_EQ(block[c.offset], c.fromAllSet ? 0xFF : 0x00) << "item " << c.item;
  }
}

// Item 14 and mirror mode are two ways to the same byte, 703, as are item 20 and the bonus cheat
// to 1037. The two bytes are read differently: 703 must be exactly 1, while 1037 needs only bit 0,
// so 0xFF reads as on and 0xFE as off.
TEST(BonusItems, SwitchBytesAndCheatByte) {
  auto block = SaveGame();
  block[703] = 2;  // only 1 counts as on
  EXPECT_FALSE(BonusItemOn(block, 14));
  EXPECT_FALSE(MirrorModeOn(block));
  SetMirrorMode(block, true);
  EXPECT_EQ(block[703], 1);

  block[1037] = 0xFF;  // shown from bit 0, written whole
  EXPECT_TRUE(BonusItemOn(block, 20));
  EXPECT_TRUE(BonusCheatOn(block));
  SetBonusItem(block, 20, false);
  EXPECT_EQ(block[1037], 0);
  block[1037] = 0xFE;
  EXPECT_FALSE(BonusCheatOn(block));
}

// Items 18 (Type II) and 19 (Masters) share one counter: 0 is neither, 1 is Type II, 2 is both.
// Masters without Type II therefore cannot be stored, and switching one item may change the other.
TEST(BonusItems, CampaignItemsKeepMastersAboveTypeTwo) {
  struct Case {
    int counter;
    int item;
    bool on;
    int expected;
  } cases[] = {
      {0, 19, true, 2},   // Masters brings Type II with it
      {2, 18, false, 0},  // no Type II takes Masters away
      {2, 19, false, 1},
      {0, 18, true, 1},
      {1, 19, true, 2},
  };
  for (const Case& c : cases) {
    auto block = SaveGame(0xCF);  // every other bit of 1025 set
    SetCampaignTypeCounter(block, c.counter);
    SetBonusItem(block, c.item, c.on);
    EXPECT_EQ(CampaignTypeCounter(block), c.expected) << "counter " << c.counter << " item " << c.item;
    EXPECT_EQ(block[1025] & 0xCF, 0xCF) << "other bits of 1025";
    EXPECT_EQ(BonusItemOn(block, 18), c.expected > 0);
    EXPECT_EQ(BonusItemOn(block, 19), c.expected > 1);
  }
}

TEST(SaveGameFields, PlayerCars) {
  struct Case {
    std::uint8_t byte;
    // The stored byte is the car number plus 69, so 69 to 128 stand for cars 0 to 59 and 100 for
    // car 31. Any other byte, 0 included, gives no car instead of a number out of range.
    std::optional<int> car;
  } cases[] = {{69, 0}, {128, 59}, {100, 31}, {68, std::nullopt}, {129, std::nullopt}, {0, std::nullopt}};
  for (const Case& c : cases) {
    auto block = SaveGame();
    block[49] = c.byte;  // player 2
    EXPECT_EQ(PlayerCar(block, 1), c.car) << "byte " << int(c.byte);
  }
  // Players are counted from 0, so index 1 is byte 49; car 7 is stored as 7 + 69 = 76, and the
  // players' bytes on either side stay as they were.
  auto block = SaveGame();
  StorePlayerCar(block, 1, 7);
  EXPECT_EQ(block[49], 76);
  EXPECT_EQ(block[48], 0);
  EXPECT_EQ(block[50], 0);
}

// Laps are stored one lower than shown and the display stops at 99: 98 shows 99, and so does 120.
// The byte 255 guards against the added one wrapping round to 0.
TEST(SaveGameFields, DifficultyAndLapsAsShown) {
  struct Case {
    int offset;
    std::uint8_t byte;
    int shown;
  } cases[] = {
      {697, 0, 0}, {697, 2, 2}, {697, 7, 2},           // above 2 is Master
      {6618, 0, 1}, {6618, 2, 3}, {6618, 98, 99}, {6618, 120, 99}, {6618, 200, 99}, {6618, 255, 99},
  };
  for (const Case& c : cases) {
    auto block = SaveGame();
    block[c.offset] = c.byte;
    const int shown = c.offset == 697 ? ShownDifficulty(block) : ShownLaps(block);
    EXPECT_EQ(shown, c.shown) << "offset " << c.offset << " byte " << int(c.byte);
  }
  auto block = SaveGame();
  SetLaps(block, 12);
  EXPECT_EQ(block[6618], 11);
  SetLaps(block, 1);
  EXPECT_EQ(block[6618], 0);
  SetDifficulty(block, 1);
  EXPECT_EQ(block[697], 1);
}

// These are the bytes behind bonus items 14 to 17. Any value other than 1 reads as off, and the
// setters write a whole 0 or 1, so an odd value such as 2 does not survive a switch.
TEST(SaveGameFields, InGameSwitchesAreOnOnlyAtOne) {
  struct Case {
    int offset;
    bool (*on)(std::span<const std::uint8_t>);
    void (*set)(std::span<std::uint8_t>, bool);
  } cases[] = {{703, MirrorModeOn, SetMirrorMode},
               {6589, MegaSpeedOn, SetMegaSpeed},
               {6590, WeaponsOn, SetWeapons},
               {6591, CatchUpOn, SetCatchUp}};
  for (const Case& c : cases) {
    auto block = SaveGame();
    block[c.offset] = 2;
    EXPECT_FALSE(c.on(block)) << "offset " << c.offset << " holding 2";
    c.set(block, true);
    EXPECT_EQ(block[c.offset], 1) << "offset " << c.offset;
    EXPECT_TRUE(c.on(block));
    c.set(block, false);
    EXPECT_EQ(block[c.offset], 0) << "offset " << c.offset;
  }
}

TEST(OptionCheats, BytesAndTheInvertedMenuBit) {
  std::vector<std::uint8_t> options(5888, 0);
  // Unlike the in-game switches of a save game, this byte reads as on at 3 too. Switching it off
  // and on again leaves 1, so the 3 is not restored.
  options[38] = 3;     // speed illusion locked on by the game's rule
  options[15] = 0x02;  // menu animation bit set: cheat off
  EXPECT_TRUE(OptionCheatOn(options, OptionCheat::SpeedIllusion));
  EXPECT_FALSE(OptionCheatOn(options, OptionCheat::LowGravity));
  EXPECT_FALSE(OptionCheatOn(options, OptionCheat::ReduceMenuAnimation));

  SetOptionCheat(options, OptionCheat::SpeedIllusion, false);
  EXPECT_EQ(options[38], 0);
  SetOptionCheat(options, OptionCheat::SpeedIllusion, true);
  EXPECT_EQ(options[38], 1);
  SetOptionCheat(options, OptionCheat::TeamPhotoOnLoading, true);
  EXPECT_EQ(options[40], 1);
  SetOptionCheat(options, OptionCheat::LowGravity, true);
  EXPECT_EQ(options[41], 1);

  options[15] = 0xFF;
  // The bit is inverted, so switching the cheat on clears it: 0xFF without 0x02 is 0xFD.
  SetOptionCheat(options, OptionCheat::ReduceMenuAnimation, true);
  EXPECT_EQ(options[15], 0xFD) << "only bit 1 of offset 15 changes";
  EXPECT_TRUE(OptionCheatOn(options, OptionCheat::ReduceMenuAnimation));
}

}  // namespace
}  // namespace vt2
