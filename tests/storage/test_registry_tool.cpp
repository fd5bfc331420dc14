// The registry tool's command lines and the process runner. The stand-in `wine` of
// tests/data/fake-wine is put first on the PATH, as the program looks `wine` up there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "storage/RegistryTool.h"

namespace vt2 {
namespace {

// Checks which command lines a RegistryTool builds for Wine and for Windows, which key it
// exchanges data with, and how a run's outcome is reported. Most tests hand it a runner that
// records commands instead of starting them, then compare program and arguments; a few start real
// processes through QProcessRunner. The environment steers the Wine side: PATH decides which wine
// is found and WINEPREFIX which registry is meant, so both are set for a scope and put back
// afterwards. The Windows side gets its platform, program and rights from a RegistryHost value and
// so runs on other systems too.
const QString kFakeWineDir = QStringLiteral(VT2_TEST_DATA_DIR "/fake-wine");
const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane Demo\\BootSys");

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // Whether the variable was set is noted before it is overwritten, because qgetenv gives an empty
  // array both for an unset and for an empty variable. The name is kept as a pointer, so pass a
  // literal or something that outlives the object.
  ScopedEnv(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)) {
    m_old = qgetenv(name);
    qputenv(name, value);
  }
  // Objects in one scope are destroyed in reverse order, so nested settings of the same variable
  // unwind to the first value.
  ~ScopedEnv() {
    if (m_had) qputenv(m_name, m_old);
    else qunsetenv(m_name);
  }

 private:
  const char* m_name;
  bool m_had;
  QByteArray m_old;
};

// Records each command; an export of a key named in `existingKeys` writes its file, as the tool
// does for a key that exists; `exitCode` is every run's exit status.
class RecordingRunner : public ProcessRunner {
 public:
  ToolRun Run(const ProcessCommand& command) override {
    commands.push_back(command);
    const QStringList& a = command.arguments;
    // The verb is searched for because its place differs: index 1 after "reg" in a wine command,
    // index 0 for reg itself. The key follows it, then the file, and the bound makes sure both are
    // there.
    const qsizetype exportAt = a.indexOf(QStringLiteral("export"));
    if (exportAt >= 0 && exportAt + 2 < a.size() && existingKeys.contains(a[exportAt + 1])) {
      // The file argument is not used, as it is in the tool's own form, such as Z:\tmp\x, which a
      // POSIX system cannot open as the intended path.
      QFile file(exportFile);
      if (file.open(QIODevice::WriteOnly)) file.write("REGEDIT4\r\n");
    }
    ToolRun run;
    run.started = true;
    // An export of a key that is not listed gets the same exit status as one that is. In these
    // tests only the presence of the file tells whether the key exists.
    run.exitCode = exitCode;
    return run;
  }
  std::vector<ProcessCommand> commands;
  // Compared as exact, case-sensitive text, so a key must be spelled just as the tool passes it.
  QStringList existingKeys;
  QString exportFile;  // where an export of an existing key writes (the path as the program uses it)
  int exitCode = 0;
};

// A Wine prefix that holds a registry, made in a scratch folder and named by WINEPREFIX.
class ScratchPrefix {
 public:
  // The folder must exist before its path goes into the variable. Members are initialised in the
  // order they are declared, so m_dir has to stay ahead of m_env; on destruction the variable is
  // restored before the folder is deleted.
  ScratchPrefix() : m_env("WINEPREFIX", m_dir.path().toLocal8Bit()) {
    // A prefix counts as holding a registry through this file; with an empty folder the tool
    // starts nothing and reports WinePrefixMissing.
    QFile systemReg(m_dir.filePath("system.reg"));
    if (systemReg.open(QIODevice::WriteOnly)) systemReg.write("WINE REGISTRY Version 2\n");
  }

 private:
  QTemporaryDir m_dir;
  ScopedEnv m_env;
};

