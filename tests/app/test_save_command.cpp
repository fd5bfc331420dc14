// The Save command: its Save dialog (also as each kind of load leaves it), every form written,
// every refused or failed save (the old file survives), and registry saves with their questions.
#include <algorithm>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "../support/FileSizeLimit.h"
#include "app/DoneReports.h"
#include "app/SaveCommand.h"
#include "app/Version.h"
#include "records/RecordEntry.h"
#include "records/SaveGameLayout.h"
#include "storage/FileIo.h"
#include "storage/RegText.h"
#include "test_load_support.h"
#include "texts/TextLinesFile.h"

namespace vt2::test {
namespace {

// The text is built under the retail key whatever the slot, so it fits only saves made for that
// edition.
QByteArray RegTextOf(std::span<const std::uint8_t> block, std::string_view valueName) {
  return QByteArray::fromStdString(WriteRegText(block, kRetailKey.toStdString(), valueName));
}

TEST_F(LoadSaveTest, SaveDialogAsTheSlotRemembersIt) {
  FileDialogRequest saveGame = SaveDialogRequest(state, kMixedSaveGame);
  EXPECT_EQ(saveGame.title, "SAVE Veltrane \"save game data\" to file");
  EXPECT_EQ(saveGame.filters, (QList<FileFilter>{{"Registry files (*.reg)", "*.reg"},
                                                 {"Binary files (*.bin)", "*.bin"},
                                                 {"All files (*.*)", "*.*"}}));
  // Filter indexes count from 1, so 2 is the binary filter, and the suggested name carries the
  // matching pattern.
  EXPECT_EQ(saveGame.filterIndex, 2);
  EXPECT_EQ(saveGame.fileName, state.programDirectory + "/*.bin");

  FileDialogRequest options = SaveDialogRequest(state, kGameOptions);
  EXPECT_EQ(options.title, "SAVE Veltrane \"options data\" to file");
  // The text export is third in the options list and moves "All files" to 4, while a save game has
  // "All files" at 3. The same index therefore means different things for different slots.
  EXPECT_EQ(options.filters, (QList<FileFilter>{{"Registry files (*.reg)", "*.reg"},
                                                {"Binary files (*.bin)", "*.bin"},
                                                {"Export ingame messages to text file (*.txt)", "*.txt"},
                                                {"All files (*.*)", "*.*"}}));
  EXPECT_EQ(options.fileName, state.programDirectory + "/*.bin");
}

TEST_F(LoadSaveTest, SaveDialogAfterEachKindOfLoad) {
  const auto saveGame = PatternBlock(kSaveGameSize, 1);
  WriteFile(Path("save.bin"), ToBytes(saveGame));
  WriteFile(Path("save.reg"), RegTextOf(saveGame, "DataPSX"));
  WriteFile(Path("Configuration Data"), ToBytes(saveGame));
  WriteFile(Path("options.txt"), RegTextOf(PatternBlock(kOptionsSize, 2), "DataPC"));
  // The load and save dialogs number their filters differently. For instance, save.reg loaded into
  // Save Game 2 with load filter 4 is offered for saving with filter 3, "All files"; loaded into
  // Save Game 1 with filter 1 it keeps filter 1.
  struct Case {
    int slot;
    QString name;
    int loadFilter;
    int saveFilter;
  } cases[] = {
      {kSaveGame1, "save.bin", 2, 2},           {kSaveGame1, "save.reg", 1, 1},
      {kSaveGame2, "save.reg", 4, 3},           {kSaveGame2, "save.bin", 5, 3},
      {kSaveGame1, "Configuration Data", 3, 3}, {kGameOptions, "options.txt", 3, 3},
      {kGameOptions, "options.txt", 4, 4},
  };
  for (const auto& c : cases) {
    Reset();
    ASSERT_TRUE(LoadFileIntoSlot(state, c.slot, Path(c.name), c.loadFilter).Succeeded()) << c.name.toStdString();
    FileDialogRequest request = SaveDialogRequest(state, c.slot);
    EXPECT_EQ(request.fileName, Path(c.name)) << c.name.toStdString() << " filter " << c.loadFilter;
    EXPECT_EQ(request.filterIndex, c.saveFilter) << c.name.toStdString() << " filter " << c.loadFilter;
  }

  // The cache file's settings ("All files") still write the raw block, as the name selects it.
  Reset();
  ASSERT_TRUE(LoadFileIntoSlot(state, kSaveGame1, Path("Configuration Data"), 4).Succeeded());
  // One changed byte makes the block differ from the file it was loaded from; without it a save
  // that wrote nothing would pass the comparison below.
  state.Block(kSaveGame1)[0] ^= 0xFF;
  state.memory[kSaveGame1].source = DataSource::File;
  // The request is handed back unchanged, as when the user accepts the dialog as it opens, so its
  // name and filter alone must select the raw block.
  FileDialogRequest request = SaveDialogRequest(state, kSaveGame1);
  port.QueueSave(request.fileName, request.filterIndex);
  RegistryTool tool;
  RunSaveCommand(state, port, tool);
  EXPECT_EQ(ReadAll(Path("Configuration Data")), ToBytes(state.Block(kSaveGame1)));
}

// One row holds what the user picks, slot, name and filter, and the form that choice must lead to.
struct SaveCase {
  const char* what;
  int slot;
  QString name;
  int filter;
  SaveForm form;
};

TEST_F(LoadSaveTest, FileSavesRowByRow) {
  // The rows pin down how the form is chosen. The binary filter wins over the name, as a.dat
  // shows; with "All files" the name decides, and the cache name counts in any letter case. What
  // fits no other rule becomes registry text, such as a.txt on a save game. For the options the
  // cache name has no special meaning, and filter 3 gives text lines even without an extension.
  const SaveCase cases[] = {
      {"save game .bin", kSaveGame1, "a.bin", 4, SaveForm::Binary},
      {"binary filter, any name", kSaveGame2, "a.dat", 2, SaveForm::Binary},
      {"the cache name", kSaveGame1, "configuration data", 3, SaveForm::Binary},
      {"save game .reg", kSaveGame1, "a.reg", 1, SaveForm::RegText},
      {"All files and .txt on a save game", kSaveGame1, "a.txt", 3, SaveForm::RegText},
      {"Mixed slot .reg", kMixedSaveGame, "mixed.reg", 1, SaveForm::RegText},
      {"options, filter 3 without extension", kGameOptions, "lines", 3, SaveForm::TextLines},
      {"options .txt with All files", kGameOptions, "lines.txt", 4, SaveForm::TextLines},
      {"options .bin", kGameOptions, "options.bin", 4, SaveForm::Binary},
      {"options .reg", kGameOptions, "options.reg", 4, SaveForm::RegText},
      {"options, cache name is no binary", kGameOptions, "Configuration Data", 4, SaveForm::RegText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    auto block = PatternBlock(BlockSizeOf(c.slot), 9);
    // No line breaks inside the texts, which the text lines file warns about.
    std::replace_if(block.begin(), block.end(), [](std::uint8_t b) { return b == '\r' || b == '\n'; }, 'x');
    // The slot gets its own copy of the bytes. The test keeps block untouched, so the expected
    // file and the check after the save do not depend on what the save did to the slot.
    std::copy(block.begin(), block.end(), state.Block(c.slot).begin());
    state.slotData[c.slot].loaded = true;
    state.currentSlot = c.slot;
    state.memory[c.slot].source = DataSource::File;
    QString file = Path(c.name);
    WriteFile(file, "an older file, longer than nothing");
    port.QueueSave(file, c.filter);
    RegistryTool tool;

    RunSaveCommand(state, port, tool);

    // Asking for the form directly tells a wrong choice apart from a right choice that was written
    // wrongly.
    EXPECT_EQ(ChooseSaveForm(c.slot, file, c.filter), c.form);
    QByteArray expected;
    switch (c.form) {
      case SaveForm::Binary: expected = ToBytes(block); break;
      // The flag picks the value name: the options are stored as DataPC, a save game as DataPSX.
      case SaveForm::RegText: expected = RegTextOf(block, ValueNameFor(c.slot == kGameOptions)); break;
      case SaveForm::TextLines:
        expected = QByteArray::fromStdString(WriteTextFile(block, kTitleWithVersion, "retail").bytes);
        break;
    }
    EXPECT_TRUE(ReadAll(file) == expected) << "file written";
    EXPECT_TRUE(port.Messages().isEmpty()) << "no message on success";
    // A fourth event would be a message, or a busy sign switched on once too often.
    EXPECT_EQ(port.events.size(), 3u) << "dialog, busy on, busy off";
    // Name and filter are remembered only once the save has worked; the refused saves further down
    // leave the name empty.
    EXPECT_EQ(state.memory[c.slot].saveFileName, file);
    EXPECT_EQ(state.memory[c.slot].saveFilterIndex, c.filter);
    EXPECT_TRUE(state.SlotLoaded(c.slot));
    EXPECT_EQ(ToVector(state.Block(c.slot)), block) << "saving changes no slot data";
    // The save must end in the start directory, whatever folder the chosen file lies in.
    EXPECT_EQ(QDir::currentPath(), state.startDirectory);
  }
}

TEST_F(LoadSaveTest, TextLinesWithARemarkCharacterWarnFirst) {
  state.currentSlot = kGameOptions;
  state.memory[kGameOptions].source = DataSource::File;
  state.slotData[kGameOptions].loaded = true;
  auto block = state.Block(kGameOptions);
  // Player name (text line 1) ";me" and game name (line 3) ";x": both start with the remark mark.
  const char* playerName = ";me";
  // Four bytes are copied for three characters: the closing zero goes along, so the text ends
  // there whatever the block held behind it. The game name below is copied the same way, three
  // bytes for two characters.
  std::copy(playerName, playerName + 4, block.begin() + static_cast<std::ptrdiff_t>(kPlayerNameOffset));
  const char* gameName = ";x";
  std::copy(gameName, gameName + 3, block.begin() + static_cast<std::ptrdiff_t>(kGameNameOffset));
  QString file = Path("lines.txt");
  port.QueueSave(file, 3);
  RegistryTool tool;
  RunSaveCommand(state, port, tool);

  // There is one warning for each text, in line order, and the file is written nonetheless.
  EXPECT_EQ(port.Messages(), (QList<Message>{Info("WARNING", QString::fromStdString(RemarkWarningText(1))),
                                             Info("WARNING", QString::fromStdString(RemarkWarningText(3)))}));
  // Messages must come while the busy sign is off; this counter holds those shown while it was on.
  EXPECT_EQ(port.busyWhileShown, 0);
  QByteArray written = ReadAll(file);
  // In the file the leading semicolon becomes an underscore, so ";me" is written as "_me" and is
  // not taken for a remark when read back.
  EXPECT_TRUE(written.contains("\r\n_me\r\n")) << written.toStdString();
  EXPECT_EQ(block[kPlayerNameOffset], ';') << "the block keeps its text";
}

TEST_F(LoadSaveTest, RefusedSavesKeepTheOldFile) {
  const QByteArray old = "the old file";
  WriteFile(Path("readonly.bin"), old);
  // The owner keeps the right to read, so the test can still compare the contents after each
  // refused save.
  QFile::setPermissions(Path("readonly.bin"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  QDir(m_dir.path()).mkpath("folder.bin");
  const Message readOnly = Critical("ERROR", "File read only - can't save!");
  const Message badName = Critical("ERROR", "Path not found - can't save!");
  // In the third row the name is readonly.bin, a zero character and x.bin. Cut at the zero, as a C
  // string would be, it would name the read-only file, so the expected "Path not found" shows that
  // the whole name was judged. The 300-letter name is beyond the 255 bytes that common file
  // systems allow.
  struct Case {
    const char* what;
    QString path;
    Message message;
  } cases[] = {
      {"read-only file", Path("readonly.bin"), readOnly},
      {"a folder named as the file", Path("folder.bin"), readOnly},
      {"a zero character in the name", Path("readonly.bin") + QChar(0) + "x.bin", badName},
#ifndef _WIN32  // under Wine the program says "ERROR no. 53" here: see ANameTooLongIsABadName
      {"a name too long", Path(QString(300, 'x') + ".bin"), badName},
#endif
      {"a folder that does not exist", Path("missing/a.bin"), Critical("ERROR", "ERROR no. 76")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    // The slot's data is marked as loaded, so the refusal can come only from the chosen path.
    state.currentSlot = kSaveGame2;
    state.slotData[kSaveGame2].loaded = true;
    port.QueueSave(c.path, 2);
    RegistryTool tool;
    RunSaveCommand(state, port, tool);
    // The message names the file on a line of its own.
    Message named = c.message;
    named.text += "\r\n" + Shown(c.path);
    EXPECT_EQ(port.Messages(), QList<Message>{named});
    EXPECT_EQ(port.busyWhileShown, 0);
    // This is checked after every row and not just the first, because the row with the zero
    // character could also reach this file.
    EXPECT_EQ(ReadAll(Path("readonly.bin")), old);
    EXPECT_EQ(state.memory[kSaveGame2].saveFileName, "") << "nothing remembered";
    EXPECT_EQ(QDir::currentPath(), state.startDirectory);
  }
  // A save that took the folder's name for a place to put its file would leave something inside
  // it.
  EXPECT_TRUE(QDir(Path("folder.bin")).isEmpty());
}

TEST_F(LoadSaveTest, ANameTooLongIsABadName) {
  VT2_GTEST_SKIP_ON_WINDOWS("under Wine a 300-character name is told as \"ERROR no. 53\" (file not found), "
                            "not \"Path not found - can't save!\": the Windows error of the save is still to be mended");
  // With the extension the name has 304 characters. It has a test of its own so that skipping it
  // on Windows leaves the other refusals running there.
  const QString path = Path(QString(300, 'x') + ".bin");
  state.currentSlot = kSaveGame2;
  state.slotData[kSaveGame2].loaded = true;
  port.QueueSave(path, 2);
  RegistryTool tool;
  RunSaveCommand(state, port, tool);
  EXPECT_EQ(port.Messages(), QList<Message>{Critical("ERROR", "Path not found - can't save!\r\n" + Shown(path))});
  EXPECT_EQ(state.memory[kSaveGame2].saveFileName, "") << "nothing remembered";
}

// Only regular files are written over: a device, a pipe or a link to one is refused, named in
// the message, and left as it was; a link to a regular file is written through.
TEST_F(LoadSaveTest, SavesOnlyOverRegularFiles) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: named pipes (mkfifo), devices (/dev) and symbolic links are POSIX files";
#else
  namespace fs = std::filesystem;
  const fs::path dir = FsPath(m_dir.path());
  // Opening a pipe for writing waits until somebody reads from it. The kind of file therefore has
  // to be checked before it is opened, or this save would never return.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.bin")).constData(), 0600), 0);
  fs::create_symlink(dir / "pipe.bin", dir / "link-to-pipe.bin");
  // Bytes written to this device vanish without an error, so a save that went ahead would report
  // success and keep nothing.
  fs::create_symlink("/dev/null", dir / "null.bin");
  // Each link points to the other, so following them never reaches a file. A link may be made
  // before its target exists, which lets the pair be built in this order.
  fs::create_symlink(dir / "loop2.bin", dir / "loop1.bin");
  fs::create_symlink(dir / "loop1.bin", dir / "loop2.bin");
  for (const char* name : {"pipe.bin", "link-to-pipe.bin", "null.bin", "loop1.bin"}) {
    SCOPED_TRACE(name);
    Reset();
    state.currentSlot = kSaveGame1;
    state.memory[kSaveGame1].source = DataSource::File;
    state.slotData[kSaveGame1].loaded = true;
    port.QueueSave(Path(name), 2);
    RegistryTool tool;
    RunSaveCommand(state, port, tool);
    EXPECT_EQ(port.Messages(),
              QList<Message>{Critical("ERROR", "Not a regular file - can't save!\r\n(" + Path(name) + ")")});
    EXPECT_EQ(state.memory[kSaveGame1].saveFileName, "") << "nothing remembered";
  }
  // The special files must still be what they were: a save that put a new file in place of the
  // name would have turned the pipe or the link into a regular file.
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.bin"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // symlink_status looks at the link itself; the plain status would follow it and report on the
  // device behind it.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "null.bin")));

  WriteFile(Path("real.bin"), "old");
  fs::create_symlink(dir / "real.bin", dir / "link.bin");
  Reset();
  state.currentSlot = kSaveGame1;
  state.memory[kSaveGame1].source = DataSource::File;
  state.slotData[kSaveGame1].loaded = true;
  port.QueueSave(Path("link.bin"), 2);
  RegistryTool tool;
  RunSaveCommand(state, port, tool);
  EXPECT_TRUE(port.Messages().isEmpty());
  // Both halves matter here. A new file renamed over link.bin would destroy the link and leave
  // real.bin with "old" in it.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link.bin")));
  EXPECT_EQ(ReadAll(Path("real.bin")), ToBytes(state.Block(kSaveGame1)));
#endif
}

// A writable file in a folder that takes no new file is written in place; a failed in-place write
// says so and names the file. Run by a user without root rights (root may write any folder).
TEST_F(LoadSaveTest, SavesInPlaceWhereTheFolderTakesNoNewFile) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: a folder that refuses new files is made with POSIX modes and another user (chmod, setuid)";
#else
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("locked"));
  const QString file = Path("locked/save.bin");
  // The old content is 100 bytes long, so a finished save is easy to tell from a file that was
  // never touched.
  WriteFile(file, QByteArray(100, 'o'));
  // This is the number commonly given to the unprivileged user on Linux; it needs no entry in the
  // user list to be used here.
  const uid_t nobody = 65534;
  // A process with root rights ignores folder modes, so the save has to run as another user. That
  // user must be able to pass through the temporary directory, which is made for its owner alone,
  // and must own the file to be allowed to write it.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), nobody, nobody), 0);
  }
  // Mode 0555 lets everybody list and enter the folder but create nothing in it. The file has to
  // exist before this step. The mode is lifted at the end so that the directory can be cleaned up.
  ASSERT_EQ(::chmod(QFile::encodeName(Path("locked")).constData(), 0555), 0);
  state.currentSlot = kSaveGame1;
  state.memory[kSaveGame1].source = DataSource::File;
  state.slotData[kSaveGame1].loaded = true;
  // The save runs in the child process that RunWithFileSizeLimit starts, so the dropped rights do
  // not outlive it. Nothing the child changes in state or port reaches this process either; only
  // the returned text does.
  auto saveAsUser = [&](rlim_t limit) {
    return test::RunWithFileSizeLimit(limit, [&] {
      // The group goes first: once the user has been changed, the process no longer has the right
      // to change its group.
      if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) return std::string("no user");
      port.Clear();
      port.QueueSave(file, 2);
      RegistryTool tool;
      RunSaveCommand(state, port, tool);
      std::string report = "shown:";
      for (const Message& m : port.Messages()) report += (m.title + "|" + m.text).toStdString();
      return report;
    });
  };
  const std::string saved = saveAsUser(RLIM_INFINITY);
  if (saved == "no user") GTEST_SKIP() << "cannot run as an unprivileged user here";
  // The bare prefix means that the save ran and showed no message, which is different from an
  // empty answer.
  EXPECT_EQ(saved, "shown:");
  EXPECT_EQ(ReadAll(file), ToBytes(state.Block(kSaveGame1)));

