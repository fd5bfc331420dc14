// The mix command: which base it takes, what it asks, what it copies, and when the automatic mix
// runs at all.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "FakeDialogPort.h"
#include "app/MixCommand.h"
#include "records/Mixing.h"
#include "records/RecordEntry.h"

namespace vt2 {
namespace {

using test::FakeDialogPort;

// The fixtures put their records on this track, and the tests read them back from it through
// Names. Track 3, 45 and 0 entries are added only where a test needs more than one track.
constexpr int kTrack = 20;
constexpr int kLapsOffset = 6618;  // outside the record tables: shows which block was the base

// The expected wording is spelled out here, line breaks included, so a change to the text in the
// command has to be repeated in these two constants.
const QString kMixQuestion = QStringLiteral(
    "Are you sure?\r\nThis will erase current Mixed data!\r\nSave game data 1 will be used as base.");
const QString kAutoMixQuestion = QStringLiteral(
    "Game data were changed.\r\nAuto Mix feature will OVERWRITE current Mixed data!\r\n"
    "(\"Keep mixed data\" option is unchecked)\r\nSave game data 1 will be used as base.");

// Holds the icon, the buttons and the answer that both mix questions share, so the cases differ
// only in title and text.
Message Question(const QString& title, const QString& text) {
  return Message{title, text, MsgIcon::Information, MsgButtons::OkCancel, MsgAnswer::Ok};
}

// Writes straight into the slot's block and leaves the slot's loaded flag alone; a fixture has to
// set that flag itself. The time is whole seconds: 18 stands for 0:18.00.
void PutEntry(AppState& state, int slot, int track, int entry, const char* name, int seconds) {
  WriteRecordEntry(state.Block(slot), track, entry, WorkingRecord{name, RecordTime{0, seconds, 0}});
}

// The rows 1..4 of track 20, the same in every slot, slower than every first row: the table stays
// ordered best first, as the game keeps it.
void PutSlowRows(AppState& state, int slot) {
  // Gives 51 to 54 seconds for rows 1 to 4. Row 0 is left to the caller, which must use a time
  // below 51 to keep the order.
  for (int e = 1; e < 5; ++e) PutEntry(state, slot, kTrack, e, "ZED", 50 + e);
}

// Save Game 1 holds ANNA 0:18.00 on track 20 and 4 laps; Save Game 2 holds BEN 0:17.00 and 7 laps;
// a previous mix holds CARL 0:16.00 and 9 laps. Each block's laps byte tells where a mix came from.
AppState TwoSaveGames() {
  // The Mixed slot stays unloaded and no current slot is chosen here. Each test sets currentSlot
  // itself, since the command's wording and the automatic mix depend on it.
  AppState state;
  state.slotData[kSaveGame1].loaded = true;
  state.slotData[kSaveGame2].loaded = true;
  PutSlowRows(state, kSaveGame1);
  PutSlowRows(state, kSaveGame2);
  PutEntry(state, kSaveGame1, kTrack, 0, "ANNA", 18);
  PutEntry(state, kSaveGame2, kTrack, 0, "BEN", 17);
  state.Block(kSaveGame1)[kLapsOffset] = 4;
  state.Block(kSaveGame2)[kLapsOffset] = 7;
  // The Save dialog memory of Save Game 1 differs in all three fields from the one AddPreviousMix
  // gives the Mixed slot, so a test can tell whether it was copied over.
  state.memory[kSaveGame1].saveFileName = QStringLiteral("/games/one.bin");
  state.memory[kSaveGame1].saveFilterIndex = 3;
  state.memory[kSaveGame1].source = DataSource::File;
  return state;
}

// CARL's 16 seconds beat both ANNA and BEN. He therefore leads any mix built on this block and is
// missing from one built on Save Game 1.
void AddPreviousMix(AppState& state) {
  state.slotData[kMixedSaveGame].loaded = true;
  PutSlowRows(state, kMixedSaveGame);
  PutEntry(state, kMixedSaveGame, kTrack, 0, "CARL", 16);
  state.Block(kMixedSaveGame)[kLapsOffset] = 9;
  state.memory[kMixedSaveGame].saveFileName = QStringLiteral("/games/mixed.reg");
  state.memory[kMixedSaveGame].saveFilterIndex = 1;
  state.memory[kMixedSaveGame].source = DataSource::Registry;
}

// Reads the five rows in table order, best first, and looks only at the block, so it also works on
// a slot that is not loaded.
std::vector<std::string> Names(const AppState& state, int slot, int track) {
  std::vector<std::string> names;
  for (int e = 0; e < 5; ++e) names.push_back(ReadRecordEntry(state.Block(slot), track, e).name);
  return names;
}

// Two things decide the outcome: whether the Mixed slot is loaded, and which slot is current. The
// Mixed slot as current one means the mix button and its "WARNING"; a save game slot means the
// automatic mix and its own title and text.
TEST(ConfirmMixOverwrite, AsksOnlyWhenMixedDataWouldBeLost) {
  struct Case {
    const char* what;
    bool mixedLoaded;
    int currentSlot;
    // Queued before the call even in the case that expects no question, so kMixNotAsked there
    // comes from the empty Mixed slot and not from a missing answer.
    std::optional<MsgAnswer> answer;
    int expected;
    std::vector<Message> asked;
  };
  const Case cases[] = {
      {"empty Mixed slot", false, kMixedSaveGame, MsgAnswer::Ok, kMixNotAsked, {}},
      {"mix button, OK", true, kMixedSaveGame, MsgAnswer::Ok, kMixConfirmed, {Question("WARNING", kMixQuestion)}},
      {"mix button, Cancel", true, kMixedSaveGame, MsgAnswer::Cancel, kMixCancelled,
       {Question("WARNING", kMixQuestion)}},
      {"automatic from Save Game 1", true, kSaveGame1, MsgAnswer::Ok, kMixConfirmed,
       {Question("Auto Mix WARNING", kAutoMixQuestion)}},
      {"automatic from Save Game 2, Cancel", true, kSaveGame2, MsgAnswer::Cancel, kMixCancelled,
       {Question("Auto Mix WARNING", kAutoMixQuestion)}},
  };
  for (const Case& c : cases) {
    AppState state;
    state.slotData[kMixedSaveGame].loaded = c.mixedLoaded;
    state.currentSlot = c.currentSlot;
    FakeDialogPort port;
    if (c.answer) port.QueueAnswer(*c.answer);
    EXPECT_EQ(ConfirmMixOverwrite(state, port), c.expected) << c.what;
    // The whole list is compared, so a second question or an unexpected one fails the case as
    // well.
    EXPECT_EQ(port.Messages(), QList<Message>(c.asked.begin(), c.asked.end())) << c.what;
  }
}

TEST(MixSaveGames, KeptMixWithEmptyMixedSlotStartsFromSaveGame1WithoutAsking) {
  AppState state = TwoSaveGames();
  state.currentSlot = kSaveGame2;
  FakeDialogPort port;

  // Keeping is asked for, but there is no mix to keep, so Save Game 1 becomes the base. Of the
  // first rows, BEN's 17 seconds go above ANNA's 18, and both stay ahead of the slow rows from 51
  // seconds on.
  ASSERT_TRUE(MixSaveGames(state, port, /*keepMixedData=*/true));

  EXPECT_TRUE(port.Messages().isEmpty()) << "nothing is lost, so nothing is asked";
  EXPECT_TRUE(state.SlotLoaded(kMixedSaveGame));
  EXPECT_EQ(state.currentSlot, kSaveGame2) << "the shown slot stays";
  EXPECT_EQ(Names(state, kMixedSaveGame, kTrack)[0], "BEN") << "Save Game 2's better time leads";
  EXPECT_EQ(Names(state, kMixedSaveGame, kTrack)[1], "ANNA");
  EXPECT_EQ(state.Block(kMixedSaveGame)[kLapsOffset], 4) << "everything but the records is Save Game 1's";
  EXPECT_EQ(state.memory[kMixedSaveGame].saveFileName, QStringLiteral("/games/one.bin"));
  EXPECT_EQ(state.memory[kMixedSaveGame].saveFilterIndex, 3);
  EXPECT_EQ(state.memory[kMixedSaveGame].source, DataSource::File);
  EXPECT_EQ(state.memory[kMixedSaveGame].loadFilterIndex, 4) << "only the Save dialog memory follows";
  // Each switch to the busy pointer during the mix must have been undone by the time the command
  // returns.
  EXPECT_EQ(port.BusyDepth(), 0);
}

// With a loaded Mixed slot and keeping on, the mix builds on the Mixed slot itself. CARL's 16
// seconds stay first and BEN's 17 come in below; as nothing is thrown away, no question is
// expected.
TEST(MixSaveGames, KeptMixAccumulatesOnThePreviousMix) {
  AppState state = TwoSaveGames();
  AddPreviousMix(state);
  state.currentSlot = kMixedSaveGame;
  FakeDialogPort port;

  ASSERT_TRUE(MixSaveGames(state, port, /*keepMixedData=*/true));

  EXPECT_TRUE(port.Messages().isEmpty());
  EXPECT_EQ(Names(state, kMixedSaveGame, kTrack)[0], "CARL") << "the previous mix's best stays on top";
  EXPECT_EQ(Names(state, kMixedSaveGame, kTrack)[1], "BEN");
  EXPECT_EQ(state.Block(kMixedSaveGame)[kLapsOffset], 9) << "the previous mix is the base";
  EXPECT_EQ(state.memory[kMixedSaveGame].saveFileName, QStringLiteral("/games/mixed.reg"))
      << "the Mixed slot keeps its own Save dialog memory";
  EXPECT_EQ(state.memory[kMixedSaveGame].source, DataSource::Registry);
}

TEST(MixSaveGames, FreshMixOverExistingDataAsksAndCancelChangesNothing) {
  struct Case {
    const char* what;
    int currentSlot;
    const char* title;
    // Points at one of the two constants above, which outlive the table.
    const QString* text;
  };
  const Case cases[] = {
      {"mix button on the Mixed slot", kMixedSaveGame, "WARNING", &kMixQuestion},
      {"automatic mix from Save Game 2", kSaveGame2, "Auto Mix WARNING", &kAutoMixQuestion},
  };
  for (const Case& c : cases) {
    for (const MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Ok}) {
      const bool ok = answer == MsgAnswer::Ok;
      AppState state = TwoSaveGames();
      AddPreviousMix(state);
      state.currentSlot = c.currentSlot;
      // Taken after the fixture is complete and before the command runs; the Cancel branch
      // compares the Mixed slot with it.
      const AppState before = state;
      FakeDialogPort port;
      port.QueueAnswer(answer);

      // The return value tells whether a mix took place, so Cancel must give false.
      EXPECT_EQ(MixSaveGames(state, port, /*keepMixedData=*/false), ok) << c.what << (ok ? ", OK" : ", Cancel");

      EXPECT_EQ(port.Messages(), QList<Message>{Question(c.title, *c.text)}) << c.what;
      EXPECT_EQ(port.busyWhileShown, 0) << c.what << ": the question is asked with the normal pointer";
      EXPECT_EQ(state.currentSlot, c.currentSlot) << c.what;
      if (ok) {
        // CARL's 16 seconds would beat BEN's 17 if the old mix had been merged in. BEN on top
        // therefore shows that the mix started again from Save Game 1.
        EXPECT_EQ(Names(state, kMixedSaveGame, kTrack)[0], "BEN") << c.what << ": CARL's mix is replaced";
        EXPECT_EQ(Names(state, kMixedSaveGame, kTrack)[1], "ANNA") << c.what;
        EXPECT_EQ(state.Block(kMixedSaveGame)[kLapsOffset], 4) << c.what << ": Save Game 1 is the base";
        EXPECT_EQ(state.memory[kMixedSaveGame].saveFileName, QStringLiteral("/games/one.bin")) << c.what;
      } else {
        // Compares the entire block, not just track 20, so a Cancel that came after a partial
        // write would be noticed.
        EXPECT_TRUE(std::equal(state.Block(kMixedSaveGame).begin(), state.Block(kMixedSaveGame).end(),
                               before.Block(kMixedSaveGame).begin()))
            << c.what << ": Cancel leaves the Mixed slot as it was";
        EXPECT_EQ(state.memory[kMixedSaveGame].saveFileName, before.memory[kMixedSaveGame].saveFileName) << c.what;
        EXPECT_EQ(state.memory[kMixedSaveGame].source, before.memory[kMixedSaveGame].source) << c.what;
        EXPECT_TRUE(state.SlotLoaded(kMixedSaveGame)) << c.what;
      }
    }
  }
}

// The cases share one state and depend on their order: each one counts against the Mixed slot or
// the save games as the earlier cases left them.
TEST(MixSaveGames, ReportsTheEntriesSaveGame2BroughtIn) {
  // Each case mixes once more on what the previous case left, as a player mixing again would.
  AppState state = TwoSaveGames();
  state.currentSlot = kMixedSaveGame;
  struct Case {
    const char* what;
    // Changes the shared state just before this case's mix; the changes stay in place for the
    // cases that follow.
    std::function<void(AppState&)> before;
    bool keep;
    QList<QString> reports;
  };
  // The fourth case counts against Save Game 1, which has none of the entries brought in earlier.
  // BEN and CY on track 20 and BEN's two times on track 3 are all new again: 4 entries on 2
  // tracks, where the kept mix before it counted 3.
  const Case cases[] = {
      {"a first mix: BEN's time enters track 20", [](AppState&) {}, true,
       {QStringLiteral("Mix: 1 entry from Save Game 2 on 1 track")}},
      {"the same saves again onto the kept mix: nothing is new", [](AppState&) {}, true,
       {QStringLiteral("Mix: no new entries from Save Game 2")}},
      {"three better times on two tracks of Save Game 2",
       [](AppState& s) {
         // Track 3 gets slow rows everywhere first: the zeroed rows would beat every time.
         for (int slot : {kSaveGame1, kSaveGame2, kMixedSaveGame})
           for (int e = 0; e < 5; ++e) PutEntry(s, slot, 3, e, "ZED", 50 + e);
         // CY ties with BEN's 17 seconds in row 0 and stays ahead of the 52 in row 2, so the table
         // remains ordered best first.
         PutEntry(s, kSaveGame2, kTrack, 1, "CY", 17);
         // Two entries on one track make the number of entries differ from the number of tracks:
         // with CY that is 3 entries on 2 tracks.
         PutEntry(s, kSaveGame2, 3, 0, "BEN", 1);
         PutEntry(s, kSaveGame2, 3, 1, "BEN", 2);
       },
       true, {QStringLiteral("Mix: 3 entries from Save Game 2 on 2 tracks")}},
      {"a fresh mix from Save Game 1 counts against Save Game 1",
       [](AppState&) {}, false, {QStringLiteral("Mix: 4 entries from Save Game 2 on 2 tracks")}},
  };
  for (const Case& c : cases) {
    c.before(state);
    // A new port for each mix, so reports holds only what this mix said.
    FakeDialogPort port;
    ASSERT_TRUE(MixSaveGames(state, port, c.keep)) << c.what;
    EXPECT_EQ(port.reports, c.reports) << c.what;
  }

  // The question comes up because the loop above left the Mixed slot loaded and keeping is off
  // here.
  FakeDialogPort cancelled;
  cancelled.QueueAnswer(MsgAnswer::Cancel);
  ASSERT_FALSE(MixSaveGames(state, cancelled, false));
  EXPECT_TRUE(cancelled.reports.isEmpty()) << "a cancelled mix did nothing to report";
}

TEST(MixSaveGames, ResultIsTheRecordsLibraryMixOfTheSlots) {
  // A fuller fixture: several tracks with interleaved times; the command must hand exactly the
  // three slots to the records library.
  AppState state = TwoSaveGames();
  // On track 45 Save Game 1 has 10, 12, 14, 16 and 18 seconds and Save Game 2 has 11, 13, 15, 17
  // and 19. The best five are 10 to 14, which gives the alternating names checked at the end.
  for (int e = 0; e < 5; ++e) {
    PutEntry(state, kSaveGame1, 45, e, "ONE", 10 + 2 * e);
    PutEntry(state, kSaveGame2, 45, e, "TWO", 11 + 2 * e);
    PutEntry(state, kSaveGame2, 0, e, "FAST", 1 + e);
  }
  std::vector<std::uint8_t> expected(state.Block(kSaveGame1).begin(), state.Block(kSaveGame1).end());
  // This is the records library's overload, which works on bare blocks. It runs before the
  // command, on the same two save games, and its result is the yardstick for the whole Mixed
  // block.
  MixSaveGames(state.Block(kSaveGame1), state.Block(kSaveGame2), expected, /*mixedIsBase=*/false);
  state.currentSlot = kSaveGame1;
  FakeDialogPort port;

  ASSERT_TRUE(MixSaveGames(state, port, /*keepMixedData=*/false));

  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), state.Block(kMixedSaveGame).begin()));
  EXPECT_EQ(Names(state, kMixedSaveGame, 45), (std::vector<std::string>{"ONE", "TWO", "ONE", "TWO", "ONE"}));
}