TEST(RegistryTool, RunsWineRegWithArgumentLists) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: the stand-in wine is a shell script, and this is the Wine road of systems other than Windows";
#else
  ScratchPrefix prefix;
  ScopedEnv path("PATH", (kFakeWineDir + ":/usr/bin:/bin").toLocal8Bit());
  auto runner = std::make_shared<RecordingRunner>();
  RegistryTool tool(runner);
  // A path with a blank and shell characters is passed as one argument, never through a shell.
  QString file = QStringLiteral("/tmp/some dir/$(x);'q'/Vt2SMtmp.tmp");
  // The same path as wine has to see it: Z: in front and each slash turned into a backslash, while
  // the blank, quotes and shell characters stay as they are.
  QString toolFile = QStringLiteral("Z:\\tmp\\some dir\\$(x);'q'\\Vt2SMtmp.tmp");
  tool.ExportKey(kKey, file);
  tool.ImportFile(file);
  QString wine = kFakeWineDir + QStringLiteral("/wine");
  ASSERT_EQ(runner->commands.size(), 2u);
  // The key contains a blank and is still one list element. /y belongs to the export alone, where
  // reg would otherwise ask before overwriting an existing file.
  EXPECT_EQ(runner->commands[0], (ProcessCommand{wine, {"reg", "export", kKey, toolFile, "/reg:32", "/y"}}));
  EXPECT_EQ(runner->commands[1], (ProcessCommand{wine, {"reg", "import", toolFile, "/reg:32"}}));
#endif
}

TEST(RegistryTool, WithoutWineOnThePathNothingRuns) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: the stand-in wine is a shell script, and this is the Wine road of systems other than Windows";
#else
  ScratchPrefix prefix;
  QTemporaryDir empty;
  // An empty folder as the whole PATH hides any installed wine. The prefix above is valid, so the
  // missing program is the only reason left for not starting.
  ScopedEnv path("PATH", empty.path().toLocal8Bit());
  auto runner = std::make_shared<RecordingRunner>();
  RegistryTool tool(runner);
  ToolRun run = tool.ExportKey(kKey, QStringLiteral("/tmp/x"));
  EXPECT_FALSE(run.started);
  EXPECT_FALSE(run.Ran());
  EXPECT_TRUE(runner->commands.empty());
#endif
}

TEST(RegistryTool, ToolPathIsOnWinesZDrive) {
  EXPECT_EQ(RegistryTool::ToolPath(QStringLiteral("/a/b/c.tmp")), QStringLiteral("Z:\\a\\b\\c.tmp"));
  // A relative path has to become absolute first; merely putting Z: in front would give "Z:c.tmp",
  // which lacks the backslash asked for here.
  QString relative = RegistryTool::ToolPath(QStringLiteral("c.tmp"));
  EXPECT_TRUE(relative.startsWith(QStringLiteral("Z:\\"))) << relative.toStdString();
  EXPECT_TRUE(relative.endsWith(QStringLiteral("\\c.tmp"))) << relative.toStdString();
}

TEST(QProcessRunner, ReportsExitCodesAndStartFailures) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: the programs run are POSIX shell commands (/bin/sh, kill -9)";
#else
  QProcessRunner runner;
  ToolRun ok = runner.Run({QStringLiteral("/bin/sh"), {"-c", "exit 0"}});
  EXPECT_TRUE(ok.Ran());
  EXPECT_EQ(ok.exitCode, 0);
  // Ran() means that the program started and finished, not that it succeeded: exit code 3 still
  // counts as a run, so callers must look at exitCode too.
  ToolRun three = runner.Run({QStringLiteral("/bin/sh"), {"-c", "exit 3"}});
  EXPECT_TRUE(three.Ran());
  EXPECT_EQ(three.exitCode, 3);
  // $$ is the shell's own process id, so the shell kills itself. That gives a process that started
  // but did not end normally, which must stay distinct from one that never started.
  ToolRun killed = runner.Run({QStringLiteral("/bin/sh"), {"-c", "kill -9 $$"}});
  EXPECT_TRUE(killed.started);
  EXPECT_TRUE(killed.crashed);
  ToolRun missing = runner.Run({QStringLiteral("/nonexistent/tool"), {}});
  EXPECT_FALSE(missing.started);
#endif
}

TEST(QProcessRunner, ExportAndImportThroughTheStandInWine) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: the stand-in wine is a shell script, and this is the Wine road of systems other than Windows";
#else
  ScratchPrefix prefix;
  QTemporaryDir dir;
  ScopedEnv path("PATH", (kFakeWineDir + ":/usr/bin:/bin").toLocal8Bit());
  ScopedEnv registry("VT2_FAKE_REGISTRY", dir.filePath("registry").toLocal8Bit());
  RegistryTool tool;
  QString exported = dir.filePath("export.tmp");

  ToolRun missingKey = tool.ExportKey(kKey, exported);
  EXPECT_TRUE(missingKey.Ran());
  EXPECT_EQ(missingKey.exitCode, 1);
  EXPECT_FALSE(QFile::exists(exported)) << "a missing key exports nothing";

  QString import = dir.filePath("import.reg");
  QFile file(import);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("REGEDIT4\r\n\r\n[" + kKey.toLatin1() + "]\r\n\"DataPC\"=hex:01,02\r\n\r\n");
  // Closing flushes the buffered bytes to disk; the import runs in another process and would
  // otherwise find an incomplete file.
  file.close();
  EXPECT_EQ(tool.ImportFile(import).exitCode, 0);
  EXPECT_EQ(tool.ExportKey(kKey, exported).exitCode, 0);
  QFile out(exported);
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  QByteArray bytes = out.readAll();
  ASSERT_GE(bytes.size(), 2);
  EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE"));
  // Skips the 2 mark bytes and counts in 16-bit units: a file of 102 bytes holds 50 of them. The
  // size check above keeps this from going negative.
  QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
  EXPECT_TRUE(text.startsWith("Windows Registry Editor Version 5.00\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("\"DataPC\"=hex:01,02\r\n")) << text.toStdString();