  // The first save replaced the content, so the file is set back to 100 bytes before the failing
  // one.
  WriteFile(file, QByteArray(100, 'o'));
  // The save game block is larger than 4096 bytes, so the write stops partway. Writing in place
  // has by then destroyed the old content, hence the second sentence of the message, which the
  // full-disk save into an ordinary folder does not show.
  EXPECT_EQ(saveAsUser(4096), "shown:ERROR|ERROR no. 61\r\nThe file was written in place and may be incomplete:\r\n" +
                                  file.toStdString());
  ::chmod(QFile::encodeName(Path("locked")).constData(), 0755);
#endif
}

// A full disk for real: the save runs in a child process that may not grow files past 4096 bytes
// (SIGXFSZ ignored, so the write fails with EFBIG); it reports the message it showed.
TEST_F(LoadSaveTest, FullDiskKeepsTheOldFile) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: a full disk is made with fork and a file size limit (RLIMIT_FSIZE), which Windows lacks";
#else
  QString file = Path("full.bin");
  const QByteArray old(200, 'o');
  WriteFile(file, old);
  state.currentSlot = kSaveGame1;
  state.memory[kSaveGame1].source = DataSource::File;
  state.slotData[kSaveGame1].loaded = true;
  // The answer is queued before the child starts, and the child takes it along in its copy of the
  // port.
  port.QueueSave(file, 2);
  // The messages are turned into text inside the child, because the port of this process never
  // sees them.
  const std::string shown = test::RunWithFileSizeLimit(4096, [&] {
    RegistryTool tool;
    RunSaveCommand(state, port, tool);
    std::string report;
    for (const Message& m : port.Messages()) report += (m.title + "|" + m.text).toStdString() + "\n";
    return report;
  });
  // The message ends after the file name: nothing was written in place here, so nothing is said
  // about an incomplete file.
  EXPECT_EQ(shown, ("ERROR|ERROR no. 61\r\n" + file + "\n").toStdString());
  EXPECT_EQ(ReadAll(file), old);
  // The pattern with the trailing star, together with hidden files, would also catch a
  // half-written temporary file left beside the target.
  EXPECT_EQ(QDir(m_dir.path()).entryList({"full.bin*"}, QDir::Files | QDir::Hidden), QStringList{"full.bin"});
#endif
}

