// The Load command: its Open dialog, every accepted file form, every failure with its message and
// the loaded flag afterwards, the remembered settings, and when the window's hooks run.
#include "test_load_support.h"

#include "app/LoadCommand.h"
#include "storage/RegText.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace vt2::test {
namespace {

// Shown when the options slot loads a .txt name. It is a notice, not a failure: the load goes on
// afterwards, and a .txt that holds the options value still ends up loaded.
const Message kUnderConstruction = Info("UNDER CONSTRUCTION", "Text import not available this way yet");

TEST_F(LoadSaveTest, OpenDialogAsTheSlotRemembersIt) {
  const QString program = state.programDirectory;
  // The request is built straight from the state with no dialog shown, so this part needs neither
  // a queued answer nor a file on disk.
  FileDialogRequest saveGame = LoadDialogRequest(state, kSaveGame1);
  EXPECT_EQ(saveGame.title, "Select Veltrane \"save game data\" file to LOAD");
  EXPECT_EQ(saveGame.filters, (QList<FileFilter>{
                                  {"Registry files (*.reg)", "*.reg"},
                                  {"Binary files (*.bin)", "*.bin"},
                                  {"Save Game Cache (Configuration Data)", "Configuration Data"},
                                  {"All supported (*.reg;*.bin;Configuration Data)", "*.reg;*.bin;Configuration Data"},
                                  {"All files (*.*)", "*.*"},
                              }));
  // Filter indexes count from 1, while the filters list counts from 0: index 4 is filters[3], the
  // "All supported" entry.
  EXPECT_EQ(saveGame.filterIndex, 4);
  // With no file remembered, the proposed name is the program's folder followed by the patterns of
  // the selected filter.
  EXPECT_EQ(saveGame.fileName, program + "/*.reg;*.bin;Configuration Data");

  FileDialogRequest options = LoadDialogRequest(state, kGameOptions);
  EXPECT_EQ(options.title, "Select Veltrane \"options data\" file to LOAD");
  EXPECT_EQ(options.filters, (QList<FileFilter>{
                                 {"Registry files (*.reg)", "*.reg"},
                                 {"Binary files (*.bin)", "*.bin"},
                                 {"Load registry + messages from text file (*.txt)", "*.txt"},
                                 {"All supported (*.reg;*.bin;*.txt)", "*.reg;*.bin;*.txt"},
                                 {"All files (*.*)", "*.*"},
                             }));
  EXPECT_EQ(options.fileName, program + "/*.reg;*.bin;*.txt");
  // The loaded flag alone changes the wording of the third options filter. Its pattern stays
  // *.txt, and filters[2] is the entry with filter index 3.
  state.slotData[kGameOptions].loaded = true;
  EXPECT_EQ(LoadDialogRequest(state, kGameOptions).filters[2].description,
            "Import ingame messages from text file (*.txt)");

  // After a load the dialog offers the file and filter chosen.
  QString file = Path("save.bin");
  WriteFile(file, ToBytes(PatternBlock(kSaveGameSize, 1)));
  state.currentSlot = kSaveGame2;
  // The slot's source decides between file and registry. With File the command opens the dialog,
  // so an answer has to be queued before it runs.
  state.memory[kSaveGame2].source = DataSource::File;
  port.QueueOpen(file, 2);
  RegistryTool tool;
  RunLoadCommand(state, port, hooks, tool);
  // The rest of the test depends on this load, because a failed one leaves the remembered name and
  // filter as they were.
  ASSERT_TRUE(state.SlotLoaded(kSaveGame2));
  // Drops the first dialog's record, so that FileRequests()[0] below is the request of the second
  // run.
  port.Clear();
  // Cancelling is enough here: what matters is the request the dialog was opened with, not its
  // answer.
  port.QueueCancelFile();
  RunLoadCommand(state, port, hooks, tool);
  ASSERT_EQ(port.FileRequests().size(), 1);
  EXPECT_EQ(port.FileRequests()[0].fileName, file);
  EXPECT_EQ(port.FileRequests()[0].filterIndex, 2);
}

// One row of the table below. The trailing defaults let a failure row stop after its block; a row
// that sets saveFilterAfter is treated as a load that succeeds.
struct FileCase {
  const char* what;
  int slot;
  QString name;             // in the scratch folder
  // Null and empty differ: QByteArray() leaves the file missing ("File not found!"), while
  // QByteArray("") creates a file of 0 bytes, which gives the wrong-size or the empty-file
  // message.
  QByteArray bytes;         // null: no such file
  int filter;
  // Used as written for rows that succeed. Failure rows run with both values, whatever stands
  // here.
  bool loadedBefore;
  std::vector<Message> messages;
  bool loadedAfter;
  std::vector<std::uint8_t> block;  // the slot's whole block afterwards; empty: unchanged
  // Zero can serve as the mark for failure because filter indexes start at 1.
  int saveFilterAfter = 0;          // 0: the slot's memories unchanged
  bool folder = false;              // the name is a folder
  bool pipe = false;                // the name is a named pipe
};

TEST_F(LoadSaveTest, FileLoadsRowByRow) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: one of its rows is a named pipe (mkfifo), a POSIX file";
#else
  const auto saveGame = PatternBlock(kSaveGameSize, 1);
  const auto options = PatternBlock(kOptionsSize, 2);
  // 16 + 8724 = 8740 bytes for the headered form. The filler is not zero, so a header copied into
  // the slot by mistake would show in the block comparison.
  const QByteArray header(16, '\xAB');
  // The older form lacks the bytes at 6604..6605 and 6628..6629, which the load fills with 1, 0, 0, 0.
  QByteArray older = header + ToBytes(std::span(saveGame).subspan(0, 6604)) +
                     ToBytes(std::span(saveGame).subspan(6606, 22)) + ToBytes(std::span(saveGame).subspan(6630));
  // The older file is 16 + 6604 + 22 + 2094 = 8736 bytes, two gaps of two bytes short of 8740.
  // Starting from the full pattern and changing just those four bytes also proves that the data
  // after each gap moves back to its proper offset.
  auto converted = saveGame;
  converted[6604] = 1;
  converted[6605] = 0;
  converted[6628] = 0;
  converted[6629] = 0;
  // The value name tells the two kinds apart: DataPSX holds a save game, DataPC the options. That
  // is how the text of one kind, loaded into a slot of the other, can be named in the error.
  const QByteArray regSave = QByteArray::fromStdString(WriteRegText(saveGame, kRetailKey.toStdString(), "DataPSX"));
  const QByteArray regOptions = QByteArray::fromStdString(WriteRegText(options, kRetailKey.toStdString(), "DataPC"));
  // Holds no registry value at all, so loading it for the options gives the notice first and then
  // the not-found error.
  const QByteArray textLines = ";Veltrane text lines file\r\nPlayer\r\nHandle\r\n";