#endif
}

// ---------------------------------------------------------------------------------------------
// The choices of both platforms, as pure functions of the platform

TEST(RegistryToolPlatforms, ProgramArgumentsAndPathsDifferOnlyInTheProgramsName) {
  const QString file = QStringLiteral("/tmp/a b/Vt2SMtmp.tmp");
  EXPECT_EQ(ToolNameFor(Platform::Windows), "reg");
  EXPECT_EQ(ToolNameFor(Platform::Wine), "wine");
  EXPECT_EQ(ToolPathFor(Platform::Windows, QStringLiteral("C:/Users/p/AppData/Local/Temp/Vt2SMtmp.tmp")),
            "C:\\Users\\p\\AppData\\Local\\Temp\\Vt2SMtmp.tmp");
  EXPECT_EQ(ToolPathFor(Platform::Wine, file), "Z:\\tmp\\a b\\Vt2SMtmp.tmp");
  const QString toolFile = QStringLiteral("T:\\x.tmp");
  // The file is already in the tool's form here. The argument builders put it in the list
  // unchanged; converting it is the job of ToolPathFor.
  const QStringList windowsExport = ExportArguments(Platform::Windows, kKey, toolFile);
  const QStringList wineExport = ExportArguments(Platform::Wine, kKey, toolFile);
  EXPECT_EQ(windowsExport, (QStringList{"export", kKey, toolFile, "/reg:32", "/y"}));
  EXPECT_EQ(wineExport, QStringList{"reg"} + windowsExport) << "wine runs the same reg";
  EXPECT_EQ(ImportArguments(Platform::Windows, toolFile), (QStringList{"import", toolFile, "/reg:32"}));
  EXPECT_EQ(ImportArguments(Platform::Wine, toolFile), (QStringList{"reg", "import", toolFile, "/reg:32"}));
}

TEST(RegistryToolPlatforms, VirtualStoreCopyComesFirstForMachineKeysOnWindowsOnly) {
  const QString retail = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys");
  const QString extreme = QStringLiteral("HKEY_CURRENT_USER\\Software\\Orvex\\Veltrane\\BootSys");
  const QString store = QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\VirtualStore\\MACHINE\\SOFTWARE\\");
  // The expected lists are ordered by preference, since an export tries the keys from the front.
  // For a machine key on 64-bit Windows, "HKEY_LOCAL_MACHINE\Software\" is replaced by the store
  // path plus "WOW6432Node\", and the key itself follows as the fallback.
  struct Case {
    const char* why;
    Platform platform;
    bool windows64;
    QString key;
    QStringList expected;
  } cases[] = {
      {"64-bit Windows: the 32-bit view's copy", Platform::Windows, true, retail,
       {store + "WOW6432Node\\Orvex\\Veltrane\\BootSys", retail}},
      {"32-bit Windows: no Wow6432Node", Platform::Windows, false, retail, {store + "Orvex\\Veltrane\\BootSys", retail}},
      {"blanks in the key are kept", Platform::Windows, true, kKey,
       {store + "WOW6432Node\\Orvex\\Veltrane Demo\\BootSys", kKey}},
      {"the user's own key is never redirected", Platform::Windows, true, extreme, {extreme}},
      {"Wine redirects nothing", Platform::Wine, true, retail, {retail}},
  };
  for (const Case& c : cases) EXPECT_EQ(ExchangeKeysFor(c.platform, c.windows64, c.key), c.expected) << c.why;
  EXPECT_TRUE(IsMachineKey(retail));
  EXPECT_FALSE(IsMachineKey(extreme));
}

