// The registry tool's command lines and the process runner. The stand-in `wine` of
// tests/data/fake-wine is put first on the PATH, as the program looks `wine` up there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "storage/RegistryTool.h"

namespace vt2 {
namespace {

const QString kFakeWineDir = QStringLiteral(VT2_TEST_DATA_DIR "/fake-wine");
const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane Demo\\BootSys");

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)) {
    m_old = qgetenv(name);
    qputenv(name, value);
  }
  ~ScopedEnv() {
    if (m_had) qputenv(m_name, m_old);
    else qunsetenv(m_name);
  }

 private:
  const char* m_name;
  bool m_had;
  QByteArray m_old;
};

class RecordingRunner : public ProcessRunner {
 public:
  ToolRun Run(const ProcessCommand& command) override {
    commands.push_back(command);
    return ToolRun{true, false, 0};
  }
  std::vector<ProcessCommand> commands;
};

TEST(RegistryTool, RunsWineRegWithArgumentLists) {
  ScopedEnv path("PATH", (kFakeWineDir + ":/usr/bin:/bin").toLocal8Bit());
  auto runner = std::make_shared<RecordingRunner>();
  RegistryTool tool(runner);
  // A path with a blank and shell characters is passed as one argument, never through a shell.
  QString file = QStringLiteral("/tmp/some dir/$(x);'q'/Vt2SMtmp.tmp");
  QString toolFile = QStringLiteral("Z:\\tmp\\some dir\\$(x);'q'\\Vt2SMtmp.tmp");
  tool.ExportKey(kKey, file);
  tool.ImportFile(file);
  QString wine = kFakeWineDir + QStringLiteral("/wine");
  ASSERT_EQ(runner->commands.size(), 2u);
  EXPECT_EQ(runner->commands[0], (ProcessCommand{wine, {"reg", "export", kKey, toolFile, "/reg:32", "/y"}}));
  EXPECT_EQ(runner->commands[1], (ProcessCommand{wine, {"reg", "import", toolFile, "/reg:32"}}));
}

TEST(RegistryTool, WithoutWineOnThePathNothingRuns) {
  QTemporaryDir empty;
  ScopedEnv path("PATH", empty.path().toLocal8Bit());
  auto runner = std::make_shared<RecordingRunner>();
  RegistryTool tool(runner);
  ToolRun run = tool.ExportKey(kKey, QStringLiteral("/tmp/x"));
  EXPECT_FALSE(run.started);
  EXPECT_FALSE(run.Ran());
  EXPECT_TRUE(runner->commands.empty());
}

TEST(RegistryTool, ToolPathIsOnWinesZDrive) {
  EXPECT_EQ(RegistryTool::ToolPath(QStringLiteral("/a/b/c.tmp")), QStringLiteral("Z:\\a\\b\\c.tmp"));
  QString relative = RegistryTool::ToolPath(QStringLiteral("c.tmp"));
  EXPECT_TRUE(relative.startsWith(QStringLiteral("Z:\\"))) << relative.toStdString();
  EXPECT_TRUE(relative.endsWith(QStringLiteral("\\c.tmp"))) << relative.toStdString();
}

TEST(QProcessRunner, ReportsExitCodesAndStartFailures) {
  QProcessRunner runner;
  ToolRun ok = runner.Run({QStringLiteral("/bin/sh"), {"-c", "exit 0"}});
  EXPECT_TRUE(ok.Ran());
  EXPECT_EQ(ok.exitCode, 0);
  ToolRun three = runner.Run({QStringLiteral("/bin/sh"), {"-c", "exit 3"}});
  EXPECT_TRUE(three.Ran());
  EXPECT_EQ(three.exitCode, 3);
  ToolRun killed = runner.Run({QStringLiteral("/bin/sh"), {"-c", "kill -9 $$"}});
  EXPECT_TRUE(killed.started);
  EXPECT_TRUE(killed.crashed);
  ToolRun missing = runner.Run({QStringLiteral("/nonexistent/tool"), {}});
  EXPECT_FALSE(missing.started);
}

TEST(QProcessRunner, ExportAndImportThroughTheStandInWine) {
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
  file.close();
  EXPECT_EQ(tool.ImportFile(import).exitCode, 0);
  EXPECT_EQ(tool.ExportKey(kKey, exported).exitCode, 0);
  QFile out(exported);
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  QByteArray bytes = out.readAll();
  ASSERT_GE(bytes.size(), 2);
  EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE"));
  QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
  EXPECT_TRUE(text.startsWith("Windows Registry Editor Version 5.00\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("\"DataPC\"=hex:01,02\r\n")) << text.toStdString();
}

}  // namespace
}  // namespace vt2