  // "@FILE" stands for the file's name, which every message about a file names on its own line.
  const Message wrongSizeSave = Info("ERROR",
                                     "Wrong file size!\r\n(is 5888, should be 8724 or 8740 or 8736 bytes)\r\n@FILE\r\n"
                                     "This file holds Vt2 options data.");
  // A size of 0 matches neither kind of data, so the last line about what the file holds is
  // absent.
  const Message wrongSizeEmpty = Info("ERROR", "Wrong file size!\r\n(is 0, should be 8724 or 8740 or 8736 bytes)\r\n@FILE");
  const Message wrongSizeOptions =
      Info("ERROR", "Wrong file size!\r\n(is 8724, should be 5888)\r\n@FILE\r\nThis file holds Vt2 save game data.");
  const Message notFound = Info("ERROR", "File not found!\r\n@FILE");

  // Save games loaded through filters 3, 4 or 5 end with Save filter 3, while 1 and 2 carry over.
  // For the options, filters 3 and 4 keep their numbers, because their Save filter list is matched
  // differently from that of a save game.
  const FileCase cases[] = {
      // Accepted forms; the Save filter follows the load filter, "All files" for those without one.
      {"8724-byte .bin", kSaveGame1, "save.bin", ToBytes(saveGame), 4, false, {}, true, saveGame, 3},
      {"8740 bytes: header skipped", kSaveGame1, "headered.dat", header + ToBytes(saveGame), 2, false, {}, true, saveGame, 2},
      {"8736 bytes: older form converted", kSaveGame2, "older.bin", older, 4, true, {}, true, converted, 3},
      {"the cache file by its name", kSaveGame1, "Configuration Data", ToBytes(saveGame), 4, false, {}, true, saveGame, 3},
      {"the cache name in any case", kSaveGame2, "CONFIGURATION DATA", ToBytes(saveGame), 5, false, {}, true, saveGame, 3},
      {"filter 3 reads any name as binary", kSaveGame1, "cache.dat", ToBytes(saveGame), 3, false, {}, true, saveGame, 3},
      {".reg text", kSaveGame1, "save.reg", regSave, 1, true, {}, true, saveGame, 1},
      {"registry text under another name", kSaveGame2, "save.txt", regSave, 5, false, {}, true, saveGame, 3},
      {"options .bin", kGameOptions, "options.bin", ToBytes(options), 4, true, {}, true, options, 4},
      {"options .reg", kGameOptions, "options.reg", regOptions, 1, false, {}, true, options, 1},
      {"options value in a .txt", kGameOptions, "options.txt", regOptions, 3, false, {kUnderConstruction}, true, options, 3},
      {"a complete value without its last line end", kSaveGame1, "trimmed.reg", regSave.chopped(4), 1, false, {}, true,
       saveGame, 1},
      // Failures: each is run into a slot that held data and into an empty one; either way the
      // slot keeps its block and flag, and the window is not refreshed.
      {"text lines file, options loaded", kGameOptions, "lines.txt", textLines, 4, true,
       {kUnderConstruction, Info("ERROR", "Vt2 options data NOT Found!\r\n@FILE")}, true, {}},
      {"text lines file, options empty", kGameOptions, "lines2.txt", textLines, 3, false,
       {kUnderConstruction, Info("ERROR", "Vt2 options data NOT Found!\r\n@FILE")}, false, {}},
      {"5888 bytes for a save game", kSaveGame1, "options.bin", ToBytes(options), 4, true, {wrongSizeSave}, true, {}},
      {"empty .bin", kSaveGame1, "empty.bin", QByteArray(""), 4, true, {wrongSizeEmpty}, true, {}},
      {"8724 bytes for the options", kGameOptions, "save.bin", ToBytes(saveGame), 4, false, {wrongSizeOptions}, false, {}},
      {"missing .bin", kSaveGame1, "missing.bin", QByteArray(), 4, true, {notFound}, true, {}},
      {"missing .reg", kSaveGame2, "missing.reg", QByteArray(), 1, true, {notFound}, true, {}},
      {"empty text", kSaveGame1, "empty.reg", QByteArray(""), 1, true, {Info("ERROR", "Selected file is empty!\r\n@FILE")}, true, {}},
      {"no save game value", kSaveGame1, "options.reg", regOptions, 4, true,
       {Info("ERROR", "Vt2 save game data NOT Found!\r\n@FILE\r\nThis file holds Vt2 options data.")}, true, {}},
      {"name without data", kSaveGame1, "cut.reg", "\"DataPSX\"=hex:", 1, true,
       {Info("ERROR", "This is NOT valid Vt2 registry save game file!\r\n@FILE")}, true, {}},
      {"data too short", kSaveGame1, "short.reg", "\"DataPSX\"=hex:01,02,03\r\n\r\n", 1, true,
       {Info("ERROR", "End of data reached too soon!\r\n@FILE")}, true, {}},
      {"a .reg cut in the middle", kSaveGame2, "cut-middle.reg", regSave.left(regSave.size() / 2), 1, true,
       {Info("ERROR", "End of data reached too soon!\r\n@FILE")}, true, {}},
      {"options data too short", kGameOptions, "short-options.reg", regOptions.left(regOptions.size() - 20), 1, true,
       {Info("ERROR", "End of data reached too soon!\r\n@FILE")}, true, {}},
      {"a byte too large", kSaveGame2, "big.reg", "\"DataPSX\"=hex:01,100\r\n\r\n", 1, true,
       {Critical("ERROR", "ERROR no. 6\r\n@FILE")}, true, {}},
      {"an over-long item", kSaveGame2, "long.reg", "\"DataPSX\"=hex:01," + QByteArray(100000, '0') + "\r\n", 1, true,
       {Critical("ERROR", "ERROR no. 6\r\n@FILE")}, true, {}},
      {"a folder chosen as text", kSaveGame1, "folder.reg", QByteArray(), 1, true, {Critical("ERROR", "ERROR no. 75\r\n@FILE")},
       true, {}, 0, true},
      // Folders and pipes are refused alike by both readers.
      {"a folder chosen as binary", kSaveGame1, "folder.bin", QByteArray(), 4, true, {Critical("ERROR", "ERROR no. 75\r\n@FILE")},
       true, {}, 0, true},
      {"a named pipe chosen as binary", kSaveGame2, "pipe.bin", QByteArray(), 2, true,
       {Critical("ERROR", "ERROR no. 75\r\n@FILE")}, true, {}, 0, false, true},
      {"a named pipe chosen as text", kGameOptions, "pipe.reg", QByteArray(), 1, true,
       {Critical("ERROR", "ERROR no. 75\r\n@FILE")}, true, {}, 0, false, true},
  };