TEST(RegistryToolPlatforms, NotFoundMessagesNameTheWinePrefixOutsideWindows) {
  EXPECT_EQ(SearchedPlaceLine(Platform::Windows, QStringLiteral("/home/p/.wine")), "");
  EXPECT_EQ(SearchedPlaceLine(Platform::Wine, QStringLiteral("/home/p/.wine")),
            "\r\n(searched in the Wine prefix /home/p/.wine)");
  // A default-constructed environment is empty, so the variables of the machine running the test
  // cannot influence the result.
  QProcessEnvironment env;
  env.insert(QStringLiteral("HOME"), QStringLiteral("/home/p"));
  EXPECT_EQ(WinePrefixFolder(env), "/home/p/.wine") << "the default prefix";
  // HOME is still set, so this shows that WINEPREFIX wins over the default, and that it is taken
  // as it stands with no "/.wine" added.
  env.insert(QStringLiteral("WINEPREFIX"), QStringLiteral("/games/vt2"));
  EXPECT_EQ(WinePrefixFolder(env), "/games/vt2");
}

// The Windows road, run here with the platform as a value: the VirtualStore copy when it exists.
class WindowsRoad : public ::testing::Test {
 protected:
  // The members below are initialised before this body runs, so file and runner are ready to use.
  // Tests may still change host, but must do so before they build their tool from it.
  WindowsRoad() {
    host.platform = Platform::Windows;
    host.program = QStringLiteral("C:\\Windows\\System32\\reg.exe");
    host.windows64 = true;
    runner->exportFile = file;
  }
  // Index 1 is the key only in the Windows form, {"export", key, file, ...}; a wine command has
  // "reg" in front and would need index 2.
  QString ExportedKey(std::size_t i) const { return runner->commands.at(i).arguments.at(1); }

  QTemporaryDir dir;
  // Derived from dir, so it must stay declared after it. The recording runner writes its exports
  // here, and the tests pass the same path to the tool.
  QString file = dir.filePath("Vt2SMtmp.tmp");
  std::shared_ptr<RecordingRunner> runner = std::make_shared<RecordingRunner>();
  RegistryHost host;
  const QString retail = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys");
  const QString copy = QStringLiteral(
      "HKEY_CURRENT_USER\\Software\\Classes\\VirtualStore\\MACHINE\\SOFTWARE\\WOW6432Node\\Orvex\\Veltrane\\BootSys");
};

TEST_F(WindowsRoad, RunsRegItselfWithNoWinePrefixCheck) {
  // On the Wine side a prefix folder that does not exist would stop the command, so the import
  // being recorded shows that Windows skips that check.
  ScopedEnv noPrefix("WINEPREFIX", dir.filePath("nothing-here").toLocal8Bit());
  RegistryTool tool(runner, host);
  // The key given along with the file says where the data goes. It does not appear in the command;
  // it serves to judge a refused import.
  tool.ImportFile(file, copy);
  ASSERT_EQ(runner->commands.size(), 1u);
  EXPECT_EQ(runner->commands[0].program, host.program);
  EXPECT_EQ(runner->commands[0].arguments.first(), "import");
}

TEST_F(WindowsRoad, LoadsTheVirtualStoreCopyWhenItExists) {
  // Both keys exist, so a single recorded command shows that the search ends at the first hit and
  // that the copy is preferred.
  runner->existingKeys = {copy, retail};
  RegistryTool tool(runner, host);
  ToolRun run = tool.ExportKey(retail, file);
  EXPECT_TRUE(run.Ran());
  ASSERT_EQ(runner->commands.size(), 1u) << "the copy was found first";
  EXPECT_EQ(ExportedKey(0), copy);
  EXPECT_TRUE(QFile::exists(file));
}

TEST_F(WindowsRoad, LoadsTheKeyItselfWithoutACopy) {
  runner->existingKeys = {retail};
  RegistryTool tool(runner, host);
  tool.ExportKey(retail, file);
  // The first export exits with 0 but writes no file, so the tool has to go by the file, not the
  // exit status, to move on to the key itself.
  ASSERT_EQ(runner->commands.size(), 2u);
  EXPECT_EQ(ExportedKey(0), copy);
  EXPECT_EQ(ExportedKey(1), retail);
  EXPECT_TRUE(QFile::exists(file));
}

