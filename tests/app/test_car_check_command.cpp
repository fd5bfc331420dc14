// CheckCars: the conversation of the car check in each mode, and the repair it offers.
#include <gtest/gtest.h>

#include <random>

#include "FakeDialogPort.h"
#include "app/CarCheckCommand.h"
#include "options/ProgressTable.h"

namespace vt2::test {
namespace {

// Runs CheckCars on a save game prepared with a known fault and compares the messages shown, the
// return value and the slot data with the expected ones. StateWith builds the prepared state,
// Question builds the expected box from the three texts below, and SameSlots tells whether slot
// data moved. The conversation runs inside CheckCars, so a test queues its answer on the port
// before the call.
const QString kTypeOne = QStringLiteral("There must be at least one car Type I - First car will be added.");
const QString kTypeTwo = QStringLiteral("There is no car in Type II - Campaign type will be set to Type I.");
const QString kFix = QStringLiteral("Fix this for you? (Highly recommended)");

// The numbers 1, 2 and 3 equal the results that silent mode gives for the same faults in the table
// below.
enum Fault { kNone, kNoTypeOne, kNoTypeTwo, kBoth };

// Save Game 1 loaded with random bytes, then the cars set up for the fault: every car in play
// except the type I cars (kNoTypeOne) and/or the type II cars with campaign type 2 (kNoTypeTwo).
AppState StateWith(Fault fault) {
  AppState state;
  // The fixed seed gives the same bytes on each call, so a failing case can be repeated.
  std::mt19937 random(7);
  // The noise goes in first, because the setters below must have the last word on their bits. It
  // also makes a stray write elsewhere in the block show up in SameSlots.
  for (auto& b : state.Block(kSaveGame1)) b = static_cast<std::uint8_t>(random());
  auto block = state.Block(kSaveGame1);
  for (int car = 0; car < kCarCount; ++car) SetCarInPlay(block, car, true);
  // A counter other than 0 makes the reset to 0 visible in the repair test.
  SetCampaignTypeCounter(block, 2);
  // Takes out cars 0, 3, 6 and so on. Cars 2, 5, 8 stay in play even with kBoth, so the car list
  // is never empty.
  if (fault == kNoTypeOne || fault == kBoth)
    for (int car = 0; car < kCarCount; car += 3) SetCarInPlay(block, car, false);
  if (fault == kNoTypeTwo || fault == kBoth)
    for (int car = 1; car < kCarCount; car += 3) SetCarInPlay(block, car, false);
  // Both the loaded flag and the current slot are needed: without a loaded save game as current
  // slot, CheckCars has nothing to check and returns 0.
  state.slotData[kSaveGame1].loaded = true;
  state.currentSlot = kSaveGame1;
  return state;
}

// Compares the loaded flag and the bytes of every slot, so a write to the wrong slot is noticed
// too.
bool SameSlots(const std::array<SlotRow, kSlotCount>& a, const std::array<SlotRow, kSlotCount>& b) {
  for (int i = 0; i < kSlotCount; ++i)
    if (a[i].loaded != b[i].loaded || a[i].bytes != b[i].bytes) return false;
  return true;
}

// The default answer is Ok, so a test that wants no repair has to queue Cancel.
Message Question(const QString& faults) {
  return Message{QStringLiteral("CARS HAS ERROR - GAME WILL CRASH!"), faults + QStringLiteral("\r\n") + kFix,
                 MsgIcon::Exclamation, MsgButtons::OkCancel, MsgAnswer::Ok};
}

TEST(CheckCarsCommand, ConversationAndResultPerMode) {
  const Message ok{QStringLiteral("CARS ARE OK"), QStringLiteral("No error were found - nothing to fix!"),
                   MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok};
  struct Case {
    const char* name;
    Fault fault;
    int mode;
    QList<Message> messages;
    int result;
  };
  // Faults show in the result only in silent mode: 1 for type I, 2 for type II and 3 for both. The
  // other modes report through the message and return 0, even after Cancel.
  const Case cases[] = {
      {"after load, all well: silent", kNone, kCarCheckAfterLoad, {}, 0},
      {"asked, all well", kNone, kCarCheckAsked, {ok}, 0},
      {"silent, all well", kNone, kCarCheckSilent, {}, 0},
      {"silent, no type I", kNoTypeOne, kCarCheckSilent, {}, 1},
      {"silent, no type II", kNoTypeTwo, kCarCheckSilent, {}, 2},
      {"silent, both", kBoth, kCarCheckSilent, {}, 3},
      {"after load, no type I", kNoTypeOne, kCarCheckAfterLoad, {Question(kTypeOne)}, 0},
      {"asked, no type II", kNoTypeTwo, kCarCheckAsked, {Question(kTypeTwo)}, 0},
      {"asked, both", kBoth, kCarCheckAsked, {Question(kTypeOne + QStringLiteral("\r\n") + kTypeTwo)}, 0},
  };
  for (const Case& c : cases) {
    AppState state = StateWith(c.fault);
    FakeDialogPort port;
    port.QueueAnswer(MsgAnswer::Cancel);
    const auto before = state.slotData;
    EXPECT_EQ(CheckCars(state, port, c.mode), c.result) << c.name;
    // Comparing whole lists also catches an extra box or one that should have stayed away.
    EXPECT_EQ(port.Messages(), c.messages) << c.name;
    EXPECT_TRUE(SameSlots(state.slotData, before)) << c.name << ": a check without OK changes nothing";
  }
}

TEST(CheckCarsCommand, OkRepairsOnlyWhatIsWrong) {
  struct Case {
    const char* name;
    Fault fault;
    bool carZeroPut;
    bool campaignReset;
  };
  const Case cases[] = {
      {"no type I", kNoTypeOne, true, false},
      {"no type II", kNoTypeTwo, false, true},
      {"both", kBoth, true, true},
  };
  for (const Case& c : cases) {
    AppState state = StateWith(c.fault);
    // Copied after the fault is set up, then given only the expected repair, so any further change
    // fails the comparison.
    auto expected = state.slotData;
    if (c.carZeroPut) SetCarInPlay(expected[kSaveGame1].bytes, 0, true);       // 1029 bit 0 cleared
    if (c.campaignReset) SetCampaignTypeCounter(expected[kSaveGame1].bytes, 0);  // 1025 bits 4..5
    FakeDialogPort port;
    port.QueueAnswer(MsgAnswer::Ok);
    int refreshed = 0;
    const auto listening = state.blockNotice.Listen([&](int slot, const void* by) {
      EXPECT_EQ(slot, kSaveGame1);
      EXPECT_EQ(by, nullptr);
      ++refreshed;
    });
    EXPECT_EQ(CheckCars(state, port, kCarCheckAfterLoad), 0) << c.name;
    EXPECT_TRUE(SameSlots(state.slotData, expected)) << c.name;
    // Counted before the silent check below, so the one notice belongs to the repair.
    EXPECT_EQ(refreshed, 1) << c.name << ": the repair gives notice of the changed block, once";
    EXPECT_EQ(CheckCars(state, port, kCarCheckSilent), 0) << c.name << ": repaired data passes the check";
  }

  AppState state = StateWith(kBoth);
  FakeDialogPort port;
  port.QueueAnswer(MsgAnswer::Cancel);
  int refreshed = 0;
  const auto listening = state.blockNotice.Listen([&](int, const void*) { ++refreshed; });
  CheckCars(state, port, kCarCheckAsked);
  EXPECT_EQ(refreshed, 0) << "Cancel: no repair, no notice";
}

TEST(CheckCarsCommand, NothingToCheckOutsideALoadedSaveGame) {
  struct Case {
    const char* name;
    int slot;
    bool loaded;
  };
  const Case cases[] = {{"empty save game slot", kSaveGame2, false}, {"options slot", kGameOptions, true}};
  for (const Case& c : cases) {
    AppState state;  // every car bit set: no car in play, if the check looked
    // A set bit means the car is out of play, so a check that did look would find both faults and
    // return 3 or open a box.
    for (auto& row : state.slotData) std::fill(row.bytes.begin(), row.bytes.end(), 0xFF);
    state.currentSlot = c.slot;
    state.slotData[c.slot].loaded = c.loaded;
    FakeDialogPort port;
    EXPECT_EQ(CheckCars(state, port, kCarCheckSilent), 0) << c.name;
    EXPECT_EQ(CheckCars(state, port, kCarCheckAsked), 0) << c.name;
    EXPECT_TRUE(port.events.empty()) << c.name;
  }
}

}  // namespace
}  // namespace vt2::test