  for (const auto& row : cases) {
    // Success is read from saveFilterAfter, not from loadedAfter, since a failed load into a
    // loaded slot also leaves the flag set.
    bool succeeds = row.saveFilterAfter != 0;
    // A success row runs once with its own starting flag. A failure row runs twice, into a loaded
    // and into an empty slot.
    for (bool loadedBefore : succeeds ? std::vector<bool>{row.loadedBefore} : std::vector<bool>{true, false}) {
      FileCase c = row;
      c.loadedBefore = loadedBefore;
      // A failure must leave the flag as it was, so the table's loadedAfter is replaced by the
      // starting flag of this run.
      if (!succeeds) c.loadedAfter = loadedBefore;
      SCOPED_TRACE(std::string(c.what) + (loadedBefore ? ", slot loaded" : ", slot empty"));
      Reset();
      QString file = Path(c.name);
      // Reset keeps the files on disk and rows share names such as save.bin and options.bin, so a
      // leftover must go before this row's file is made or is expected to be missing.
      QFile::remove(file);
      // The pipe has no writer, so a reader that simply opened it would wait. The refusal
      // therefore has to come from checking the kind of file before opening it.
      if (c.folder)
        QDir(m_dir.path()).mkpath(c.name);
      else if (c.pipe)
        ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
      else if (!c.bytes.isNull())
        WriteFile(file, c.bytes);
      state.currentSlot = c.slot;
      state.memory[c.slot].source = DataSource::File;
      // The block is filled even when the slot counts as empty, so that a failed load that touched
      // the bytes shows in both runs.
      FillSlot(c.slot, 0x5A, c.loadedBefore);
      // Taken after the source is set and just before the command, to compare the four remembered
      // settings when the load fails.
      const SlotMemory memoryBefore = state.memory[c.slot];
      port.QueueOpen(file, c.filter);
      RegistryTool tool;

      RunLoadCommand(state, port, hooks, tool);

      QList<Message> expectedMessages;
      for (Message m : c.messages) {
        // Messages show the path with the system's separators, while the slot's memory keeps it as
        // the dialog returned it.
        m.text.replace("@FILE", QDir::toNativeSeparators(file));
        expectedMessages.append(m);
      }
      EXPECT_EQ(port.Messages(), expectedMessages);
      EXPECT_EQ(state.SlotLoaded(c.slot), c.loadedAfter);
      std::vector<std::uint8_t> expected = c.block;
      // A row without a block expects the 0x5A fill back over the slot's full size.
      if (expected.empty()) expected.assign(BlockSizeOf(c.slot), 0x5A);
      EXPECT_TRUE(ToVector(state.Block(c.slot)) == expected) << "block afterwards";
      EXPECT_EQ(port.busyWhileShown, 0) << "busy pointer off for every message";
      EXPECT_FALSE(port.BusyNow());
      // The port moves the current folder to "elsewhere" when its dialog opens, so this holds only
      // if the command goes back to the start folder itself.
      EXPECT_EQ(QDir::currentPath(), state.startDirectory);

      const SlotMemory& memory = state.memory[c.slot];
      // Taken from the same field as the loop's own test, so the choice of checks matches the
      // choice of runs.
      bool succeeded = c.saveFilterAfter != 0;
      if (succeeded) {
        EXPECT_EQ(memory.loadFileName, file);
        EXPECT_EQ(memory.loadFilterIndex, c.filter);
        EXPECT_EQ(memory.saveFileName, file);
        EXPECT_EQ(memory.saveFilterIndex, c.saveFilterAfter);
        // The view is refreshed while busy; the car check (save games only) and auto mix follow.
        std::vector<std::string> names{"SlotTabChanged"};
        // The options slot skips the car check, which leaves two hooks in place of three.
        if (c.slot != kGameOptions) names.push_back("CheckCarsAfterLoad");
        names.push_back("RunAutoMix");
        EXPECT_EQ(hooks.Names(), names);
        EXPECT_TRUE(hooks.calls[0].busy);
        for (std::size_t i = 1; i < hooks.calls.size(); ++i) EXPECT_FALSE(hooks.calls[i].busy) << hooks.calls[i];
      } else {
        EXPECT_EQ(memory.loadFileName, memoryBefore.loadFileName);
        EXPECT_EQ(memory.loadFilterIndex, memoryBefore.loadFilterIndex);
        EXPECT_EQ(memory.saveFileName, memoryBefore.saveFileName);
        EXPECT_EQ(memory.saveFilterIndex, memoryBefore.saveFilterIndex);
        // The window shows what it showed: nothing is refreshed.
        EXPECT_TRUE(hooks.calls.empty()) << hooks.calls.size();
      }
      if (c.folder)
        QDir(file).removeRecursively();
      else
        QFile::remove(file);
    }
  }
#endif
}

