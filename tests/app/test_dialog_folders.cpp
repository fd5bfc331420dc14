// Where the Load and Save dialogs start: the program's folder, the user's Documents folder or home
// for an installed program, the folder of the last file used, the slot's own file; and a new file
// refused by a folder that takes none.
#include <QFileInfo>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "../support/FileSizeLimit.h"
#include "app/DialogFolders.h"
#include "app/SaveCommand.h"
#include "storage/RegText.h"
#include "test_load_support.h"

namespace vt2::test {
namespace {

TEST(IsSystemFolder, KnowsWhereInstalledProgramsLive) {
  struct Case {
    const char* folder;
    Platform platform;
    bool system;
  } cases[] = {
      {"/usr/bin", Platform::Wine, true},                      // the installed package
      {"/usr/local/games/vt2", Platform::Wine, true},          // inside /usr
      {"/opt/vt2-save-mixer", Platform::Wine, true},
      {"/bin", Platform::Wine, true},
      {"/usr", Platform::Wine, true},                          // the folder itself
      {"/usr/bin/../lib/vt2", Platform::Wine, true},           // cleaned first
      {"/nix/store/abc-vt2/bin", Platform::Wine, true},
      {"/app/bin", Platform::Wine, true},                      // a Flatpak
      {"/", Platform::Wine, true},
      {"/home/anna/vt2", Platform::Wine, false},               // unpacked by the user
      {"/usrdata/vt2", Platform::Wine, false},                 // only whole names count
      {"/home/anna/usr/bin", Platform::Wine, false},
      {"/tmp/vt2", Platform::Wine, false},
      {"relative/usr", Platform::Wine, false},
      {"C:/Program Files/Vt2 Save Mixer", Platform::Wine, false},  // a Windows path means nothing here
      {"C:\\Program Files\\Vt2 Save Mixer", Platform::Windows, true},
      {"C:/Program Files/Vt2 Save Mixer", Platform::Windows, true},  // as Qt writes it
      {"d:\\program files (x86)\\vt2", Platform::Windows, true},     // any drive, any case
      {"C:\\Program Files (Arm)\\Vt2", Platform::Windows, true},
      {"C:\\Program Files", Platform::Windows, true},
      {"C:\\Windows\\System32", Platform::Windows, true},
      {"C:\\Games\\Vt2", Platform::Windows, false},
      {"C:\\Users\\anna\\Program Files\\Vt2", Platform::Windows, false},  // not at the drive's top
      {"C:\\Program Files Old\\Vt2", Platform::Windows, false},
      {"\\\\server\\share\\Program Files", Platform::Windows, false},
      {"/usr/bin", Platform::Windows, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSystemFolder(QString::fromUtf8(c.folder), c.platform), c.system)
        << c.folder << (c.platform == Platform::Windows ? " on Windows" : " elsewhere");
  }
}

TEST(FirstFileFolder, ProgramFolderOnlyWhereTheUserKeepsFiles) {
  QTemporaryDir scratch;
  QDir(scratch.path()).mkpath("home/Documents");
  const QString home = scratch.filePath("home");
  const QString documents = scratch.filePath("home/Documents");
  const UserFolders withDocuments{documents, home};
  const UserFolders withoutDocuments{scratch.filePath("home/Dokumente"), home};  // named, but not there
  const UserFolders unnamed{QString(), home};
  const FolderCheck writable = [](const QString&) { return true; };
  const FolderCheck readOnly = [](const QString&) { return false; };
  struct Case {
    const char* what;
    QString program;
    UserFolders user;
    FolderCheck takesNewFiles;
    Platform platform;
    QString expected;
  } cases[] = {
      {"unpacked by the user: its own folder", "/home/anna/vt2", withDocuments, writable, Platform::Wine,
       "/home/anna/vt2"},
      {"installed: Documents", "/usr/bin", withDocuments, writable, Platform::Wine, documents},
      {"installed on Windows: Documents", "C:/Program Files/Vt2", withDocuments, writable, Platform::Windows,
       documents},
      {"a folder that takes no file: Documents", "/home/anna/vt2", withDocuments, readOnly, Platform::Wine, documents},
      {"no Documents folder: home", "/usr/bin", withoutDocuments, writable, Platform::Wine, home},
      {"no Documents named: home", "/opt/vt2", unnamed, writable, Platform::Wine, home},
      {"no program folder known: Documents", "", withDocuments, writable, Platform::Wine, documents},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstFileFolder(c.program, c.user, c.takesNewFiles, c.platform), c.expected) << c.what;
  }
}

TEST(FirstFileFolder, AsksTheFolderItselfWhetherItTakesFiles) {
  QTemporaryDir scratch;
  EXPECT_TRUE(FolderTakesNewFiles(scratch.path()));
  EXPECT_TRUE(QDir(scratch.path()).isEmpty()) << "the trial file is removed again";
  EXPECT_FALSE(FolderTakesNewFiles(scratch.filePath("missing")));
  EXPECT_FALSE(FolderTakesNewFiles(QString()));
  // Start-up: a writable folder of the user's own is the first folder proposed.
  AppState state;
  SetUpStatePaths(state, scratch.path());
  EXPECT_EQ(state.fileFolder, scratch.path());
  EXPECT_EQ(ProposedFolder(state), scratch.path());
}

// The dialogs of every slot after files were used in others; the slot's own file wins.
TEST_F(LoadSaveTest, DialogsProposeTheFolderOfTheLastFileUsed) {
  QDir(Path("")).mkpath("anna");
  QDir(Path("")).mkpath("bob");
  QDir(Path("")).mkpath("out");
  const QString anna = Path("anna/anna.bin");
  const QString bob = Path("bob/bob.reg");
  WriteFile(anna, ToBytes(PatternBlock(kSaveGameSize, 1)));
  WriteFile(bob, QByteArray::fromStdString(
                     WriteRegText(PatternBlock(kSaveGameSize, 2), kRetailKey.toStdString(), kSaveGameValueName)));
  const QString program = state.programDirectory;
  const QString saveGamePatterns = "/*.reg;*.bin;Configuration Data";

  // No file used yet: the folder chosen at start-up, or the program's folder without one.
  EXPECT_EQ(LoadDialogRequest(state, kSaveGame1).fileName, program + saveGamePatterns);
  state.fileFolder = Path("docs");
  EXPECT_EQ(LoadDialogRequest(state, kSaveGame1).fileName, Path("docs") + saveGamePatterns);
  EXPECT_EQ(SaveDialogRequest(state, kMixedSaveGame).fileName, Path("docs") + "/*.bin");

  // A file loaded into Save Game 1: every other slot starts in its folder.
  ASSERT_TRUE(LoadFileIntoSlot(state, kSaveGame1, anna, kLoadFilterAllSupported).Succeeded());
  EXPECT_EQ(LoadDialogRequest(state, kSaveGame2).fileName, Path("anna") + saveGamePatterns);
  EXPECT_EQ(LoadDialogRequest(state, kGameOptions).fileName, Path("anna") + "/*.reg;*.bin;*.txt");
  EXPECT_EQ(SaveDialogRequest(state, kMixedSaveGame).fileName, Path("anna") + "/*.bin");

  // Another in Save Game 2: its folder from now on, but Save Game 1 keeps its own file.
  ASSERT_TRUE(LoadFileIntoSlot(state, kSaveGame2, bob, kLoadFilterAllSupported).Succeeded());
  EXPECT_EQ(LoadDialogRequest(state, kGameOptions).fileName, Path("bob") + "/*.reg;*.bin;*.txt");
  EXPECT_EQ(LoadDialogRequest(state, kSaveGame1).fileName, anna);
  EXPECT_EQ(SaveDialogRequest(state, kSaveGame1).fileName, anna);

  // A file saved counts as used too; a failed load or save moves nothing.
  state.slotData[kMixedSaveGame].loaded = true;
  ASSERT_TRUE(SaveSlotToFile(state, kMixedSaveGame, Path("out/mixed.bin"), 2).Succeeded());
  EXPECT_EQ(LoadDialogRequest(state, kGameOptions).fileName, Path("out") + "/*.reg;*.bin;*.txt");
  EXPECT_FALSE(LoadFileIntoSlot(state, kGameOptions, Path("anna/missing.bin"), 4).Succeeded());
  EXPECT_FALSE(SaveSlotToFile(state, kMixedSaveGame, Path("nowhere/mixed.bin"), 2).Succeeded());
  EXPECT_EQ(LoadDialogRequest(state, kGameOptions).fileName, Path("out") + "/*.reg;*.bin;*.txt");

  // The Save dialog of a slot loaded from the registry has no file of its own: the last folder.
  state.memory[kSaveGame2].saveFileName.clear();
  EXPECT_EQ(SaveDialogRequest(state, kSaveGame2).fileName, Path("out") + "/*.bin");
}

// A new file in a folder that takes none has a message of its own, naming the folder; an existing
// read-only file keeps "File read only - can't save!". Nothing is written, nothing remembered.
TEST_F(LoadSaveTest, NewFileInAFolderThatTakesNone) {
  QDir(Path("")).mkpath("locked");
  const QString existing = Path("locked/old.bin");
  WriteFile(existing, "the old file");
  QFile::setPermissions(existing, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  const FolderCheck lockedTakesNone = [&](const QString& folder) { return folder != Path("locked"); };
  const Message folderReadOnly =
      Critical("ERROR", "Folder read only - can't save a new file there!\r\n(" + Shown(Path("locked")) + ")");
  struct Case {
    const char* what;
    QString path;
    std::optional<Message> message;
  } cases[] = {
      {"a new file", Path("locked/new.bin"), folderReadOnly},
      {"a new text file of the options", Path("locked/new.txt"), folderReadOnly},
      {"an existing read-only file", existing, Critical("ERROR", "File read only - can't save!\r\n" + Shown(existing))},
      {"a new file in another folder", Path("free.bin"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    state.currentSlot = kGameOptions;
    state.memory[kGameOptions].source = DataSource::File;
    state.slotData[kGameOptions].loaded = true;
    const SlotMemory before = state.memory[kGameOptions];
    const auto blocks = state.slotData;
    port.QueueSave(c.path, c.path.endsWith(".txt") ? 3 : 2);
    RegistryTool tool;
    RunSaveCommand(state, port, tool, QString(), lockedTakesNone);
    EXPECT_EQ(port.Messages(), c.message ? QList<Message>{*c.message} : QList<Message>{});
    EXPECT_EQ(port.busyWhileShown, 0);
    if (c.message) {
      EXPECT_EQ(state.memory[kGameOptions].saveFileName, before.saveFileName) << "nothing remembered";
      EXPECT_TRUE(state.fileFolder.isEmpty()) << "no folder remembered";
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
      EXPECT_EQ(state.slotData[slot].loaded, blocks[slot].loaded) << "slot " << slot;
      EXPECT_EQ(state.slotData[slot].bytes, blocks[slot].bytes) << "slot " << slot;
    }
    EXPECT_EQ(QDir::currentPath(), state.startDirectory);
  }
  EXPECT_EQ(QDir(Path("locked")).entryList(QDir::Files | QDir::Hidden), QStringList{"old.bin"});
  EXPECT_EQ(ReadAll(existing), "the old file");
}

// The same for real: a folder of mode 0555, saved into by a user without root rights (root writes
// any folder) in a child process; the folder's own refusal gives the folder's message.
TEST_F(LoadSaveTest, NewFileInAReadOnlyFolderForReal) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: a folder that refuses new files is made with POSIX modes and another user (chmod, setuid)";
#else
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("locked"));
  const uid_t nobody = 65534;
  if (::geteuid() == 0) {
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
  }
  ASSERT_EQ(::chmod(QFile::encodeName(Path("locked")).constData(), 0555), 0);
  state.currentSlot = kSaveGame1;
  state.memory[kSaveGame1].source = DataSource::File;
  state.slotData[kSaveGame1].loaded = true;
  // Both roads: the folder asked first, and the folder's refusal of the write itself.
  for (const bool askFirst : {true, false}) {
    SCOPED_TRACE(askFirst ? "asked first" : "refused while writing");
    const std::string shown = test::RunWithFileSizeLimit(RLIM_INFINITY, [&] {
      if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) return std::string("no user");
      port.Clear();
      port.QueueSave(Path("locked/new.bin"), 2);
      RegistryTool tool;
      RunSaveCommand(state, port, tool, QString(),
                     askFirst ? FolderCheck(FolderTakesNewFiles) : FolderCheck([](const QString&) { return true; }));
      std::string report;
      for (const Message& m : port.Messages()) report += (m.title + "|" + m.text).toStdString();
      return report;
    });
    if (shown == "no user") {
      GTEST_SKIP() << "cannot run as an unprivileged user here";
    }
    EXPECT_EQ(shown, "ERROR|Folder read only - can't save a new file there!\r\n(" + Path("locked").toStdString() + ")");
  }
  EXPECT_TRUE(QDir(Path("locked")).isEmpty());
  ::chmod(QFile::encodeName(Path("locked")).constData(), 0755);
#endif
}

}  // namespace
}  // namespace vt2::test