TEST_F(LoadSaveTest, CancelledSaveDialogWritesNothing) {
  state.currentSlot = kSaveGame1;
  state.memory[kSaveGame1].source = DataSource::File;
  state.slotData[kSaveGame1].loaded = true;
  port.QueueCancelFile();
  RegistryTool tool;
  RunSaveCommand(state, port, tool);
  // The dialog is the only event, so the busy sign was never switched on.
  EXPECT_EQ(port.events.size(), 1u);
  EXPECT_EQ(state.memory[kSaveGame1].saveFileName, "");
  // The suggested name lies in the program's folder, so this is where a save that ignored the
  // cancel would most likely leave a file.
  EXPECT_EQ(QDir(Path("program")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

// ---- Registry saves, through the stand-in wine.

class RegistrySaveTest : public LoadSaveTest {
 protected:
  void SetUp() override { VT2_GTEST_SKIP_ON_WINDOWS("the stand-in wine is a shell script; Windows runs reg.exe, which test_save_windows_registry checks"); }
  // A value that was never written reads as empty bytes, and the tests below compare with that to
  // show that nothing was stored.
  QByteArray StoredValue(const QString& key, const char* name) const {
    return ReadAll(wine.KeyFolder(key) + "/" + name + ".val");
  }
  void Prepare(int slot, unsigned seed) {
    Reset();
    state.currentSlot = slot;
    state.memory[slot].source = DataSource::Registry;
    auto block = PatternBlock(BlockSizeOf(slot), seed);
    std::copy(block.begin(), block.end(), state.Block(slot).begin());
    state.slotData[slot].loaded = true;
  }
  // The value's lines as the REGEDIT4 text has them.
  QByteArray ValueLines(int slot) const {
    std::string text = WriteRegText(state.Block(slot), kRetailKey.toStdString(), ValueNameFor(slot == kGameOptions));
    // The first quotation mark opens the value's name; the heading and the key line before it
    // contain none.
    std::size_t start = text.find('"');
    return QByteArray::fromStdString(text.substr(start, text.size() - start - 2));
  }
};

TEST_F(RegistrySaveTest, NewKeyAsksThenCreatesIt) {
  Prepare(kSaveGame1, 1);
  port.QueueAnswer(MsgAnswer::Ok);
  RegistryTool tool;
  RunSaveCommand(state, port, tool);
  // Cancel is the default button, so pressing Enter without reading writes nothing.
  const Message question{"WARNING",
                         "Are you sure?\r\nYou don't have previous save game data in registry.\r\n"
                         "(searched in the Wine prefix " + wine.Prefix() + ")",
                         MsgIcon::Information, MsgButtons::OkCancel, MsgAnswer::Cancel};
  // The first busy pair belongs to the existence test and the second to the import. The question
  // stands between them, with the busy sign off.
  EXPECT_EQ(port.events, (std::vector<Event>{BusyChange{true}, BusyChange{false}, question, BusyChange{true},
                                             BusyChange{false}}));
  EXPECT_EQ(StoredValue(kRetailKey, "DataPSX"), ValueLines(kSaveGame1));
  EXPECT_FALSE(QFileInfo::exists(state.tempFilePath));
  QString temp = RegistryTool::ToolPath(state.tempFilePath);
  // The existence test is an export of the key, and the import follows only after OK. Both name
  // the same 32-bit view; with different views the test could miss the key that the import writes.
  EXPECT_EQ(wine.Calls(), (QStringList{"reg|export|" + kRetailKey + "|" + temp + "|/reg:32|/y",
                                       "reg|import|" + temp + "|/reg:32"}));
}

TEST_F(RegistrySaveTest, ExistingKeyAsksBeforeOverwriting) {
  Prepare(kSaveGame1, 1);
  port.QueueAnswer(MsgAnswer::Ok);
  RegistryTool tool;
  RunSaveCommand(state, port, tool);  // creates the key
  const QByteArray first = StoredValue(kRetailKey, "DataPSX");

  const Message overwrite{"WARNING: Registry Overwrite",
                          "Are you sure?\r\nYou want to save \"options data\" to registry.\r\n"
                          "This will overwrite your current options!\r\n(If exist)",
                          MsgIcon::Exclamation, MsgButtons::OkCancel, MsgAnswer::Cancel};
  // Cancel has to come first: once OK has stored DataPC, the check that the value is still missing
  // could no longer hold.
  for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Ok}) {
    Prepare(kGameOptions, 2);
    port.QueueAnswer(answer);
    int callsBefore = static_cast<int>(wine.Calls().size());
    RunSaveCommand(state, port, tool);
    // The key exists because of the save game, although it holds no options value yet. The
    // question goes by the key and not by the value, which is why it adds "(If exist)".
    EXPECT_EQ(port.Messages(), QList<Message>{overwrite});
    EXPECT_FALSE(QFileInfo::exists(state.tempFilePath));
    // The import must add or replace a single value and leave the rest of the key alone.
    EXPECT_EQ(StoredValue(kRetailKey, "DataPSX"), first) << "the other value is kept";
    if (answer == MsgAnswer::Cancel) {
      EXPECT_EQ(wine.Calls().size(), callsBefore + 1) << "only the existence test ran";
      EXPECT_EQ(StoredValue(kRetailKey, "DataPC"), QByteArray());
    } else {
      EXPECT_EQ(StoredValue(kRetailKey, "DataPC"), ValueLines(kGameOptions));
    }
  }
}

// The export ran but its file could not be removed: whether the key is there is unknown, and the
// save asks as for a key that is there.
class ExportLeavesAFolder : public ProcessRunner {
 public:
  explicit ExportLeavesAFolder(QString tempFile) : m_tempFile(std::move(tempFile)) {}
  // Every command seems to succeed, yet a folder with something in it now stands where the
  // exported file should be. Removing a plain file cannot clear that away.
  ToolRun Run(const ProcessCommand&) override {
    ++runs;
    QDir().mkpath(m_tempFile + "/inside");
    ToolRun run;
    run.started = true;
    run.exitCode = 0;
    return run;
  }
  int runs = 0;

 private:
  QString m_tempFile;
};

TEST_F(RegistrySaveTest, UnknownPresenceAsksBeforeOverwriting) {
  Prepare(kSaveGame1, 4);
  // The test shares ownership of the runner with the tool, so it can read the run count after the
  // save.
  auto runner = std::make_shared<ExportLeavesAFolder>(state.tempFilePath);
  RegistryTool tool(runner);
  EXPECT_EQ(ProbeRegistryKey(state, tool).presence, RegistryPresence::Unknown);
  // The probe above left its folder behind. If it stayed, the save would stop with the temporary
  // file error before it got as far as the question.
  QDir(state.tempFilePath).removeRecursively();
  port.QueueAnswer(MsgAnswer::Cancel);
  RunSaveCommand(state, port, tool);
  EXPECT_EQ(port.Messages(), QList<Message>{RegistryOverwriteQuestion(kSaveGame1)});
  // One run comes from the direct probe and one from the save's own existence test; an import
  // would have made it three.
  EXPECT_EQ(runner->runs, 2) << "the existence test ran, no import";
  QDir(state.tempFilePath).removeRecursively();
}

// The number of questions shows where each save stops. A temporary file that is in the way and a
// missing tool end it before anything is asked, while a failing import comes after the user has
// said OK.
TEST_F(RegistrySaveTest, Failures) {
  struct Case {
    const char* what;
    bool tempIsFolder;
    bool noWine;
    bool importFails;
    int questions;  // questions before the message
    Message message;
  } cases[] = {
      {"temporary file cannot be removed", true, false, false, 0, Message{}},
      {"no registry tool", false, true, false, 0, Critical("ERROR", "Registry tool could not be run!\r\n(wine)")},
      {"the import fails: the tool's own words", false, false, true, 1,
       Critical("ERROR", "Registry tool failed!\r\n(wine exit code 1)\r\nreg: import failed on purpose")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(kSaveGame2, 3);
    // The subfolder makes the folder non-empty, so it cannot be deleted like a leftover file.
    if (c.tempIsFolder) QDir(Path("temp")).mkpath("Vt2SMtmp.tmp/inside");
    Message expected = c.tempIsFolder
                           ? Critical("ERROR", "Temporary file ERROR no. 75\r\n(" + state.tempFilePath + ")")
                           : c.message;
    // The optionals let a row change only the variable it needs. They live for one turn, so the
    // last row finds wine on the path again.
    std::optional<ScopedEnv> noPath, failImport;
    // The program's folder holds no wine, so with this as the only search path the tool cannot be
    // started.
    if (c.noWine) noPath.emplace("PATH", Path("program").toLocal8Bit());
    if (c.importFails) failImport.emplace("VT2_FAKE_WINE_FAIL", "import");
    // The answer is queued for every row, though only the last one gets as far as using it.
    port.QueueAnswer(MsgAnswer::Ok);
    RegistryTool tool;
    RunSaveCommand(state, port, tool);
    QList<Message> messages = port.Messages();
    // The size is asserted before back() is used, since an empty list has no last message.
    ASSERT_EQ(messages.size(), c.questions + 1);
    EXPECT_EQ(messages.back(), expected);
    EXPECT_EQ(port.busyWhileShown, 0);
    EXPECT_EQ(StoredValue(kRetailKey, "DataPSX"), QByteArray());
    // In the first row the folder was put there by the test and is still there. In the others the
    // save must have cleared its temporary file even though it failed.
    if (!c.tempIsFolder) {
      EXPECT_FALSE(QFileInfo::exists(state.tempFilePath));
    }
    // Without this the next row would run into the first row's folder.
    QDir(Path("temp/Vt2SMtmp.tmp")).removeRecursively();
  }
}


// ---- A mix carries the progress of Save Game 1: saved over another player's game, the question
// says whose progress goes where.

class MixOverOwnGameTest : public RegistrySaveTest {
 protected:
  // Every record row of `slot` in `name`'s hands; `others` rows of each table in "Zed"'s.
  void Drivers(int slot, const std::string& name, int others = 0) {
    // Both limits are included. With others at 3, entries 0 to 2 of every table belong to "Zed"
    // and the remaining ones to the named player.
    for (int t = 0; t <= kLastTrack; ++t)
      for (int e = 0; e <= kLastEntry; ++e)
        WriteRecordEntry(state.Block(slot), t, e, WorkingRecord{e < others ? "Zed" : name, RecordTime{1, 2, e}});
    state.slotData[slot].loaded = true;
  }
  // The registry holds a save game whose rows are `name`'s (but `others` of each table).
  void InRegistry(const std::string& name, int others = 0) {
    // Prepare fills the block with a pattern first, and Drivers then writes valid record rows over
    // it, so the drivers' names can be read back from the registry.
    Prepare(kSaveGame1, 21);
    Drivers(kSaveGame1, name, others);
    port.QueueAnswer(MsgAnswer::Ok);
    RunSaveCommand(state, port, tool);
    // A failed assertion here ends only this helper and not the test that called it, but it still
    // marks the test as failed.
    ASSERT_EQ(StoredValue(kRetailKey, "DataPSX"), ValueLines(kSaveGame1));
  }
  // Asks to save the Mixed Save Game, whose progress comes from Save Game 1, and cancels.
  QList<Message> AskToSaveMix(const std::string& saveGame1Player, int others = 0) {
    // Save Game 1 and the mix get the same player, Save Game 2 gets "Anna". In the mix the first
    // three entries are always "Zed". Because the question is cancelled, one value in the registry
    // can serve several calls.
    Reset();
    Prepare(kMixedSaveGame, 22);
    Drivers(kSaveGame1, saveGame1Player, others);
    Drivers(kSaveGame2, "Anna");
    Drivers(kMixedSaveGame, saveGame1Player, 3);
    port.QueueAnswer(MsgAnswer::Cancel);
    RunSaveCommand(state, port, tool);
    return port.Messages();
  }
  RegistryTool tool;
};

TEST_F(MixOverOwnGameTest, TheQuestionNamesBothPlayers) {
  InRegistry("Anna");
  const QByteArray before = StoredValue(kRetailKey, "DataPSX");
  // The remark is added below the usual question after an empty line; title, buttons and the
  // default Cancel stay the same.
  EXPECT_EQ(AskToSaveMix("Ben"),
            (QList<Message>{Message{"WARNING: Registry Overwrite",
                                   "Are you sure?\r\nYou want to save \"save game data\" to registry.\r\n"
                                   "This will overwrite your current save game!\r\n(If exist)\r\n\r\n"
                                   "The mix carries the progress and cars of \"Ben\",\r\n"
                                   "but the save game in the registry is \"Anna\"'s!",
                                   MsgIcon::Exclamation, MsgButtons::OkCancel, MsgAnswer::Cancel}}));
  EXPECT_EQ(StoredValue(kRetailKey, "DataPSX"), before) << "Cancel writes nothing";
}

// The game's default driver ("Zed" here) has more rows than the player in both saves: the players
// are still told apart.
TEST_F(MixOverOwnGameTest, TheDefaultDriverOfBothSavesIsNoPlayer) {
  // Counting rows alone would name "Zed" as the player of both saves, find no difference and leave
  // the remark out.
  InRegistry("Anna", 3);
  const QList<Message> asked = AskToSaveMix("Ben", 3);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].text.endsWith("The mix carries the progress and cars of \"Ben\",\r\n"
                                     "but the save game in the registry is \"Anna\"'s!"))
      << asked[0].text.toStdString();
  // With the same player in both saves the plain question returns, so the shared driver does not
  // raise a false remark either.
  EXPECT_EQ(AskToSaveMix("Anna", 3), QList<Message>{RegistryOverwriteQuestion(kMixedSaveGame)});
}