// Pins the order across port and hooks. The number in a HookCall is how many port events came
// before it: with dialog, busy on and busy off as events 1 to 3, a 2 means during the busy time
// and a 3 means after it.
TEST_F(LoadSaveTest, WholeConversationOfAFileLoad) {
  QString file = Path("save.bin");
  WriteFile(file, ToBytes(PatternBlock(kSaveGameSize, 3)));
  state.memory[kSaveGame2].loadFilterIndex = 2;
  // The source is not set here: in a fresh state this slot already asks for a file, whereas
  // kSaveGame1 and kGameOptions load from the registry in the tests further down.
  state.currentSlot = kSaveGame2;
  port.QueueOpen(file, 2);
  RegistryTool tool;
  RunLoadCommand(state, port, hooks, tool);
  ASSERT_EQ(port.events.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<OpenFileAsked>(port.events[0]));
  EXPECT_EQ(port.events[1], Event(BusyChange{true}));
  EXPECT_EQ(port.events[2], Event(BusyChange{false}));
  EXPECT_EQ(hooks.calls, (std::vector<HookCall>{{"SlotTabChanged", 2, true},
                                                {"CheckCarsAfterLoad", 3, false},
                                                {"RunAutoMix", 3, false}}));
}

TEST_F(LoadSaveTest, CancelledDialogChangesNothing) {
  for (int slot : {kSaveGame1, kGameOptions}) {
    Reset();
    state.currentSlot = slot;
    state.memory[slot].source = DataSource::File;
    FillSlot(slot, 0x33, true);
    port.QueueCancelFile();
    RegistryTool tool;
    RunLoadCommand(state, port, hooks, tool);
    // The one event is the dialog request itself.
    EXPECT_EQ(port.events.size(), 1u) << "only the dialog, no busy pointer";
    EXPECT_TRUE(state.SlotLoaded(slot));
    EXPECT_EQ(ToVector(state.Block(slot)), std::vector<std::uint8_t>(BlockSizeOf(slot), 0x33));
    EXPECT_TRUE(hooks.calls.empty());
    EXPECT_EQ(QDir::currentPath(), state.startDirectory) << "back in the start folder after the dialog";
  }
}

