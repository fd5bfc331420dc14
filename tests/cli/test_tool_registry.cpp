// vt2-save-tool registry load / save, through the stand-in wine of tests/data/fake-wine.
#include <QRegularExpression>
#include <QStandardPaths>

#include "../support/NotOnWindows.h"
#include "ToolTestSupport.h"

namespace vt2::test {
namespace {

const QString kRefusedHint = QStringLiteral("Not done: vt2-save-tool does not ask; give --yes to answer OK.\n");

QStringList Distinct(QStringList list) {
  list.removeDuplicates();
  return list;
}

class ToolRegistry : public ToolTest {
 protected:
  ToolRegistry() { UseFakeWine(); }
  void SetUp() override {
    VT2_GTEST_SKIP_ON_WINDOWS("the stand-in wine is a shell script; Windows runs reg.exe, which "
                              "scripts/test-windows.sh checks against the Linux tool's wine reg");
  }
  // Outside Windows the not-found messages name the Wine prefix searched.
  QString Searched() const { return "\n(searched in the Wine prefix " + Path("prefix") + ")"; }
  bool TempFolderEmpty() const { return QDir(Path("temp")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty(); }
};

TEST_F(ToolRegistry, SaveAsksNothingAndLoadGivesTheBlockBack) {
  const Bytes first = PatternBlock(kSaveGameSize, 21);
  const Bytes second = PatternBlock(kSaveGameSize, 22);
  Write("first.bin", first);
  Write("second.bin", second);

  // No key yet: the window's "no previous data" question, refused without --yes.
  ToolResult r = Run({"registry", "save", "first.bin", "--save"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err, "WARNING: Are you sure?\nYou don't have previous save game data in registry." + Searched() + "\n" +
                       kRefusedHint);
  EXPECT_EQ(WineCalls().filter("import").size(), 0) << "a refused save imports nothing";

  // With --yes the question is answered, and still written with its answer.
  r = Run({"registry", "save", "first.bin", "--save", "--yes"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.err, "WARNING: Are you sure?\nYou don't have previous save game data in registry." + Searched() +
                       "\nAnswered OK (--yes).\n");
  r = Run({"registry", "load", "--save", "-o", "back.bin"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(ToVector(Read("back.bin")) == first);

  // The key exists now: the overwrite question.
  r = Run({"registry", "save", "second.bin", "--save"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err,
            "WARNING: Registry Overwrite: Are you sure?\nYou want to save \"save game data\" to registry.\n"
            "This will overwrite your current save game!\n(If exist)\n" + kRefusedHint);
  ASSERT_EQ(Run({"registry", "load", "--save", "-o", "back.bin"}).exitCode, 0);
  EXPECT_TRUE(ToVector(Read("back.bin")) == first) << "the refused save changed the registry";

  ASSERT_EQ(Run({"registry", "save", "second.bin", "--save", "--yes"}).exitCode, 0);
  ASSERT_EQ(Run({"registry", "load", "--save", "-o", "back.reg"}).exitCode, 0);
  ASSERT_EQ(Run({"convert", "back.reg", "-o", "back.bin"}).exitCode, 0);
  EXPECT_TRUE(ToVector(Read("back.bin")) == second);

  EXPECT_TRUE(TempFolderEmpty()) << "the temporary file is removed after every exchange";
  for (const QString& call : WineCalls())
    EXPECT_TRUE(call.contains("HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys") || call.startsWith("reg|import"))
        << call.toStdString();
}

TEST_F(ToolRegistry, OptionsAndEditionKey) {
  const Bytes options = PatternBlock(kOptionsSize, 23);
  WriteReg("opts.reg", options, true);
  ToolResult r = Run({"registry", "save", "opts.reg", "--options", "--edition", "extreme", "--yes"});
  ASSERT_EQ(r.exitCode, 0) << r;
  r = Run({"registry", "load", "--options", "--edition", "extreme", "-o", "back.bin"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_TRUE(ToVector(Read("back.bin")) == options);
  const QStringList exports = WineCalls().filter("reg|export");
  ASSERT_FALSE(exports.isEmpty());
  for (const QString& call : exports)
    EXPECT_TRUE(call.startsWith("reg|export|HKEY_CURRENT_USER\\Software\\Orvex\\Veltrane\\BootSys|"))
        << call.toStdString();

  // The retail key holds nothing.
  r = Run({"registry", "load", "--options", "-o", "retail.bin"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err, "ERROR: You don't have Veltrane options data in registry!\n(for Vt2 retail version)" + Searched() + "\n");
  EXPECT_FALSE(Exists("retail.bin"));
}

TEST_F(ToolRegistry, ToolFailuresPrintTheWindowsMessage) {
  Write("save.bin", PatternBlock(kSaveGameSize, 24));
  ToolResult r = Run({"registry", "load", "--save", "--edition", "demo", "-o", "x.bin"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err, "ERROR: You don't have Veltrane save game data in registry!\n(for Vt2 demo version)" + Searched() + "\n");

  m_env.insert("VT2_FAKE_WINE_FAIL", "import");
  r = Run({"registry", "save", "save.bin", "--save", "--yes"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_TRUE(r.err.endsWith("Answered OK (--yes).\nERROR: Registry tool failed!\n(wine exit code 1)\n"
                              "reg: import failed on purpose\n")) << r;

  m_env.insert("PATH", Path("temp"));  // no wine anywhere
  r = Run({"registry", "load", "--save", "-o", "x.bin"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err, "ERROR: Registry tool could not be run!\n(wine)\n");
  EXPECT_FALSE(Exists("x.bin"));
  EXPECT_TRUE(TempFolderEmpty());

  // A prefix without a registry: nothing runs and the message says where it looked.
  m_env.insert("PATH", kFakeWineDir + ":/usr/bin:/bin");
  m_env.insert("WINEPREFIX", Path("no-prefix"));
  r = Run({"registry", "load", "--save", "-o", "x.bin"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_TRUE(r.err.startsWith("ERROR: No Wine prefix with a registry found!\n(" + Path("no-prefix") + ")\n")) << r;
  EXPECT_FALSE(QFileInfo::exists(Path("no-prefix")));
}

// --backup keeps the value a save overwrites, as a copy that loads back.
TEST_F(ToolRegistry, BackupKeepsWhatTheSaveOverwrites) {
  const Bytes first = PatternBlock(kSaveGameSize, 41);
  const Bytes second = PatternBlock(kSaveGameSize, 42);
  Write("first.bin", first);
  Write("second.bin", second);

  // Nothing there yet: nothing to keep, and the save goes on.
  ToolResult r = Run({"registry", "save", "first.bin", "--save", "--yes", "--backup", "old.reg"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_TRUE(r.err.startsWith("No backup written: the registry holds no save game data yet.\n")) << r;
  EXPECT_FALSE(Exists("old.reg"));

  r = Run({"registry", "save", "second.bin", "--save", "--yes", "--backup=old.reg"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.err, "WARNING: Registry Overwrite: Are you sure?\nYou want to save \"save game data\" to registry.\n"
                   "This will overwrite your current save game!\n(If exist)\nAnswered OK (--yes).\n");
  const QString backup = QString::fromUtf16(reinterpret_cast<const char16_t*>(Read("old.reg").constData() + 2));
  EXPECT_TRUE(backup.startsWith("Windows Registry Editor Version 5.00\r\n; Vt2 Save Mixer copy of a registry value\r\n"))
      << backup.left(120).toStdString();
  EXPECT_TRUE(backup.contains("\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys]\r\n\"DataPSX\"=hex:"));
  ASSERT_EQ(Run({"convert", "old.reg", "-o", "old.bin"}).exitCode, 0);
  EXPECT_TRUE(ToVector(Read("old.bin")) == first) << "the backup holds the value before the save";
  ASSERT_EQ(Run({"registry", "load", "--save", "-o", "now.bin"}).exitCode, 0);
  EXPECT_TRUE(ToVector(Read("now.bin")) == second);

  // The backup loads back into the registry.
  ASSERT_EQ(Run({"registry", "save", "old.reg", "--save", "--yes"}).exitCode, 0);
  ASSERT_EQ(Run({"registry", "load", "--save", "-o", "now.bin"}).exitCode, 0);
  EXPECT_TRUE(ToVector(Read("now.bin")) == first);

  // The options value is kept the same way, under its own name.
  WriteReg("opts.reg", PatternBlock(kOptionsSize, 43), true);
  ASSERT_EQ(Run({"registry", "save", "opts.reg", "--options", "--yes"}).exitCode, 0);
  r = Run({"registry", "save", "opts.reg", "--options", "--yes", "--backup", "opts-old.reg"});
  ASSERT_EQ(r.exitCode, 0) << r;
  QByteArray optionsValue;
  for (char c : QByteArray("\"DataPC\"=hex:")) optionsValue.append(c).append('\0');
  EXPECT_TRUE(Read("opts-old.reg").contains(optionsValue));
  EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(ToolRegistry, NoBackupNoSave) {
  const Bytes first = PatternBlock(kSaveGameSize, 44);
  Write("first.bin", first);
  Write("second.bin", PatternBlock(kSaveGameSize, 45));
  ASSERT_EQ(Run({"registry", "save", "first.bin", "--save", "--yes"}).exitCode, 0);
  const qsizetype importsBefore = WineCalls().filter("import").size();

  // A read-only backup file, and a folder that does not exist.
  Write("locked.reg", QByteArray("keep me"));
  QFile(Path("locked.reg")).setPermissions(QFileDevice::ReadOwner);
  ToolResult r = Run({"registry", "save", "second.bin", "--save", "--yes", "--backup", "locked.reg"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err, "locked.reg: ERROR: File read only - can't save!\nBackup not written: nothing was saved to the registry.\n");
  EXPECT_EQ(Read("locked.reg"), "keep me");
  r = Run({"registry", "save", "second.bin", "--save", "--yes", "--backup", "no/such/folder/old.reg"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_TRUE(r.err.endsWith("Backup not written: nothing was saved to the registry.\n")) << r.err.toStdString();

  EXPECT_EQ(WineCalls().filter("import").size(), importsBefore) << "nothing was imported";
  ASSERT_EQ(Run({"registry", "load", "--save", "-o", "now.bin"}).exitCode, 0);
  EXPECT_TRUE(ToVector(Read("now.bin")) == first);

  r = Run({"registry", "save", "second.bin", "--save", "--backup", ""});
  EXPECT_EQ(r.exitCode, 2) << r;
  EXPECT_TRUE(r.err.startsWith("vt2-save-tool: empty backup file name\n"));
}

// The value a save overwrites is copied into the user's data folder first.
TEST_F(ToolRegistry, EverySaveKeepsACopyOfWhatItOverwrites) {
  const Bytes first = PatternBlock(kSaveGameSize, 51);
  const Bytes second = PatternBlock(kSaveGameSize, 52);
  Write("first.bin", first);
  Write("second.bin", second);
  auto copies = [&] { return QDir(BackupFolder()).entryList(QDir::Files, QDir::Name); };

  // Nothing there yet: nothing to copy.
  ASSERT_EQ(Run({"registry", "save", "first.bin", "--save", "--yes"}).exitCode, 0);
  EXPECT_TRUE(copies().isEmpty());

  ToolResult r = Run({"registry", "save", "second.bin", "--save", "--yes"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.err, "WARNING: Registry Overwrite: Are you sure?\nYou want to save \"save game data\" to registry.\n"
                   "This will overwrite your current save game!\n(If exist)\nAnswered OK (--yes).\n");
  ASSERT_EQ(copies().size(), 1);
  const QString copy = QDir(BackupFolder()).filePath(copies()[0]);
  EXPECT_TRUE(QRegularExpression("^retail-DataPSX-\\d{8}-\\d{6}Z\\.reg$").match(copies()[0]).hasMatch()) << copies()[0].toStdString();
  ASSERT_EQ(Run({"convert", copy, "-o", "copy.bin"}).exitCode, 0);
  EXPECT_TRUE(ToVector(Read("copy.bin")) == first) << "the copy holds the value before the save";

  // --no-backup: no copy; the options value gets copies of its own name.
  ASSERT_EQ(Run({"registry", "save", "first.bin", "--save", "--yes", "--no-backup"}).exitCode, 0);
  EXPECT_EQ(copies().size(), 1);
  WriteReg("opts.reg", PatternBlock(kOptionsSize, 53), true);
  ASSERT_EQ(Run({"registry", "save", "opts.reg", "--options", "--yes", "--edition", "extreme"}).exitCode, 0);
  ASSERT_EQ(Run({"registry", "save", "opts.reg", "--options", "--yes", "--edition", "extreme"}).exitCode, 0);
  const QStringList now = copies();
  ASSERT_EQ(now.size(), 2) << now.join(' ').toStdString();
  EXPECT_TRUE(now[0].startsWith("extreme-DataPC-")) << now[0].toStdString();

  // With --backup FILE, both copies.
  ASSERT_EQ(Run({"registry", "save", "second.bin", "--save", "--yes", "--backup", "named.reg"}).exitCode, 0);
  EXPECT_EQ(copies().size(), 3);
  ASSERT_EQ(Run({"convert", "named.reg", "-o", "named.bin"}).exitCode, 0);
  EXPECT_TRUE(ToVector(Read("named.bin")) == first);
}

TEST_F(ToolRegistry, NoCopyNoOverwrite) {
  const Bytes first = PatternBlock(kSaveGameSize, 54);
  Write("first.bin", first);
  Write("second.bin", PatternBlock(kSaveGameSize, 55));
  ASSERT_EQ(Run({"registry", "save", "first.bin", "--save", "--yes"}).exitCode, 0);
  const qsizetype importsBefore = WineCalls().filter("import").size();

  // A file where the backups folder should be: the folder cannot be made.
  QDir().mkpath(QFileInfo(BackupFolder()).path());
  Write(QDir(m_dir.path()).relativeFilePath(BackupFolder()), QByteArray("in the way"));
  ToolResult r = Run({"registry", "save", "second.bin", "--save", "--yes"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_TRUE(r.err.contains("Answered OK (--yes).\nERROR: Backup failed - nothing saved!\nThe value in the registry "
                             "could not be copied before the overwrite:\n" + BackupFolder() + "/retail-DataPSX-"))
      << r;
  EXPECT_TRUE(r.err.endsWith(".reg\nThe backups folder cannot be made.\n")) << r;
  EXPECT_EQ(WineCalls().filter("import").size(), importsBefore) << "nothing was imported";
  ASSERT_EQ(Run({"registry", "load", "--save", "-o", "now.bin"}).exitCode, 0);
  EXPECT_TRUE(ToVector(Read("now.bin")) == first);

  // --no-backup saves all the same.
  r = Run({"registry", "save", "second.bin", "--save", "--yes", "--no-backup"});
  EXPECT_EQ(r.exitCode, 0) << r;
}

// "registry restore": the copy goes back into the prefix, key and value it came from; with
// --prefix into another prefix (a relative one made absolute, as Wine takes no other).
TEST_F(ToolRegistry, RestorePutsACopyBackWhereItCameFrom) {
  const Bytes first = PatternBlock(kSaveGameSize, 61);
  Write("first.bin", first);
  Write("second.bin", PatternBlock(kSaveGameSize, 62));
  QDir().mkpath(Path("game"));
  Write("game/system.reg", QByteArray("WINE REGISTRY Version 2\n"));
  ASSERT_EQ(Run({"registry", "save", "first.bin", "--save", "--yes", "--edition", "extreme", "--prefix", "game"}).exitCode, 0);
  ASSERT_EQ(Run({"registry", "save", "second.bin", "--save", "--yes", "--edition", "extreme", "--prefix", "game",
                 "--backup", "old.reg"}).exitCode, 0);
  EXPECT_EQ(Distinct(WinePrefixes()), QStringList{Path("game")}) << "--prefix game is made absolute";
  QByteArray prefixLine;
  for (char c : "; prefix: " + Path("game").toUtf8() + "\r\n") prefixLine.append(c).append('\0');
  EXPECT_TRUE(Read("old.reg").contains(prefixLine)) << "the copy names the prefix as Wine ran in it";

  // Without --yes: the question, and nothing written.
  QFile::remove(Path("registry/prefixes.log"));
  ToolResult r = Run({"registry", "restore", "old.reg"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err, "WARNING: Registry Overwrite: Are you sure?\nYou want to save \"save game data\" to registry.\n"
                   "This will overwrite your current save game!\n(If exist)\n" + kRefusedHint);

  // With --yes, WINEPREFIX elsewhere and the retail edition by default: into the extreme key of
  // the game's prefix.
  r = Run({"registry", "restore", "old.reg", "--yes"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(Distinct(WinePrefixes()), QStringList{Path("game")});
  ASSERT_EQ(Run({"registry", "load", "--save", "--edition", "extreme", "--prefix", Path("game"), "-o", "now.bin"}).exitCode, 0);
  EXPECT_TRUE(ToVector(Read("now.bin")) == first);
  r = Run({"registry", "load", "--save", "-o", "retail.bin"});
  EXPECT_EQ(r.exitCode, 1) << "the retail key was never written: " << r;

  // The README's recipe, word for word, with the copy's name put in.
  QFile readme(QStringLiteral(VT2_SOURCE_DIR "/README.md"));
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  const QRegularExpressionMatch recipe =
      QRegularExpression("`vt2-save-tool (registry restore COPY[^`]*)`").match(QString::fromUtf8(readme.readAll()));
  ASSERT_TRUE(recipe.hasMatch()) << "the README names the restore command";
  Write("third.bin", PatternBlock(kSaveGameSize, 63));
  ASSERT_EQ(Run({"registry", "save", "third.bin", "--save", "--yes", "--edition", "extreme", "--prefix", "game"}).exitCode, 0);
  QStringList words = recipe.captured(1).split(' ', Qt::SkipEmptyParts);
  words.replaceInStrings(QRegularExpression("^COPY$"), Path("old.reg"));
  r = Run(words);
  ASSERT_EQ(r.exitCode, 0) << words.join(' ').toStdString() << "\n" << r;
  ASSERT_EQ(Run({"registry", "load", "--save", "--edition", "extreme", "--prefix", Path("game"), "-o", "now.bin"}).exitCode, 0);
  EXPECT_TRUE(ToVector(Read("now.bin")) == first) << "the README's recipe puts the copy back into the game's prefix";
  // The same without WINEPREFIX, where Wine's default ~/.wine is the prefix in use.
  m_env.remove("WINEPREFIX");
  QDir().mkpath(Path("home/.wine"));
  Write("home/.wine/system.reg", QByteArray("WINE REGISTRY Version 2\n"));
  QFile::remove(Path("registry/prefixes.log"));
  r = Run(words);
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(Distinct(WinePrefixes()), QStringList{Path("game")}) << "never ~/.wine";

  // --prefix names another prefix: the restore goes there.
  QDir().mkpath(Path("other"));
  Write("other/system.reg", QByteArray("WINE REGISTRY Version 2\n"));
  QFile::remove(Path("registry/prefixes.log"));
  r = Run({"registry", "restore", "old.reg", "--yes", "--prefix", "other"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(Distinct(WinePrefixes()), QStringList{Path("other")});
}

// Wine itself fails in the prefix (not owned by the user, ...): told as a failure of Wine with its
// own first line, never as "no data" and never with another prefix to try; a save writes nothing.
TEST_F(ToolRegistry, WineFailuresAreToldAsSuch) {
  // Another prefix holds the game's key, as a failed load would otherwise suggest it.
  QDir().mkpath(Path("home/.wine-veltrane"));
  Write("home/.wine-veltrane/system.reg",
        QByteArray("WINE REGISTRY Version 2\n[Software\\\\Wow6432Node\\\\Orvex\\\\Veltrane\\\\BootSys] 1\n"
                   "\"DataPSX\"=hex:00\n"));
  QDir().mkpath(Path("failing-wine"));
  Write("failing-wine/wine", "#!/bin/sh\necho \"0024:fixme:heap:x a debugging line\" >&2\n"
                             "echo \"wine: '$WINEPREFIX' is not owned by you\" >&2\nexit 1\n");
  QFile(Path("failing-wine/wine")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  m_env.insert(QStringLiteral("PATH"), Path("failing-wine") + QStringLiteral(":/usr/bin:/bin"));
  const QString failed = "ERROR: Registry tool failed!\n(wine exit code 1)\nwine: '" + Path("prefix") +
                         "' is not owned by you\n";
  ToolResult r = Run({"registry", "load", "--save", "-o", "x.bin"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err, failed);
  Write("save.bin", PatternBlock(kSaveGameSize, 71));
  r = Run({"registry", "save", "save.bin", "--save", "--yes"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err, failed) << "no question about data that is not there";
}

// Where the tool looks for the game: --prefix, and the prefixes it finds.
TEST_F(ToolRegistry, PrefixesAndThePrefixOption) {
  auto prefixWith = [&](const QString& name, const QByteArray& key) {
    QDir().mkpath(Path(name));
    Write(name + "/system.reg", "WINE REGISTRY Version 2\n\n#arch=win64\n\n" + key);
    return Path(name);
  };
  const QByteArray both = "[Software\\\\Wow6432Node\\\\Orvex\\\\Veltrane\\\\BootSys] 1\n\"DataPSX\"=hex:00\n\"DataPC\"=hex:00\n";
  const QString wine = prefixWith("home/.wine", "");
  const QString game = prefixWith("home/.wine-veltrane", both);
  const QString steam = prefixWith("home/.local/share/Steam/steamapps/compatdata/9/pfx",
                                    "[Software\\\\Wow6432Node\\\\Orvex\\\\Veltrane Demo\\\\BootSys] 1\n\"DataPSX\"=hex:00\n");

  // The prefix in use (WINEPREFIX, here a folder in no usual place) first.
  ToolResult r = Run({"registry", "prefixes"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, Path("prefix") + "\t-\t-\t-\tin use\n" + wine + "\t-\t-\t-\n" + game + "\tkey\tDataPSX\tDataPC\n" +
                       steam + "\t-\t-\t-\n");
  EXPECT_EQ(r.err, "");
  r = Run({"registry", "prefixes", "--edition", "demo", "--prefix", game, "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "[\n{\"path\": \"" + wine + "\", \"readable\": true, \"key\": false, \"DataPSX\": false, \"DataPC\": false, \"inUse\": false},\n"
                   "{\"path\": \"" + game + "\", \"readable\": true, \"key\": false, \"DataPSX\": false, \"DataPC\": false, \"inUse\": true},\n"
                   "{\"path\": \"" + steam + "\", \"readable\": true, \"key\": true, \"DataPSX\": true, \"DataPC\": false, \"inUse\": false}\n]\n");
  EXPECT_TRUE(WineCalls().isEmpty()) << "listing never starts Wine";

  // --prefix: Wine runs there; the message names it and the prefix that holds the key.
  r = Run({"registry", "load", "--save", "--prefix", wine, "-o", "x.bin"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err, "ERROR: You don't have Veltrane save game data in registry!\n(for Vt2 retail version)\n"
                   "(searched in the Wine prefix " + wine + ")\nThe game's key is in the Wine prefix " + game +
                   "\nName it with --prefix " + game + "\n");
  EXPECT_EQ(WinePrefixes(), QStringList{wine});
  Write("save.bin", PatternBlock(kSaveGameSize, 56));
  r = Run({"registry", "save", "save.bin", "--save", "--yes", "--prefix=" + game});
  EXPECT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(WinePrefixes().mid(1), (QStringList{game, game, game})) << "the probe, the copy's export and the import";

  // A folder without a registry: nothing runs.
  r = Run({"registry", "load", "--save", "--prefix", Path("nothing"), "-o", "x.bin"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err, "ERROR: No Wine prefix with a registry found!\n(" + Path("nothing") + ")\nNothing was run.\n"
                   "The game's key is in the Wine prefix " + game + "\nName it with --prefix " + game + "\n") << r;
  EXPECT_EQ(WinePrefixes().size(), 4);
  // A save there stops before anything runs, with the same words.
  r = Run({"registry", "save", "save.bin", "--save", "--yes", "--prefix", Path("nothing")});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err, "ERROR: No Wine prefix with a registry found!\n(" + Path("nothing") + ")\nNothing was run.\n"
                   "The game's key is in the Wine prefix " + game + "\nName it with --prefix " + game + "\n") << r;
  EXPECT_EQ(WinePrefixes().size(), 4);
  // Several prefixes hold the key: all are named.
  const QString lutris = prefixWith("home/Games/veltrane", both);
  r = Run({"registry", "load", "--save", "--prefix", Path("nothing"), "-o", "x.bin"});
  EXPECT_EQ(r.err, "ERROR: No Wine prefix with a registry found!\n(" + Path("nothing") + ")\nNothing was run.\n"
                   "The game's key is in these Wine prefixes:\n  " + game + "\n  " + lutris +
                   "\nName one with --prefix DIR.\n") << r;
  QDir(lutris).removeRecursively();
  r = Run({"registry", "load", "--save", "--prefix", "", "-o", "x.bin"});
  EXPECT_EQ(r.exitCode, 2) << r;
}

// The same road through the real Wine, in a throwaway prefix (its first start takes seconds).
class ToolRealWine : public ToolTest {};

TEST_F(ToolRealWine, BackupKeepsWhatTheSaveOverwrites) {
  VT2_GTEST_SKIP_ON_WINDOWS("Windows runs reg.exe in no Wine prefix: scripts/test-windows.sh saves and loads "
                            "through it against the Linux tool, and checks the backups");
  if (QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty()) {
    // The test command installs wine and sets VT2_REQUIRE_WINE: there a missing wine is a failure.
    if (qEnvironmentVariableIsSet("VT2_REQUIRE_WINE")) FAIL() << "wine is not installed, but VT2_REQUIRE_WINE is set";
    GTEST_SKIP() << "wine is not installed (scripts/setup.sh installs it)";
  }
  const QString prefix = QStringLiteral(VT2_BINARY_DIR "/wine-tool-backup-test");
  QDir(prefix).removeRecursively();
  m_env.insert("WINEPREFIX", prefix);
  m_env.insert("WINEDEBUG", "-all");
  m_env.insert("WINEDLLOVERRIDES", "mscoree,mshtml=");
  // However the test ends (a failed ASSERT returns early): the server of this prefix, and not the
  // one of the user's default prefix, is stopped, and the prefix goes.
  struct PrefixCleanup {
    QProcessEnvironment env;
    QString prefix;
    ~PrefixCleanup() {
      QProcess server;
      server.setProcessEnvironment(env);
      server.start(QStringLiteral("wineserver"), {QStringLiteral("-k")});
      server.waitForFinished(60000);
      QDir(prefix).removeRecursively();
    }
  } cleanup{m_env, prefix};
  {
    // The prefix, as a player's Wine makes it once; the tool never makes one.
    QProcess wineboot;
    wineboot.setProcessEnvironment(m_env);
    wineboot.start(QStringLiteral("wineboot"), {QStringLiteral("-i")});
    ASSERT_TRUE(wineboot.waitForFinished(300000));
    QProcess server;
    server.setProcessEnvironment(m_env);
    server.start(QStringLiteral("wineserver"), {QStringLiteral("-w")});
    server.waitForFinished(300000);
  }
  const Bytes first = PatternBlock(kSaveGameSize, 46);
  const Bytes second = PatternBlock(kSaveGameSize, 47);
  Write("first.bin", first);
  Write("second.bin", second);
  ToolResult r = Run({"registry", "save", "first.bin", "--save", "--yes"});
  ASSERT_EQ(r.exitCode, 0) << r;
  r = Run({"registry", "save", "second.bin", "--save", "--yes", "--backup", "old.reg"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_TRUE(r.err.endsWith("(If exist)\nAnswered OK (--yes).\n")) << r;
  ASSERT_EQ(Run({"convert", "old.reg", "-o", "old.bin"}).exitCode, 0);
  EXPECT_TRUE(ToVector(Read("old.bin")) == first);
  ASSERT_EQ(Run({"registry", "load", "--save", "-o", "now.bin"}).exitCode, 0);
  EXPECT_TRUE(ToVector(Read("now.bin")) == second);

  // The automatic copy too, restored as the README says, also from another prefix's settings.
  const QStringList copies = QDir(BackupFolder()).entryList(QDir::Files);
  ASSERT_EQ(copies.size(), 1) << copies.join(' ').toStdString();
  m_env.insert("WINEPREFIX", Path("not-the-game"));
  r = Run({"registry", "restore", QDir(BackupFolder()).filePath(copies[0]), "--yes", "--no-backup"});
  ASSERT_EQ(r.exitCode, 0) << r;
  m_env.insert("WINEPREFIX", prefix);
  ASSERT_EQ(Run({"registry", "load", "--save", "-o", "now.bin"}).exitCode, 0);
  EXPECT_TRUE(ToVector(Read("now.bin")) == first) << "the copy put back";

  // The prefix as --prefix names it, and as the listing reads its registry file (Wine writes it
  // when its server ends).
  QProcess server;
  server.setProcessEnvironment(m_env);
  server.start(QStringLiteral("wineserver"), {QStringLiteral("-w")});
  server.waitForFinished(300000);
  m_env.remove("WINEPREFIX");
  r = Run({"registry", "prefixes", "--prefix", prefix});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, prefix + "\tkey\tDataPSX\t-\tin use\n");
  ASSERT_EQ(Run({"registry", "load", "--save", "--prefix", prefix, "-o", "now.bin"}).exitCode, 0);
  EXPECT_TRUE(ToVector(Read("now.bin")) == first);
}

}  // namespace
}  // namespace vt2::test