// Without the word on what it brought in (the tool's mix) the mix is the same and nothing is
// reported.
TEST(MixSaveGames, WithoutTheWordTheMixIsTheSame) {
  AppState state = TwoSaveGames();
  state.currentSlot = kMixedSaveGame;
  std::vector<std::uint8_t> expected(state.Block(kSaveGame1).begin(), state.Block(kSaveGame1).end());
  MixSaveGames(state.Block(kSaveGame1), state.Block(kSaveGame2), expected, /*mixedIsBase=*/false);
  FakeDialogPort port;
  // Keeping is on but the Mixed slot is empty, so the base is Save Game 1. That is why the
  // expected block above was made with mixedIsBase false.
  ASSERT_TRUE(MixSaveGames(state, port, /*keepMixedData=*/true, /*reportNews=*/false));
  EXPECT_TRUE(port.reports.isEmpty());
  EXPECT_TRUE(state.SlotLoaded(kMixedSaveGame));
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), state.Block(kMixedSaveGame).begin()));
}

// The automatic mix needs all of these at once: the option on, a save game slot as the current
// one, and both save games loaded. The false cases each break a single condition.
TEST(RunAutoMix, MixesOnlyFromASaveGameSlotWithBothSaveGamesLoaded) {
  struct Case {
    const char* what;
    bool autoMix;
    int currentSlot;
    bool save1Loaded;
    bool save2Loaded;
    bool mixes;
  };
  const Case cases[] = {
      {"after a change of Save Game 1", true, kSaveGame1, true, true, true},
      {"after a change of Save Game 2", true, kSaveGame2, true, true, true},
      {"Auto Mix off", false, kSaveGame2, true, true, false},
      {"on the Mixed slot", true, kMixedSaveGame, true, true, false},
      {"on the options slot", true, kGameOptions, true, true, false},
      {"Save Game 1 empty", true, kSaveGame2, false, true, false},
      {"Save Game 2 empty", true, kSaveGame1, true, false, false},
  };
  for (const Case& c : cases) {
    AppState state = TwoSaveGames();
    // Only the flag changes; the records stay in the block. An "empty" save game must be
    // recognised by its flag, not by its contents.
    state.slotData[kSaveGame1].loaded = c.save1Loaded;
    state.slotData[kSaveGame2].loaded = c.save2Loaded;
    state.currentSlot = c.currentSlot;
    FakeDialogPort port;

    // Keeping is on and the Mixed slot is empty, so no question can affect the result; true or
    // false comes from the conditions alone.
    EXPECT_EQ(RunAutoMix(state, port, c.autoMix, /*keepMixedData=*/true), c.mixes) << c.what;
    EXPECT_EQ(state.SlotLoaded(kMixedSaveGame), c.mixes) << c.what;
    // When no mix runs, the Mixed block keeps its initial state, in which the first row has no
    // name.
    EXPECT_EQ(Names(state, kMixedSaveGame, kTrack)[0], c.mixes ? "BEN" : "") << c.what;
    EXPECT_EQ(state.currentSlot, c.currentSlot) << c.what;
  }
}

