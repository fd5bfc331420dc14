// Files named on the command line: which arguments are files, what kind each file is, and which
// slot each goes into, with Load's own messages and hooks.
#include <QFileInfo>

#include <QElapsedTimer>

#include "app/CommandLine.h"
#include "app/DialogFolders.h"
#include "app/FileArguments.h"
#include "storage/RegText.h"
#include "test_load_support.h"

namespace vt2::test {
namespace {

QByteArray RegText(std::span<const std::uint8_t> block, std::string_view valueName) {
  return QByteArray::fromStdString(WriteRegText(block, kRetailKey.toStdString(), valueName));
}

// The same text in UTF-16LE with its byte-order mark, as the registry tool exports it.
QByteArray Utf16(const QByteArray& text) {
  const QString wide = QString::fromLatin1(text);
  return QByteArray("\xFF\xFE", 2) +
         QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * qsizetype(sizeof(char16_t)));
}

class FileArgumentsTest : public LoadSaveTest {
 protected:
  // The files of every kind, in the scratch folder.
  void SetUp() override {
    save1 = PatternBlock(kSaveGameSize, 1);
    save2 = PatternBlock(kSaveGameSize, 2);
    options = PatternBlock(kOptionsSize, 3);
    WriteFile(Path("anna.bin"), ToBytes(save1));
    WriteFile(Path("bob.reg"), RegText(save2, kSaveGameValueName));
    WriteFile(Path("options.bin"), ToBytes(options));
    WriteFile(Path("short.bin"), QByteArray(100, 'x'));
  }
  // Opens the files as the window does at start-up: each slot is shown with the file source.
  void Open(const QStringList& files, bool keepLoadedSlots = false) {
    OpenFileArguments(
        state, port, hooks, files,
        [this](int slot) {
          state.currentSlot = slot;
          state.memory[slot].source = DataSource::File;
          selected.push_back(slot);
        },
        keepLoadedSlots);
  }
  std::vector<std::uint8_t> Block(int slot) const { return ToVector(state.Block(slot)); }