TEST_F(MixOverOwnGameTest, TheSamePlayerOrAnotherSlotGetsThePlainQuestion) {
  InRegistry("Anna");
  EXPECT_EQ(AskToSaveMix("Anna"), QList<Message>{RegistryOverwriteQuestion(kMixedSaveGame)});
  // Save Game 1 itself is the friend's game, saved on purpose: no remark.
  Reset();
  // The registry still holds Anna's game and this save is Ben's, so the players do differ. Only
  // the slot decides that no remark appears.
  Prepare(kSaveGame1, 23);
  Drivers(kSaveGame1, "Ben");
  port.QueueAnswer(MsgAnswer::Cancel);
  RunSaveCommand(state, port, tool);
  EXPECT_EQ(port.Messages(), QList<Message>{RegistryOverwriteQuestion(kSaveGame1)});
}

// ---- The copy of the value a registry save overwrites.

class RegistryBackupTest : public RegistrySaveTest {
 protected:
  // The save game value `seed` in the registry, saved without a copy.
  std::vector<std::uint8_t> InRegistry(unsigned seed) {
    // The save is made without a backups folder, so preparing the registry adds nothing to
    // Copies().
    Prepare(kSaveGame1, seed);
    port.QueueAnswer(MsgAnswer::Ok);
    RunSaveCommand(state, port, tool);
    return ToVector(state.Block(kSaveGame1));
  }
  // The last argument is the folder for copies; a save called without it overwrites without
  // putting anything aside.
  void SaveWithCopies() { RunSaveCommand(state, port, tool, Path("data/backups")); }
  // All files are listed and not just .reg ones, so a temporary file left in the folder would
  // upset the counts.
  QStringList Copies() const { return QDir(Path("data/backups")).entryList(QDir::Files, QDir::Name); }
  RegistryTool tool;
};

