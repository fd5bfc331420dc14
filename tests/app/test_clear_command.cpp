// The clear records command: its question, and what it clears.
#include <gtest/gtest.h>

#include <vector>

#include "FakeDialogPort.h"
#include "app/ClearRecordsCommand.h"
#include "records/RecordEntry.h"

namespace vt2 {
namespace {

using test::FakeDialogPort;

// Runs ClearRecords with a scripted dialog answer and a counting random source, then compares the
// save game block with a copy taken before the call. LoadedSaveGame supplies a block full of
// patterned bytes, so both cleared and wrongly touched bytes stand out. The return value is true
// only when the question was asked and answered with OK. Cancel, an empty slot and the options
// slot all give false and leave the block as it was.
const Message kClearQuestion{QStringLiteral("CLEAR RECORDS"),
                             QStringLiteral("Are you sure you want to clear records list in current save game data?"),
                             MsgIcon::Question, MsgButtons::OkCancel, MsgAnswer::Cancel};

// Always draws the same number: 0.5 * 721 = 360, which picks "CHICKEN" for every row.
class FixedRandom : public RandomSource {
 public:
  double Next() override {
    ++draws;
    return 0.5;
  }
  // Lets the Cancel test show that no name was drawn before the answer was known.
  int draws = 0;
};

// A save game whose record area and surroundings hold recognisable bytes.
AppState LoadedSaveGame(int slot) {
  AppState state;
  state.currentSlot = slot;
  state.slotData[slot].loaded = true;
  auto block = state.Block(slot);
  // The pattern starts 1, 8, 15 and is cut to a byte. As 7 is odd, it passes through all 256
  // values before it repeats, so neighbouring bytes always differ.
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return state;
}

TEST(ClearRecords, CancelIsTheDefaultAndChangesNothing) {
  AppState state = LoadedSaveGame(kSaveGame2);
  const AppState before = state;
  FakeDialogPort port;  // no answer queued: the box answers with its default button
  FixedRandom random;

  EXPECT_FALSE(ClearRecords(state, port, random));

  EXPECT_EQ(port.Messages(), QList<Message>{kClearQuestion});
  EXPECT_TRUE(std::equal(state.Block(kSaveGame2).begin(), state.Block(kSaveGame2).end(),
                         before.Block(kSaveGame2).begin()));
  EXPECT_EQ(random.draws, 0);
}

TEST(ClearRecords, OkFillsEveryTableOfTheCurrentSlotOnly) {
  AppState state = LoadedSaveGame(kMixedSaveGame);
  const AppState before = state;
  FakeDialogPort port;
  port.QueueAnswer(MsgAnswer::Ok);
  FixedRandom random;

  ASSERT_TRUE(ClearRecords(state, port, random));

  EXPECT_EQ(port.Messages(), QList<Message>{kClearQuestion});
  const auto block = state.Block(kMixedSaveGame);
  // The area holds 67 tables of 5 entries with 16 bytes each: 67 * 80 = 5360 bytes, from 1044 up
  // to but not including 6404.
  for (int t = 0; t < 67; ++t) {
    for (int e = 0; e < 5; ++e) {
      const WorkingRecord entry = ReadRecordEntry(block, t, e);
      EXPECT_EQ(entry.name, "CHICKEN") << "track " << t << " entry " << e;
      // Table 65 is the exception and is filled with zero times; the others get 59, 59, 99.
      const RecordTime filler = t == 65 ? RecordTime{0, 0, 0} : RecordTime{59, 59, 99};
      EXPECT_EQ(entry.time, filler) << "track " << t << " entry " << e;
      // For track 1, entry 2 this gives 1044 + 80 + 32 = 1156.
      const std::size_t offset = 1044 + 80 * t + 16 * e;
      EXPECT_EQ(block[offset + 3], 0) << "track " << t << " entry " << e << ": unused byte 3 is cleared";
      EXPECT_EQ(block[offset + 15], 0) << "track " << t << " entry " << e << ": unused byte 15 is cleared";
    }
  }
  // Outside the record area (offsets 1044..6403) nothing moves; the other slots are untouched.
  EXPECT_TRUE(std::equal(block.begin(), block.begin() + 1044, before.Block(kMixedSaveGame).begin()));
  EXPECT_TRUE(std::equal(block.begin() + 6404, block.end(), before.Block(kMixedSaveGame).begin() + 6404));
  // This slot was never filled by LoadedSaveGame, so a single nonzero byte here would mean that
  // the command wrote to a slot other than the current one.
  EXPECT_TRUE(std::ranges::all_of(state.Block(kSaveGame1), [](std::uint8_t b) { return b == 0; }));
}

TEST(ClearRecords, RefusesSilentlyWhereThereAreNoRecordsToClear) {
  struct Case {
    const char* what;
    int slot;
    bool loaded;
  };
  const Case cases[] = {
      {"empty save game slot", kSaveGame1, false},
      {"options slot", kGameOptions, true},
  };
  for (const Case& c : cases) {
    AppState state = LoadedSaveGame(c.slot);
    // Overrides the flag that LoadedSaveGame has just set, which makes the first case an empty
    // slot that still holds patterned bytes.
    state.slotData[c.slot].loaded = c.loaded;
    const AppState before = state;
    FakeDialogPort port;
    // With OK waiting, a question asked by mistake would lead to a real clearing, and the byte
    // comparison would show it.
    port.QueueAnswer(MsgAnswer::Ok);
    FixedRandom random;

    EXPECT_FALSE(ClearRecords(state, port, random)) << c.what;

    EXPECT_TRUE(port.Messages().isEmpty()) << c.what;
    EXPECT_TRUE(std::equal(state.Block(c.slot).begin(), state.Block(c.slot).end(), before.Block(c.slot).begin()))
        << c.what;
  }
}

}  // namespace
}  // namespace vt2