  std::vector<std::uint8_t> save1, save2, options;
  std::vector<int> selected;
};

TEST_F(FileArgumentsTest, ArgumentsThatNameFilesAreCollectedAsFullPaths) {
  QDir(Path("")).mkpath("with space");
  QDir(Path("")).mkpath("a folder");
  WriteFile(Path("with space/anna 2.bin"), ToBytes(save1));
  QDir::setCurrent(m_dir.path());  // relative names are looked up in the start folder
  struct Case {
    const char* what;
    QString text;
    QStringList files;
  } cases[] = {
      {"a name in the current folder", "anna.bin", {Path("anna.bin")}},
      {"a full path (beginning with /)", Path("bob.reg"), {Path("bob.reg")}},
      {"a quoted path with blanks is one argument", "\"" + Path("with space/anna 2.bin") + "\" /demo",
       {Path("with space/anna 2.bin")}},
      {"in the order given, options between them",
       "bob.reg /-automix anna.bin /c2:255 options.bin",
       {Path("bob.reg"), Path("anna.bin"), Path("options.bin")}},
      {"a missing file, a folder and unknown options are passed over",
       "missing.bin \"a folder\" /readonly /lf:anna.bin " + Path("gone.reg"), {}},
      {"unquoted blanks split the path: neither half is a file", Path("with space/anna 2.bin"), {}},
  };
  for (const Case& c : cases) {
    AppState parsed;
    ParseCommandLine(parsed, c.text);
    EXPECT_EQ(parsed.commandLine.files, c.files) << c.what;
  }
  AppState parsed;
  ParseCommandLine(parsed, "/demo anna.bin /-automix");
  EXPECT_EQ(parsed.gameEdition, kEditionDemo) << "options around files still work";
  EXPECT_FALSE(parsed.commandLine.autoMix);

  // The desktop hands each file over as its own argument: joined and split again, it stays whole.
  const QString spaced = Path("with space/anna 2.bin");
  EXPECT_EQ(SplitCommandLine(JoinArguments({"vt2-save-mixer", spaced, Path("bob.reg")})),
            (QStringList{spaced, Path("bob.reg")}));
}

TEST_F(FileArgumentsTest, AFileIsTheKindItHolds) {
  const QByteArray header(16, '\0');
  WriteFile(Path("older.dat"), header + ToBytes(save1));  // 8740 bytes: the header form
  WriteFile(Path("options.reg"), RegText(options, kOptionsValueName));
  WriteFile(Path("options-wide.reg"), Utf16(RegText(options, kOptionsValueName)));
  WriteFile(Path("options-named.bin"), RegText(options, kOptionsValueName));
  WriteFile(Path("options-cut.reg"), RegText(options, kOptionsValueName).left(300));
  WriteFile(Path("key.reg"), RegText(options, kOptionsValueName) + RegText(save1, kSaveGameValueName));
  WriteFile(Path("texts.txt"), "Player one\r\nPlayer two\r\n");
  struct Case {
    const char* name;
    DataFileKind kind;
  } cases[] = {
      {"anna.bin", DataFileKind::SaveGame},           // the block
      {"older.dat", DataFileKind::SaveGame},          // a header and the block, whatever the name
      {"bob.reg", DataFileKind::SaveGame},            // registry text with the save game value
      {"options.bin", DataFileKind::Options},         // the options block's size
      {"options.reg", DataFileKind::Options},         // registry text with the options value
      {"options-wide.reg", DataFileKind::Options},    // ... in UTF-16
      {"options-named.bin", DataFileKind::Options},   // the content decides, not the name
      {"options-cut.reg", DataFileKind::Options},     // a broken options value: Load on Game Options says why
      {"key.reg", DataFileKind::SaveGame},            // the game's whole key: the save game
      {"texts.txt", DataFileKind::SaveGame},          // neither: Load on a save game slot says so
      {"short.bin", DataFileKind::SaveGame},
      {"missing.bin", DataFileKind::SaveGame},
  };
  for (const Case& c : cases) EXPECT_EQ(KindOfDataFile(Path(c.name)), c.kind) << c.name;
}

TEST_F(FileArgumentsTest, EachKindGoesIntoItsSlotAsLoadLoadsIt) {
  // A load's message about a file names the file on a line of its own.
  auto AboutFile = [](const QString& file, Message message) {
    message.text += "\r\n" + file;
    return message;
  };
  struct Case {
    const char* what;
    QStringList files;
    std::vector<int> selected;                    // the slots shown, in order
    std::array<bool, kSlotCount> loaded;          // afterwards
    QList<Message> messages;
    std::vector<std::string> hooks;
  } cases[] = {
      {"one save game: Save Game 1, its car check and the automatic mix's turn",
       {Path("anna.bin")}, {kSaveGame1}, {true, false, false, false}, {},
       {"SlotTabChanged", "CheckCarsAfterLoad", "RunAutoMix"}},
      {"two save games: 1 and 2, the automatic mix after each",
       {Path("anna.bin"), Path("bob.reg")}, {kSaveGame1, kSaveGame2}, {true, true, false, false}, {},
       {"SlotTabChanged", "CheckCarsAfterLoad", "RunAutoMix", "SlotTabChanged", "CheckCarsAfterLoad", "RunAutoMix"}},
      {"an options file: Game Options, no car check",
       {Path("options.bin")}, {kGameOptions}, {false, false, false, true}, {}, {"SlotTabChanged", "RunAutoMix"}},
      {"options between save games do not take a save game's place",
       {Path("anna.bin"), Path("options.bin"), Path("bob.reg")}, {kSaveGame1, kGameOptions, kSaveGame2},
       {true, true, false, true}, {},
       {"SlotTabChanged", "CheckCarsAfterLoad", "RunAutoMix", "SlotTabChanged", "RunAutoMix", "SlotTabChanged",
        "CheckCarsAfterLoad", "RunAutoMix"}},
      {"a file that cannot be loaded is listed with why, in one message at the end, and leaves its slot to the next",
       {Path("short.bin"), Path("bob.reg")}, {kSaveGame1, kSaveGame1}, {true, false, false, false},
       {Info("WARNING", "1 of 2 files not opened:\r\n" + Path("short.bin") + " - Wrong file size!")},
       {"SlotTabChanged", "CheckCarsAfterLoad", "RunAutoMix"}},
      {"a third save game is not opened",
       {Path("anna.bin"), Path("bob.reg"), Path("short.bin")}, {kSaveGame1, kSaveGame2}, {true, true, false, false},
       {Info("WARNING", "1 of 3 files not opened:\r\n" + Path("short.bin") + " - Save Game 1 and 2 already hold files")},
       {"SlotTabChanged", "CheckCarsAfterLoad", "RunAutoMix", "SlotTabChanged", "CheckCarsAfterLoad", "RunAutoMix"}},
      {"a second options file is not opened",
       {Path("options.bin"), Path("options.bin")}, {kGameOptions}, {false, false, false, true},
       {Info("WARNING", "1 of 2 files not opened:\r\n" + Path("options.bin") + " - Game Options already holds a file")},
       {"SlotTabChanged", "RunAutoMix"}},
      {"a file gone since the command line was read: Load's message",
       {Path("gone.bin")}, {kSaveGame1}, {false, false, false, false}, {AboutFile(Path("gone.bin"), Info("ERROR", "File not found!"))}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    selected.clear();
    Open(c.files);
    EXPECT_EQ(selected, c.selected);
    for (int slot = 0; slot < kSlotCount; ++slot) EXPECT_EQ(state.SlotLoaded(slot), c.loaded[slot]) << "slot " << slot;
    EXPECT_EQ(port.Messages(), c.messages);
    EXPECT_EQ(hooks.Names(), c.hooks);
    EXPECT_EQ(port.busyWhileShown, 0);
    EXPECT_FALSE(port.BusyNow());
  }
}

// Hundreds of files named at once (a whole folder selected in the file manager): one message for
// all that were not opened, never a box for each.
TEST_F(FileArgumentsTest, ManyFilesGiveOneMessage) {
  QStringList files{Path("anna.bin"), Path("bob.reg")};
  for (int i = 0; i < 298; ++i) files.append(Path(i % 2 ? "short.bin" : "gone.bin"));
  Open(files);
  ASSERT_EQ(port.Messages().size(), 1);
  const Message message = port.Messages()[0];
  EXPECT_EQ(message.title, "WARNING");
  QStringList lines = message.text.split("\r\n");
  ASSERT_EQ(lines.size(), 22) << message.text.toStdString();
  EXPECT_EQ(lines[0], "298 of 300 files not opened:");
  EXPECT_EQ(lines[1], Path("gone.bin") + " - Save Game 1 and 2 already hold files");
  EXPECT_EQ(lines[21], "... and 278 more");
  EXPECT_TRUE(state.SlotLoaded(kSaveGame1) && state.SlotLoaded(kSaveGame2));

  // Why each was not opened, when the slot was free.
  Reset();
  Open({Path("gone.bin"), Path("short.bin"), Path("anna.bin")});
  EXPECT_EQ(port.Messages(), QList<Message>{Info("WARNING", "2 of 3 files not opened:\r\n" + Path("gone.bin") +
                                                               " - File not found!\r\n" + Path("short.bin") +
                                                               " - Wrong file size!")});
}

// A file no reader takes by its size (a 4 GB disk image) is refused at once, never read through.
TEST_F(FileArgumentsTest, AHugeFileIsRefusedByItsSizeAtOnce) {
  {
    QFile huge(Path("huge.bin"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(4LL * 1024 * 1024 * 1024));  // sparse: no disk space taken
  }
  QElapsedTimer timer;
  timer.start();
  Open({Path("huge.bin")});
  EXPECT_LT(timer.elapsed(), 3000) << "refused without reading 4 GB";
  EXPECT_EQ(port.Messages(),
            QList<Message>{Info("ERROR", "This file is too big!\r\n(size is 4294967296)\r\n" + Path("huge.bin"))});
  EXPECT_FALSE(state.SlotLoaded(kSaveGame1));
}

TEST_F(FileArgumentsTest, LoadedFilesAreTheSlotsFilesAfterwards) {
  Open({Path("bob.reg"), Path("anna.bin"), Path("options.bin")});
  EXPECT_EQ(Block(kSaveGame1), save2);
  EXPECT_EQ(Block(kSaveGame2), save1);
  EXPECT_EQ(Block(kGameOptions), options);
  // As after Load with "All supported": the dialogs offer the file, the Save dialog "All files".
  EXPECT_EQ(state.memory[kSaveGame1].loadFileName, Path("bob.reg"));
  EXPECT_EQ(state.memory[kSaveGame1].loadFilterIndex, kLoadFilterAllSupported);
  EXPECT_EQ(state.memory[kSaveGame2].saveFileName, Path("anna.bin"));
  EXPECT_EQ(state.memory[kSaveGame2].saveFilterIndex, 3);
  EXPECT_EQ(state.memory[kGameOptions].saveFilterIndex, 4);
  EXPECT_EQ(ProposedFolder(state), m_dir.path());
}

// An options file named ".txt" is what Load would take for a text lines file: the same notice first.
TEST_F(FileArgumentsTest, AnOptionsFileNamedTxtGetsLoadsNotice) {
  WriteFile(Path("options.txt"), RegText(options, kOptionsValueName));
  Open({Path("options.txt")});
  EXPECT_EQ(port.Messages(), QList<Message>{Info("UNDER CONSTRUCTION", "Text import not available this way yet")});
  EXPECT_EQ(Block(kGameOptions), options);
}

// Files handed over by a second start to the window that runs: what the user has loaded stays.
TEST_F(FileArgumentsTest, HandedFilesTakeOnlyFreeSlots) {
  Open({Path("anna.bin")});
  ASSERT_EQ(Block(kSaveGame1), save1);
  selected.clear();
  port.Clear();
  Open({Path("bob.reg"), Path("options.bin"), Path("anna.bin")}, true);
  EXPECT_EQ(selected, (std::vector<int>{kSaveGame2, kGameOptions}));
  EXPECT_EQ(Block(kSaveGame1), save1) << "Save Game 1 keeps its file";
  EXPECT_EQ(Block(kSaveGame2), save2);
  EXPECT_EQ(Block(kGameOptions), options);
  EXPECT_EQ(port.Messages(),
            QList<Message>{Info("WARNING", "1 of 3 files not opened:\r\n" + Path("anna.bin") +
                                               " - Save Game 1 and 2 already hold files")});
}

}  // namespace
}  // namespace vt2::test