// The value's lines as the stand-in registry keeps them, in a copy's UTF-16 text.
QByteArray Utf16(const QByteArray& latin1) {
  // Each byte is followed by a zero byte, which is little-endian UTF-16 for Latin-1 text: "ab"
  // becomes 61 00 62 00. No byte order mark is added, so the result can be searched for in the
  // middle of a copy.
  QByteArray out;
  for (char c : latin1) out.append(c).append('\0');
  return out;
}

TEST_F(RegistryBackupTest, TheValueBeforeIsCopiedAsExportedAndLoadsBack) {
  // Seed 11 is the value to be overwritten and seed 12 the new one, so the block loaded from the
  // copy shows which of the two was put aside.
  const auto before = InRegistry(11);
  const QByteArray stored = StoredValue(kRetailKey, "DataPSX");
  Prepare(kSaveGame1, 12);
  port.QueueAnswer(MsgAnswer::Ok);
  SaveWithCopies();
  EXPECT_EQ(port.Messages(), QList<Message>{RegistryOverwriteQuestion(kSaveGame1)});
  EXPECT_EQ(StoredValue(kRetailKey, "DataPSX"), ValueLines(kSaveGame1)) << "the save itself";
  ASSERT_EQ(Copies().size(), 1);
  const QString copy = Path("data/backups/" + Copies()[0]);
  EXPECT_EQ(port.reports, QList<QString>{"Save Game 1 saved to the registry (" + kRetailKey + ", Wine prefix " +
                                         HomeShortened(wine.Prefix(), QDir::homePath()) +
                                         ") (copy of the earlier value: " + HomeShortened(copy, QDir::homePath()) + ")"})
      << "one word on the save, naming the copy";

  // The copy holds the export's text (Wine's UTF-16) with the value's lines byte for byte, and
  // says where it came from.
  const QByteArray text = ReadAll(copy);
  // FF FE is the byte order mark. The lines about the origin start with a semicolon, which
  // registry text treats as a remark, so the copy remains an ordinary .reg file.
  EXPECT_TRUE(text.startsWith("\xFF\xFE" + Utf16("Windows Registry Editor Version 5.00\r\n; Vt2 Save Mixer copy")));
  EXPECT_TRUE(text.contains(Utf16("; prefix: " + wine.Prefix().toUtf8() + "\r\n")));
  EXPECT_TRUE(text.contains(Utf16("; key: " + kRetailKey.toLatin1() + "\r\n; value: DataPSX\r\n; edition: retail\r\n")));
  EXPECT_TRUE(text.endsWith(Utf16(stored + "\r\n"))) << "the value as exported, then the last line";
  // The copy is loaded into Save Game 2, away from the slot that was just saved.
  const LoadOutcome loaded = LoadFileIntoSlot(state, kSaveGame2, copy, kLoadFilterRegistry);
  ASSERT_TRUE(loaded.Succeeded());
  EXPECT_TRUE(ToVector(state.Block(kSaveGame2)) == before) << "the copy holds the value before the save";

  // The options value is copied under its own name; a key without it has nothing to copy.
  Prepare(kGameOptions, 13);
  port.QueueAnswer(MsgAnswer::Ok);
  SaveWithCopies();
  // The key is there but has no DataPC yet, so the one copy is still that of the save game.
  EXPECT_EQ(Copies().size(), 1) << "no options value was there";
  ASSERT_EQ(port.reports.size(), 1);
  EXPECT_FALSE(port.reports[0].contains("copy")) << "no copy is named when none was taken";
  // The save before this one stored the options with seed 13, so now there is a value to put
  // aside.
  Prepare(kGameOptions, 14);
  port.QueueAnswer(MsgAnswer::Ok);
  SaveWithCopies();
  ASSERT_EQ(Copies().size(), 2);
  // The list is sorted by name, and DataPC comes before DataPSX, so the new copy is the first
  // entry.
  EXPECT_TRUE(Copies()[0].startsWith("retail-DataPC-")) << Copies()[0].toStdString();
}