// The automatic mix passes through the same confirmation as the button. Cancel makes it return
// false, just as when its conditions are not met, and CARL's mix stays in place.
TEST(RunAutoMix, AsksBeforeReplacingAMixWhenKeepMixedDataIsOff) {
  AppState state = TwoSaveGames();
  AddPreviousMix(state);
  state.currentSlot = kSaveGame2;
  FakeDialogPort port;
  port.QueueAnswer(MsgAnswer::Cancel);

  EXPECT_FALSE(RunAutoMix(state, port, /*autoMix=*/true, /*keepMixedData=*/false));

  EXPECT_EQ(port.Messages(), QList<Message>{Question("Auto Mix WARNING", kAutoMixQuestion)});
  EXPECT_EQ(Names(state, kMixedSaveGame, kTrack)[0], "CARL");
}

// The caption follows the choice of base in the mix itself: the Mixed slot only when it is loaded
// and keeping is on, otherwise Save Game 1. In Qt button texts a single & marks the shortcut
// letter and && shows one ampersand.
TEST(MixButtonCaption, NamesTheBaseTheNextMixWillUse) {
  struct Case {
    bool mixedLoaded;
    bool keep;
    const char* caption;
  };
  const Case cases[] = {
      {true, true, "&Mix Mixed && Save 2"},
      {true, false, "&Mix Save 1 && Save 2"},
      {false, true, "&Mix Save 1 && Save 2"},
      {false, false, "&Mix Save 1 && Save 2"},
  };
  for (const Case& c : cases) {
    AppState state;
    state.slotData[kMixedSaveGame].loaded = c.mixedLoaded;
    EXPECT_EQ(MixButtonCaption(state, c.keep), QString::fromLatin1(c.caption))
        << "mixed loaded " << c.mixedLoaded << ", keep " << c.keep;
  }
}

// The first value of the expected view is false when Save Game 1 is locked, which takes both a
// loaded mix and keeping on. The second is the slot to switch to, needed only if the locked slot
// is the one shown; -1 leaves the selection as it is.
TEST(KeepMixedDataView, LocksSaveGame1WhileAKeptMixExists) {
  struct Case {
    const char* what;
    bool mixedLoaded;
    bool keep;
    int selected;
    KeepMixedView expected;
  };
  const Case cases[] = {
      {"kept mix, Save Game 1 shown", true, true, kSaveGame1, {false, kSaveGame2}},
      {"kept mix, Mixed slot shown", true, true, kMixedSaveGame, {false, -1}},
      {"no mix yet", false, true, kSaveGame1, {true, -1}},
      {"keep off", true, false, kSaveGame1, {true, -1}},
  };
  for (const Case& c : cases) {
    AppState state;
    state.slotData[kMixedSaveGame].loaded = c.mixedLoaded;
    EXPECT_EQ(KeepMixedDataView(state, c.keep, c.selected), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace vt2
