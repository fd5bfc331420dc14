// Against the real Wine: both blocks are saved into a throwaway prefix through the Save command
// and read back through the Load command, byte for byte, and the prefix's registry file shows
// where a 32-bit game finds them. The first start of Wine in a new prefix takes some seconds.
#include <QProcess>
#include <QStandardPaths>

#include "app/SaveCommand.h"
#include "test_load_support.h"

namespace vt2::test {
namespace {

const QString kDemoKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane Demo\\BootSys");

void RunWineServer(const QString& argument) {
  QProcess::execute(QStringLiteral("wineserver"), {argument});
}

TEST(RealWine, SaveAndLoadBackThroughTheRegistry) {
  if (QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty()) {
    // The test command installs wine and sets VT2_REQUIRE_WINE: there a missing wine is a failure.
    if (qEnvironmentVariableIsSet("VT2_REQUIRE_WINE")) FAIL() << "wine is not installed, but VT2_REQUIRE_WINE is set";
    GTEST_SKIP() << "wine is not installed (scripts/setup.sh installs it)";
  }
  const QString prefix = QStringLiteral(VT2_BINARY_DIR "/wine-registry-test");
  ScopedEnv winePrefix("WINEPREFIX", prefix.toLocal8Bit());
  ScopedEnv wineDebug("WINEDEBUG", "-all");
  ScopedEnv noInstallers("WINEDLLOVERRIDES", "mscoree,mshtml=");
  RunWineServer("-k");  // a server left from an earlier run of this test
  QDir(prefix).removeRecursively();

  QTemporaryDir scratch;
  QDir(scratch.path()).mkpath("temp");
  AppState state;
  state.startDirectory = QDir::currentPath();
  state.programDirectory = scratch.path();
  state.tempFilePath = TempFilePathIn(scratch.filePath("temp"));
  state.registryKey = kRetailKey;
  FakeDialogPort port;
  RecordingHooks hooks(port);
  RegistryTool tool;

  const auto saveGame = PatternBlock(kSaveGameSize, 31);
  const auto options = PatternBlock(kOptionsSize, 32);
  std::copy(saveGame.begin(), saveGame.end(), state.Block(kSaveGame1).begin());
  std::copy(options.begin(), options.end(), state.Block(kGameOptions).begin());
  state.slotData[kSaveGame1].loaded = state.slotData[kGameOptions].loaded = true;
  for (auto& memory : state.memory) memory.source = DataSource::Registry;

  // The key does not exist yet: the question says so, OK creates it.
  state.currentSlot = kSaveGame1;
  port.QueueAnswer(MsgAnswer::Ok);
  RunSaveCommand(state, port, tool);
  ASSERT_EQ(port.Messages(), QList<Message>{NoPreviousRegistryDataQuestion(kSaveGame1)});

  // Now it exists: the overwrite question, then the options value joins the save game value.
  port.Clear();
  state.currentSlot = kGameOptions;
  port.QueueAnswer(MsgAnswer::Ok);
  RunSaveCommand(state, port, tool);
  ASSERT_EQ(port.Messages(), QList<Message>{RegistryOverwriteQuestion(kGameOptions)});
  EXPECT_FALSE(QFileInfo::exists(state.tempFilePath));

  // Read both back into empty slots.
  port.Clear();
  state.currentSlot = kSaveGame2;
  RunLoadCommand(state, port, hooks, tool);
  EXPECT_TRUE(port.Messages().isEmpty());
  ASSERT_TRUE(state.SlotLoaded(kSaveGame2));
  EXPECT_TRUE(ToVector(state.Block(kSaveGame2)) == saveGame) << "save game block read back";

  port.Clear();
  state.currentSlot = kGameOptions;
  state.slotData[kGameOptions].loaded = false;
  std::fill(state.Block(kGameOptions).begin(), state.Block(kGameOptions).end(), 0);
  RunLoadCommand(state, port, hooks, tool);
  EXPECT_TRUE(port.Messages().isEmpty());
  ASSERT_TRUE(state.SlotLoaded(kGameOptions));
  EXPECT_TRUE(ToVector(state.Block(kGameOptions)) == options) << "options block read back";
  EXPECT_FALSE(QFileInfo::exists(state.tempFilePath));

  // Another edition's key does not exist.
  port.Clear();
  state.gameEdition = kEditionDemo;
  state.registryKey = kDemoKey;
  state.currentSlot = kSaveGame1;
  state.slotData[kSaveGame1].loaded = false;
  RunLoadCommand(state, port, hooks, tool);
  EXPECT_EQ(port.Messages(),
            QList<Message>{Info("ERROR", "You don't have Veltrane save game data in registry!\r\n(for Vt2 demo version)")});
  EXPECT_FALSE(state.SlotLoaded(kSaveGame1));

  // Where a 32-bit game looks: the 32-bit view of the 64-bit prefix.
  RunWineServer("-w");
  QByteArray systemReg = ReadAll(prefix + "/system.reg");
  qsizetype key = systemReg.indexOf("[Software\\\\Wow6432Node\\\\Orvex\\\\Veltrane\\\\BootSys]");
  ASSERT_GE(key, 0) << "the key is under Wow6432Node";
  qsizetype nextKey = systemReg.indexOf("\n[", key + 1);
  QByteArray section = systemReg.mid(key, nextKey < 0 ? -1 : nextKey - key);
  EXPECT_TRUE(section.contains("\"DataPSX\"=hex:")) << section.left(300).toStdString();
  EXPECT_TRUE(section.contains("\"DataPC\"=hex:")) << section.left(300).toStdString();
}

}  // namespace
}  // namespace vt2::test