TEST_F(RegistryBackupTest, TheCopyIsOfTheValueWhenOkIsPressed) {
  InRegistry(31);
  Prepare(kSaveGame1, 32);
  // While the question is open, the game writes the key.
  QByteArray written;
  // The hook runs while the question is shown, after the existence test has exported the key and
  // before OK is answered. A copy made from that first export would hold the value of seed 31.
  port.throwOnNextMessage = [&] {
    written = "\"DataPSX\"=hex:de,ad\r\n";
    WriteFile(wine.KeyFolder(kRetailKey) + "/DataPSX.val", written);
  };
  port.QueueAnswer(MsgAnswer::Ok);
  SaveWithCopies();
  ASSERT_EQ(Copies().size(), 1);
  EXPECT_TRUE(ReadAll(Path("data/backups/" + Copies()[0])).endsWith(Utf16(written + "\r\n")))
      << "the value the save overwrote, not the one before the question";
}

TEST_F(RegistryBackupTest, DamagedAndOverLongValuesAreCopiedAsTheyAreAndOverwritten) {
  // The first byte is written here and the loop adds 8,923 more. Every 25th byte starts a
  // continued line, as in a real export.
  QByteArray overLong = "\"DataPSX\"=hex:00";
  for (int i = 1; i < 8924; ++i) overLong += (i % 25 == 0) ? ",\\\r\n  7f" : ",7f";
  overLong += "\r\n";
  struct Case {
    const char* what;
    QByteArray value;
  } cases[] = {
      {"cut short", "\"DataPSX\"=hex:01,02\r\n"},
      {"a byte that is no byte", "\"DataPSX\"=hex:01,2345,03\r\n"},
      {"longer than a block (8,924 bytes)", overLong},
      {"another type", "\"DataPSX\"=\"text\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is emptied in each turn, so exactly one copy is expected in every row.
    QDir(Path("data/backups")).removeRecursively();
    // The proper save creates the key; the line after it then replaces the value's file with the
    // damaged text.
    InRegistry(41);
    WriteFile(wine.KeyFolder(kRetailKey) + "/DataPSX.val", c.value);
    Prepare(kSaveGame1, 42);
    port.QueueAnswer(MsgAnswer::Ok);
    SaveWithCopies();
    EXPECT_EQ(port.Messages(), QList<Message>{RegistryOverwriteQuestion(kSaveGame1)}) << "the usual question, nothing else";
    EXPECT_EQ(StoredValue(kRetailKey, "DataPSX"), ValueLines(kSaveGame1)) << "the save repairs the value";
    ASSERT_EQ(Copies().size(), 1);
    // The copy is taken from the exported text and not from decoded bytes, so even a value that is
    // no hex data at all comes through whole.
    EXPECT_TRUE(ReadAll(Path("data/backups/" + Copies()[0])).endsWith(Utf16(c.value + "\r\n"))) << "every byte of it";
  }
}

// Registry value names do not depend on letter case, so DATAPSX must be found both when loading
// and when looking for the value to copy.
TEST_F(RegistryBackupTest, AValueNameInAnotherCaseIsTheGamesValue) {
  QDir().mkpath(wine.KeyFolder(kRetailKey));
  const auto block = PatternBlock(kSaveGameSize, 51);
  std::string text = WriteRegText(block, kRetailKey.toStdString(), "DATAPSX");
  // This is the same cut as in ValueLines: from the first quotation mark up to, but without, the
  // closing empty line.
  const QByteArray upper = QByteArray::fromStdString(text.substr(text.find('"'), text.size() - text.find('"') - 2));
  WriteFile(wine.KeyFolder(kRetailKey) + "/DATAPSX.val", upper);

  state.currentSlot = kSaveGame2;
  state.memory[kSaveGame2].source = DataSource::Registry;
  RunLoadCommand(state, port, hooks, tool);
  EXPECT_TRUE(port.Messages().isEmpty());
  ASSERT_TRUE(state.SlotLoaded(kSaveGame2));
  EXPECT_TRUE(ToVector(state.Block(kSaveGame2)) == block);

  Prepare(kSaveGame1, 52);
  port.QueueAnswer(MsgAnswer::Ok);
  SaveWithCopies();
  ASSERT_EQ(Copies().size(), 1) << "the value is copied before it is overwritten";
  const QByteArray copy = ReadAll(Path("data/backups/" + Copies()[0]));
  // The copy records the name as it was found in the registry, not the spelling the program itself
  // writes.
  EXPECT_TRUE(copy.contains(Utf16("; value: DATAPSX\r\n")));
  EXPECT_TRUE(copy.endsWith(Utf16(upper + "\r\n")));
}

TEST_F(RegistryBackupTest, ACopyThatIsNotWholeIsRefused) {
  const auto before = InRegistry(61);
  Prepare(kSaveGame1, 62);
  port.QueueAnswer(MsgAnswer::Ok);
  SaveWithCopies();
  ASSERT_EQ(Copies().size(), 1);
  const QByteArray whole = ReadAll(Path("data/backups/" + Copies()[0]));
  // These are four characters, eight bytes: the line end of the value and the empty line that
  // closes a copy.
  const QByteArray end = Utf16("\r\n\r\n");
  ASSERT_TRUE(whole.endsWith(end));
  const QByteArray lastLine = whole.chopped(end.size());  // "...,xy" without its line end
  // Each row removes something different: a digit with the ending kept, a digit together with the
  // whole ending, and only the closing empty line. The second row lacks a digit too but is
  // reported as a cut line, so a missing line end takes precedence over a missing digit.
  struct Case {
    const char* what;
    QByteArray bytes;
    QString why;
  } cases[] = {
      {"the last hex digit missing", lastLine.chopped(2) + end, "A byte of the value has a digit missing."},
      {"the last line cut", lastLine.chopped(2), "The value's last line is cut short."},
      {"the last line missing", lastLine + Utf16("\r\n"), "The copy's last line is missing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(Path("broken.reg"), c.bytes);
    Reset();
    // The slot is filled with nines and marked as loaded, so a load that touched it before
    // refusing would leave traces.
    FillSlot(kSaveGame1, 9, true);
    state.currentSlot = kSaveGame1;
    state.memory[kSaveGame1].source = DataSource::File;
    port.QueueOpen(Path("broken.reg"), kLoadFilterRegistry);
    RunLoadCommand(state, port, hooks, tool);
    EXPECT_EQ(port.Messages(), QList<Message>{Info("ERROR", "This copy of the registry's save game data is not whole - "
                                                            "nothing loaded!\r\n" + c.why + "\r\n" + Path("broken.reg"))});
    EXPECT_TRUE(state.SlotLoaded(kSaveGame1));
    EXPECT_EQ(state.Block(kSaveGame1)[kSaveGameSize - 1], 9) << "the slot keeps what it had";
  }
  // The whole copy loads.
  WriteFile(Path("whole.reg"), whole);
  // The copy without cuts still loads, which shows that the refusals above come from the missing
  // characters alone.
  ASSERT_TRUE(LoadFileIntoSlot(state, kSaveGame2, Path("whole.reg"), kLoadFilterRegistry).Succeeded());
  EXPECT_TRUE(ToVector(state.Block(kSaveGame2)) == before);
}

TEST_F(RegistryBackupTest, TheWordsNameThePrefixWritten) {
  // A prefix chosen in the window (not WINEPREFIX, not ~/.wine).
  const QString chosen = FakeWineEnv::MadePrefix(Path("chosen"));
  tool.SetWinePrefix(chosen);
  Prepare(kSaveGame1, 71);
  port.QueueAnswer(MsgAnswer::Ok);
  RunSaveCommand(state, port, tool);
  ASSERT_EQ(port.reports.size(), 1);
  // The report names the prefix set on the tool and ends right after it, because this save was
  // given no folder for copies.
  EXPECT_EQ(port.reports[0], "Save Game 1 saved to the registry (" + kRetailKey + ", Wine prefix " +
                                 HomeShortened(chosen, QDir::homePath()) + ")");
}

TEST_F(RegistryBackupTest, NoCopyNoOverwrite) {
  InRegistry(21);
  const QByteArray stored = StoredValue(kRetailKey, "DataPSX");
  // The save that filled the registry has already imported once, so the check at the end compares
  // with this count and not with zero.
  const int importsBefore = static_cast<int>(wine.Calls().filter("import").size());

  // A file where the backups folder should be.
  WriteFile(Path("data"), "in the way");
  // With a plain file named "data", the folder data/backups below it cannot be created.
  Prepare(kSaveGame1, 22);
  port.QueueAnswer(MsgAnswer::Ok);
  SaveWithCopies();
  // The question comes first and the error second: the copy is attempted only after OK.
  ASSERT_EQ(port.Messages().size(), 2);
  const Message failed = port.Messages()[1];
  EXPECT_EQ(failed.title, "ERROR");
  // Only the start of the copy's path is compared, up to the edition and value name, and the
  // reason at the end is checked separately.
  EXPECT_TRUE(failed.text.startsWith("Backup failed - nothing saved!\r\nThe value in the registry could not be copied "
                                     "before the overwrite:\r\n" + Path("data/backups/retail-DataPSX-")))
      << failed.text.toStdString();
  EXPECT_TRUE(failed.text.endsWith("\r\nThe backups folder cannot be made.")) << failed.text.toStdString();
  EXPECT_FALSE(port.BusyNow());
  EXPECT_TRUE(port.reports.isEmpty());
  EXPECT_EQ(StoredValue(kRetailKey, "DataPSX"), stored) << "nothing was overwritten";
  // The unchanged value alone would not rule out an import that ran and had no effect; the count
  // does.
  EXPECT_EQ(wine.Calls().filter("import").size(), importsBefore) << "nothing was imported";
}

}  // namespace
}  // namespace vt2::test