TEST_F(WindowsRoad, SavesIntoTheCopyWhenItExistsElseTheKey) {
  RegistryTool tool(runner, host);
  // The runner is shared with the tool, so changing its keys here takes effect in a tool that
  // already exists.
  runner->existingKeys = {copy};
  EXPECT_EQ(tool.ExchangeKey(retail, file), copy);
  // The look-up works by exporting to this path and seeing whether a file appears. One left behind
  // would make the next look-up believe in a copy that is no longer there.
  EXPECT_FALSE(QFile::exists(file)) << "the look-up leaves no file behind";
  runner->existingKeys = {};
  EXPECT_EQ(tool.ExchangeKey(retail, file), retail);
  const QString user = QStringLiteral("HKEY_CURRENT_USER\\Software\\Orvex\\Veltrane\\BootSys");
  // Drops the commands of the two look-ups above, so that the emptiness check below speaks for the
  // user's key alone.
  runner->commands.clear();
  EXPECT_EQ(tool.ExchangeKey(user, file), user);
  EXPECT_TRUE(runner->commands.empty()) << "nothing to look up for the user's own key";
}

TEST_F(WindowsRoad, AFailedImportUnderTheMachineKeyWithoutRightsSaysSo) {
  // The special problem needs three things together: a failed import, no administrator rights and
  // a machine key. The other rows each change one of them and expect None.
  struct Case {
    const char* why;
    bool adminRights;
    int exitCode;
    bool machineKey;
    ToolProblem expected;
  } cases[] = {
      {"refused: no administrator rights", false, 1, true, ToolProblem::MachineKeyNeedsRights},
      {"with rights it is a plain failure", true, 1, true, ToolProblem::None},
      {"the VirtualStore copy needs no rights", false, 1, false, ToolProblem::None},
      {"a successful import", false, 0, true, ToolProblem::None},
  };
  for (const Case& c : cases) {
    // Rights and exit code are set before a new tool is made for the row, because the tool
    // receives the host when it is constructed.
    host.adminRights = c.adminRights;
    runner->exitCode = c.exitCode;
    RegistryTool tool(runner, host);
    ToolRun run = tool.ImportFile(file, c.machineKey ? retail : copy);
    EXPECT_EQ(run.problem, c.expected) << c.why;
  }
}

TEST(RegistryToolWine, RunsNothingWithoutAPrefixThatHoldsARegistry) {
  QTemporaryDir dir;
  auto runner = std::make_shared<RecordingRunner>();
  RegistryHost host;
  host.platform = Platform::Wine;
  // The program is given, so a wine that cannot be found is ruled out as the reason for not
  // running. Nothing is started, so the path need not exist.
  host.program = QStringLiteral("/usr/bin/wine");
  struct Case {
    const char* why;
    QString prefix;
    bool makeFolder;
  } cases[] = {
      {"a folder that does not exist", dir.filePath("missing"), false},
      {"an empty folder", dir.filePath("empty"), true},
  };
  for (const Case& c : cases) {
    if (c.makeFolder) QDir().mkpath(c.prefix);
    // Lives for one round of the loop, so each row starts from the original WINEPREFIX.
    ScopedEnv prefix("WINEPREFIX", c.prefix.toLocal8Bit());
    RegistryTool tool(runner, host);
    ToolRun exported = tool.ExportKey(kKey, dir.filePath("x.tmp"));
    ToolRun imported = tool.ImportFile(dir.filePath("x.tmp"), kKey);
    EXPECT_FALSE(exported.started) << c.why;
    EXPECT_EQ(exported.problem, ToolProblem::WinePrefixMissing) << c.why;
    // The result carries the folder that was looked at, so a message can name it without reading
    // the environment again.
    EXPECT_EQ(exported.prefix, c.prefix) << c.why;
    EXPECT_EQ(imported.problem, ToolProblem::WinePrefixMissing) << c.why;
    // The runner is shared by all rows and never cleared, so the list must still be empty after
    // the last one.
    EXPECT_TRUE(runner->commands.empty()) << c.why;
    EXPECT_FALSE(QFileInfo::exists(c.prefix + "/system.reg")) << c.why;
  }
}

TEST(RegistryToolWine, TheWaitingNoteSaysWhatIsAwaited) {
  // The wording follows the verb, export or import. The second line, about the slow start, comes
  // with the wine command and is absent for reg.exe.
  EXPECT_EQ(WaitingNoteText({"/usr/bin/wine", {"reg", "export", kKey, "Z:\\x", "/reg:32", "/y"}}),
            "Waiting for the registry tool to export the game's key...\n(Wine can take some seconds to start.)");
  EXPECT_EQ(WaitingNoteText({"C:\\Windows\\System32\\reg.exe", {"import", "C:\\x", "/reg:32"}}),
            "Waiting for the registry tool to import the data...");
}

}  // namespace
}  // namespace vt2