// A long read reports its progress before every piece it reads; Cancel there stops it with the
// slot as it was and no message, and the progress ends before any message a load gives.
TEST_F(LoadSaveTest, ALongReadCanBeCancelled) {
  // Registry text of 1.5 MB: other values first, the game's value last.
  const auto block = PatternBlock(kSaveGameSize, 7);
  // The header and key are written by hand, so that filler values can stand between them and the
  // game's value.
  QByteArray text = "REGEDIT4\r\n\r\n[" + kRetailKey.toLatin1() + "]\r\n";
  while (text.size() < 1500 * 1024) text += "\"Other\"=hex:" + QByteArray("00,").repeated(24) + "00\r\n";
  const std::string value = WriteRegText(block, kRetailKey.toStdString(), "DataPSX");
  // WriteRegText returns a whole file with its own header. Cutting from the value's name leaves
  // the value alone, which then belongs to the key opened above. Being last, it can be found only
  // by reading to the end.
  text += QByteArray::fromStdString(value.substr(value.find("\"DataPSX\"")));
  const QString file = Path("long.reg");
  WriteFile(file, text);

  struct Case {
    const char* what;
    // Counts from 1. With 3, two pieces are read and the third call stops the load; with 1,
    // nothing is read.
    int cancelAt;  // the progress call that answers Cancel; 0: none
    bool loaded;
  } cases[] = {{"cancelled at the third piece", 3, false}, {"cancelled before the first", 1, false}, {"read to its end", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    FillSlot(kSaveGame1, 0x44, true);
    state.currentSlot = kSaveGame1;
    port.cancelReadAt = c.cancelAt;
    // Calls the loader directly with the file and filter, so no dialog request is recorded and no
    // answer is needed.
    EXPECT_EQ(LoadChosenFile(state, port, hooks, file, kLoadFilterAllSupported), c.loaded);
    EXPECT_TRUE(port.Messages().isEmpty()) << "Cancel is the user's own choice: no message";
    // The end is reported once whether the read finishes or is cancelled.
    EXPECT_EQ(port.progressEnds.size(), 1u);
    EXPECT_FALSE(port.BusyNow());
    ASSERT_FALSE(port.readProgress.empty());
    EXPECT_EQ(port.readProgress[0].bytesRead, 0) << "asked before the first piece";
    for (std::size_t i = 0; i < port.readProgress.size(); ++i) {
      EXPECT_EQ(port.readProgress[i].fileName, file);
      EXPECT_EQ(port.readProgress[i].size, text.size());
      if (i > 0) {
        // Strictly rising counts mean that a piece was really read between two calls.
        EXPECT_GT(port.readProgress[i].bytesRead, port.readProgress[i - 1].bytesRead);
      }
    }
    if (c.cancelAt > 0) {
      // The cancelling call is itself recorded, so the count equals cancelAt, and a further read
      // would have added one more.
      EXPECT_EQ(port.readProgress.size(), static_cast<std::size_t>(c.cancelAt)) << "no read after Cancel";
      EXPECT_EQ(ToVector(state.Block(kSaveGame1)), std::vector<std::uint8_t>(kSaveGameSize, 0x44)) << "the slot as it was";
      EXPECT_TRUE(state.SlotLoaded(kSaveGame1));
      EXPECT_TRUE(hooks.calls.empty());
      // Reset left the name empty, so a cancelled load that stored it would show here.
      EXPECT_TRUE(state.memory[kSaveGame1].loadFileName.isEmpty()) << "the file is not the slot's file";
    } else {
      // Six calls or more for about 1.5 MB means pieces of roughly 260 KB or less on average. The
      // case that cancels at the third piece needs at least three of them.
      EXPECT_GT(port.readProgress.size(), 5u) << "one call per piece";
      EXPECT_TRUE(ToVector(state.Block(kSaveGame1)) == block);
    }
  }

  // A load that fails: its message comes after the progress ended.
  Reset();
  state.currentSlot = kSaveGame1;
  // Large enough to show progress, but without a registry value, so the read completes and the
  // search then fails with one message.
  WriteFile(Path("junk.reg"), QByteArray(600 * 1024, 'x'));
  EXPECT_FALSE(LoadChosenFile(state, port, hooks, Path("junk.reg"), kLoadFilterAllSupported));
  ASSERT_EQ(port.Messages().size(), 1);
  ASSERT_EQ(port.progressEnds.size(), 1u);
  // progressEnds holds positions in port.events, so minus one gives the last event recorded before
  // the progress ended.
  EXPECT_FALSE(std::holds_alternative<Message>(port.events[port.progressEnds[0] - 1])) << "no message before the end";
}

TEST_F(LoadSaveTest, MixedSlotRunsTheMixInstead) {
  state.currentSlot = kMixedSaveGame;
  // The source is set to File to show that the mixed slot is recognised first: even so, no dialog
  // opens.
  state.memory[kMixedSaveGame].source = DataSource::File;
  RegistryTool tool;
  RunLoadCommand(state, port, hooks, tool);
  EXPECT_EQ(port.events, (std::vector<Event>{BusyChange{true}, BusyChange{false}})) << "no dialog, no message";
  // Both hooks come after one event, busy on, and before busy off, so the mix and the refresh
  // share one busy period.
  EXPECT_EQ(hooks.calls, (std::vector<HookCall>{{"MixOnMixedSlot", 1, true}, {"SlotTabChanged", 1, true}}));
}

TEST_F(LoadSaveTest, OlderFormRunsTheRecordsReplacementOnTheConvertedBlock) {
  const auto saveGame = PatternBlock(kSaveGameSize, 4);
  // 16 + 8720 = 8736 bytes, the size that marks the older form. The offsets inside do not matter
  // here, as the whole block is not compared afterwards.
  QByteArray older = QByteArray(16, '\0') + ToBytes(std::span(saveGame).subspan(0, 8720));
  QString file = Path("older.bin");
  WriteFile(file, older);
  int calls = 0;
  // The replacer gets a writable view of the full block, so what it changes must end up in the
  // slot, as the check of byte 1112 shows. Its return value comes back as oldDefaultsReplaced.
  OldDefaultsReplacer replacer = [&](std::span<std::uint8_t> block) {
    ++calls;
    EXPECT_EQ(block.size(), kSaveGameSize);
    // Offset 6604 is the first byte the conversion fills in, so a 1 there shows the gaps were
    // closed before this call.
    EXPECT_EQ(block[6604], 1) << "runs after the conversion";
    block[1112] = 0x77;  // as if an old default name had been replaced
    return true;
  };
  LoadOutcome outcome = LoadFileIntoSlot(state, kSaveGame1, file, 4, replacer);
  EXPECT_EQ(outcome.status, LoadStatus::Loaded);
  EXPECT_EQ(outcome.form, BlockFileForm::OldSaveGame);
  EXPECT_TRUE(outcome.oldDefaultsReplaced);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(state.Block(kSaveGame1)[1112], 0x77);

  // The other forms never run it.
  for (const QByteArray& bytes : {ToBytes(saveGame), QByteArray(16, '\0') + ToBytes(saveGame)}) {
    // The sizes are 8724 and 8740. The same path is reused, as WriteFile truncates the file first.
    WriteFile(file, bytes);
    LoadFileIntoSlot(state, kSaveGame1, file, 4, replacer);
  }
  // Still the one call from the older form, although both loads were given the replacer.
  EXPECT_EQ(calls, 1);
}

// ---- Registry loads, through the stand-in wine.

class RegistryLoadTest : public LoadSaveTest {
 protected:
  void SetUp() override { VT2_GTEST_SKIP_ON_WINDOWS("the stand-in wine is a shell script; Windows runs reg.exe, which test_save_windows_registry checks"); }
  // Puts a value into the fake registry through the tool's own import.
  void Seed(const QString& key, const std::string& valueText) {
    QString file = Path("seed.reg");
    WriteFile(file, QByteArray::fromStdString("REGEDIT4\r\n\r\n[" + key.toStdString() + "]\r\n" + valueText + "\r\n"));
    ASSERT_EQ(RegistryTool().ImportFile(file).exitCode, 0);
  }
  void SeedBlock(int slot, const std::vector<std::uint8_t>& block) {
    std::string text = WriteRegText(block, kRetailKey.toStdString(), ValueNameFor(slot == kGameOptions));
    // The first quote in the text opens the value's name, so the cut removes the header and key
    // line, which Seed writes itself.
    Seed(kRetailKey, text.substr(text.find('"')));
  }
};

TEST_F(RegistryLoadTest, LoadsTheValueAndLeavesNoTemporaryFile) {
  const auto saveGame = PatternBlock(kSaveGameSize, 5);
  const auto options = PatternBlock(kOptionsSize, 6);
  // Both values go under the same key and outlast Reset, which keeps the files. Each load below
  // must therefore pick its own value out of an export that holds both.
  SeedBlock(kSaveGame1, saveGame);
  SeedBlock(kGameOptions, options);
  for (int slot : {kSaveGame1, kGameOptions}) {
    Reset();
    state.currentSlot = slot;
    // Set to something other than the expected result, so that the return to an empty name and
    // filter 2 is visible.
    state.memory[slot].saveFileName = "old.bin";
    state.memory[slot].saveFilterIndex = 1;
    RegistryTool tool;
    RunLoadCommand(state, port, hooks, tool);
    EXPECT_TRUE(port.Messages().empty()) << slot;
    EXPECT_TRUE(state.SlotLoaded(slot)) << slot;
    EXPECT_EQ(ToVector(state.Block(slot)), slot == kGameOptions ? options : saveGame) << slot;
    EXPECT_FALSE(QFile::exists(state.tempFilePath)) << slot;
    EXPECT_EQ(state.memory[slot].saveFileName, "") << "the Save dialog proposes the program's folder again";
    EXPECT_EQ(state.memory[slot].saveFilterIndex, 2);
    // The slot is empty after Reset, so nothing is asked and the busy pair is the whole
    // conversation.
    EXPECT_EQ(port.events, (std::vector<Event>{BusyChange{true}, BusyChange{false}}));
    EXPECT_EQ(hooks.Names(), slot == kGameOptions
                                 ? (std::vector<std::string>{"SlotTabChanged", "RunAutoMix"})
                                 : (std::vector<std::string>{"SlotTabChanged", "CheckCarsAfterLoad", "RunAutoMix"}));
  }
  QString tempTool = RegistryTool::ToolPath(state.tempFilePath);
  // The first two logged calls are the imports made by SeedBlock. Each load then exports the whole
  // key once, from the 32-bit view of the registry, with /y to overwrite without asking.
  EXPECT_EQ(wine.Calls().mid(2), (QStringList{"reg|export|" + kRetailKey + "|" + tempTool + "|/reg:32|/y",
                                              "reg|export|" + kRetailKey + "|" + tempTool + "|/reg:32|/y"}));
}

TEST_F(RegistryLoadTest, OverLoadedDataAsksFirst) {
  const Message question{"WARNING: Data loss",
                         "Are you sure?\r\nYou want to load \"save game data\" from registry,\r\nover currently loaded?",
                         MsgIcon::Question, MsgButtons::OkCancel, MsgAnswer::Ok};
  const auto saveGame = PatternBlock(kSaveGameSize, 7);
  SeedBlock(kSaveGame1, saveGame);
  for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Ok}) {
    Reset();
    // The loaded flag is what brings up the question; the load of an empty slot goes straight on.
    FillSlot(kSaveGame1, 0x44, true);
    port.QueueAnswer(answer);
    // The log already holds the seeding import and grows from pass to pass, so the check compares
    // with this count and not with zero.
    int callsBefore = static_cast<int>(wine.Calls().size());
    RegistryTool tool;
    RunLoadCommand(state, port, hooks, tool);
    EXPECT_EQ(port.Messages(), QList<Message>{question});
    EXPECT_TRUE(state.SlotLoaded(kSaveGame1));
    if (answer == MsgAnswer::Cancel) {
      EXPECT_EQ(ToVector(state.Block(kSaveGame1)), std::vector<std::uint8_t>(kSaveGameSize, 0x44));
      EXPECT_EQ(wine.Calls().size(), callsBefore) << "nothing exported";
      EXPECT_TRUE(hooks.calls.empty());
      // The single event is the question itself.
      EXPECT_EQ(port.events.size(), 1u) << "no busy pointer before the question";
    } else {
      EXPECT_EQ(ToVector(state.Block(kSaveGame1)), saveGame);
      EXPECT_EQ(port.busyWhileShown, 0);
    }
  }
}

TEST_F(RegistryLoadTest, Failures) {
  struct Case {
    const char* what;
    QString edition;
    QString key;
    std::string seeded;  // value lines in the fake registry under `key`; empty: the key is missing
    bool tempIsFolder;
    bool noWine;
    // Left blank for the temporary file row, because its text contains the scratch path, known
    // only once the test runs.
    Message message;
  } cases[] = {
      {"no key, demo edition", "demo", "HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane Demo\\BootSys", "", false, false,
       Info("ERROR", "You don't have Veltrane save game data in registry!\r\n(for Vt2 demo version)")},
      {"key without the value", "retail", kRetailKey, "\"DataPC\"=hex:01", false, false,
       Info("ERROR", "Vt2 save game data NOT Found!")},
      {"value cut short", "retail", kRetailKey, "\"DataPSX\"=hex:01,02", false, false,
       Info("ERROR", "End of data reached too soon!")},
      {"a byte too large", "retail", kRetailKey, "\"DataPSX\"=hex:01,100", false, false,
       Critical("ERROR", "ERROR no. 6")},
      {"temporary file cannot be removed", "retail", kRetailKey, "", true, false, Message{}},
      {"no registry tool", "retail", kRetailKey, "", false, true,
       Critical("ERROR", "Registry tool could not be run!\r\n(wine)")},
  };
  for (const auto& c : cases) {
    for (bool loadedBefore : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (loadedBefore ? ", slot loaded" : ", slot empty"));
      Reset();
      QDir(Path("registry/keys")).removeRecursively();
      state.gameEdition = c.edition;
      state.registryKey = c.key;
      // Has to come before the PATH is changed below, as seeding runs the tool as well.
      if (!c.seeded.empty()) Seed(c.key, c.seeded);
      QDir(Path("temp")).rmdir("Vt2SMtmp.tmp");
      // A folder with something inside cannot be deleted like a file or an empty folder, which
      // forces the clean-up before the export to fail.
      if (c.tempIsFolder) QDir(Path("temp")).mkpath("Vt2SMtmp.tmp/inside");
      Message expected = c.message;
      if (c.tempIsFolder) expected = Critical("ERROR", "Temporary file ERROR no. 75\r\n(" + state.tempFilePath + ")");
      FillSlot(kSaveGame1, 0x22, loadedBefore);
      if (loadedBefore) port.QueueAnswer(MsgAnswer::Ok);  // the data-loss question
      std::optional<ScopedEnv> noPath;
      if (c.noWine) noPath.emplace("PATH", Path("program").toLocal8Bit());
      int callsBefore = static_cast<int>(wine.Calls().size());

      RegistryTool tool;
      RunLoadCommand(state, port, hooks, tool);

      // Outside Windows the not-found messages name the Wine prefix searched.
      if (c.seeded.empty() || c.seeded.find("DataPSX") == std::string::npos)
        if (!c.tempIsFolder && !c.noWine) expected.text += "\r\n(searched in the Wine prefix " + wine.Prefix() + ")";
      QList<Message> messages = port.Messages();
      // A loaded slot gives the data-loss question and then the error, an empty one just the
      // error. The ASSERT also protects the back() call that follows.
      ASSERT_EQ(messages.size(), loadedBefore ? 2 : 1);
      EXPECT_EQ(messages.back(), expected);
      EXPECT_EQ(state.SlotLoaded(kSaveGame1), loadedBefore);
      EXPECT_EQ(ToVector(state.Block(kSaveGame1)), std::vector<std::uint8_t>(kSaveGameSize, 0x22));
      EXPECT_EQ(port.busyWhileShown, 0);
      if (c.tempIsFolder || c.noWine) {
        EXPECT_EQ(wine.Calls().size(), callsBefore) << "nothing exported";
      }
      // In the folder row the path still exists, since it could not be removed, so the check is
      // left out there.
      if (!c.tempIsFolder) {
        EXPECT_FALSE(QFileInfo::exists(state.tempFilePath));
      }
      EXPECT_TRUE(hooks.calls.empty()) << "the window shows what it showed";
      // The rmdir at the start of a pass removes just an empty folder, so the filled one must be
      // taken away here or the next case would fail on it too.
      QDir(Path("temp/Vt2SMtmp.tmp")).removeRecursively();
    }
  }
}

}  // namespace
}  // namespace vt2::test
