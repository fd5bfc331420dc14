// Against the real Wine: in one throwaway prefix, both blocks of every edition's key (the user's own
// key of the extreme edition and the keys with blanks included) are saved through the Save command
// and read back through the Load command, byte for byte, and the prefix's registry files show where
// a 32-bit game finds them. Before that, with the prefix not made yet, loading and saving run
// nothing and leave the folder alone. Making the prefix takes some seconds.
#include <QProcess>
#include <QStandardPaths>

#include "../support/NotOnWindows.h"
#include "app/Edition.h"
#include "app/SaveCommand.h"
#include "test_load_support.h"

namespace vt2::test {
namespace {

void RunWineServer(const QString& argument) { QProcess::execute(QStringLiteral("wineserver"), {argument}); }

// The section of a registry file of Wine that holds `key` (as the file writes it), or empty.
QByteArray Section(const QByteArray& registryFile, const QByteArray& key) {
  qsizetype at = registryFile.indexOf("[" + key + "]");
  if (at < 0) return {};
  qsizetype next = registryFile.indexOf("\n[", at + 1);
  return registryFile.mid(at, next < 0 ? -1 : next - at);
}

class RealWine : public ::testing::Test {
 protected:
  void SetUp() override {
    VT2_GTEST_SKIP_ON_WINDOWS("Windows runs reg itself, in no Wine prefix (test_save_windows_registry)");
    if (QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty()) {
      // The test command installs wine and sets VT2_REQUIRE_WINE: there a missing wine is a failure.
      if (qEnvironmentVariableIsSet("VT2_REQUIRE_WINE")) FAIL() << "wine is not installed, but VT2_REQUIRE_WINE is set";
      GTEST_SKIP() << "wine is not installed (scripts/setup.sh installs it)";
    }
    RunWineServer("-k");  // a server left from an earlier run of this test
    QDir(prefix).removeRecursively();
    QDir(scratch.path()).mkpath("temp");
    state.startDirectory = QDir::currentPath();
    state.programDirectory = scratch.path();
    state.tempFilePath = TempFilePathIn(scratch.filePath("temp"));
    for (auto& memory : state.memory) memory.source = DataSource::Registry;
  }
  // However the test ended: this prefix's server stops (WINEPREFIX is the test's here) and the
  // prefix goes.
  void TearDown() override {
    if (IsSkipped() || QStandardPaths::findExecutable(QStringLiteral("wineserver")).isEmpty()) return;
    RunWineServer("-k");
    QDir(prefix).removeRecursively();
  }
  void UseEdition(const QString& edition) {
    state.gameEdition = edition;
    state.registryKey = RegistryKeyFor(edition);
  }
  void Fill(int slot, const std::vector<std::uint8_t>& bytes) {
    std::copy(bytes.begin(), bytes.end(), state.Block(slot).begin());
    state.slotData[slot].loaded = true;
  }
  void Empty(int slot) {
    std::fill(state.Block(slot).begin(), state.Block(slot).end(), 0);
    state.slotData[slot].loaded = false;
  }

  const QString prefix = QStringLiteral(VT2_BINARY_DIR "/wine-registry-test");
  ScopedEnv winePrefix{"WINEPREFIX", prefix.toLocal8Bit()};
  ScopedEnv wineDebug{"WINEDEBUG", "-all"};
  ScopedEnv noInstallers{"WINEDLLOVERRIDES", "mscoree,mshtml="};
  QTemporaryDir scratch;
  AppState state;
  FakeDialogPort port;
  RecordingHooks hooks{port};
  RegistryTool tool;
};

TEST_F(RealWine, AllEditionsKeysRoundTripInOnePrefixAndAMissingPrefixIsLeftAlone) {
  // No prefix yet: nothing runs, nothing is created, and the message names the folder.
  UseEdition(kEditionRetail);
  Fill(kSaveGame1, PatternBlock(kSaveGameSize, 1));
  const Message noPrefix = RegistryToolMessage([&] {
    ToolRun run;
    run.problem = ToolProblem::WinePrefixMissing;
    run.prefix = prefix;
    return run;
  }());
  EXPECT_TRUE(noPrefix.text.contains(prefix)) << noPrefix.text.toStdString();
  state.currentSlot = kSaveGame2;
  RunLoadCommand(state, port, hooks, tool);
  EXPECT_EQ(port.Messages(), QList<Message>{noPrefix});
  EXPECT_FALSE(state.SlotLoaded(kSaveGame2));
  port.Clear();
  state.currentSlot = kSaveGame1;
  RunSaveCommand(state, port, tool);
  EXPECT_EQ(port.Messages(), QList<Message>{noPrefix}) << "no question, no import";
  EXPECT_FALSE(QFileInfo::exists(prefix)) << "Wine must not have made a prefix";

  // The prefix, as a player's Wine makes it once.
  ASSERT_EQ(QProcess::execute(QStringLiteral("wineboot"), {QStringLiteral("-i")}), 0);
  RunWineServer("-w");
  ASSERT_TRUE(QFileInfo::exists(prefix + "/system.reg"));

  const QString searched = "\r\n(searched in the Wine prefix " + prefix + ")";
  unsigned seed = 10;
  for (const QString& edition : {kEditionRetail, kEditionExtreme, kEditionMini, kEditionDemo}) {
    SCOPED_TRACE(edition.toStdString());
    UseEdition(edition);
    const auto saveGame = PatternBlock(kSaveGameSize, ++seed);
    const auto options = PatternBlock(kOptionsSize, ++seed);
    Fill(kSaveGame1, saveGame);
    Fill(kGameOptions, options);

    // Nothing there yet: the load says so, naming the prefix searched.
    port.Clear();
    state.currentSlot = kSaveGame2;
    Empty(kSaveGame2);
    RunLoadCommand(state, port, hooks, tool);
    EXPECT_EQ(port.Messages(), QList<Message>{Info("ERROR", "You don't have Veltrane save game data in registry!\r\n"
                                                            "(for Vt2 " + edition + " version)" + searched)});

    // The key does not exist yet: the question says so, OK creates it.
    port.Clear();
    state.currentSlot = kSaveGame1;
    port.QueueAnswer(MsgAnswer::Ok);
    RunSaveCommand(state, port, tool);
    ASSERT_EQ(port.Messages(), QList<Message>{NoPreviousRegistryDataQuestion(kSaveGame1, tool.SearchedPlaceText())});

    // Now it exists: the overwrite question, then the options value joins the save game value.
    port.Clear();
    state.currentSlot = kGameOptions;
    port.QueueAnswer(MsgAnswer::Ok);
    RunSaveCommand(state, port, tool);
    ASSERT_EQ(port.Messages(), QList<Message>{RegistryOverwriteQuestion(kGameOptions)});
    EXPECT_FALSE(QFileInfo::exists(state.tempFilePath));

    // Both read back into empty slots.
    port.Clear();
    state.currentSlot = kSaveGame2;
    RunLoadCommand(state, port, hooks, tool);
    EXPECT_TRUE(port.Messages().isEmpty());
    ASSERT_TRUE(state.SlotLoaded(kSaveGame2));
    EXPECT_TRUE(ToVector(state.Block(kSaveGame2)) == saveGame) << "save game block read back";

    port.Clear();
    state.currentSlot = kGameOptions;
    Empty(kGameOptions);
    RunLoadCommand(state, port, hooks, tool);
    EXPECT_TRUE(port.Messages().isEmpty());
    ASSERT_TRUE(state.SlotLoaded(kGameOptions));
    EXPECT_TRUE(ToVector(state.Block(kGameOptions)) == options) << "options block read back";
    EXPECT_FALSE(QFileInfo::exists(state.tempFilePath));
  }

  // Where a 32-bit game looks: the 32-bit view of the machine's keys in the 64-bit prefix, the
  // user's own key as it is.
  RunWineServer("-w");
  const QByteArray systemReg = ReadAll(prefix + "/system.reg");
  const QByteArray userReg = ReadAll(prefix + "/user.reg");
  struct Place {
    QByteArray file;
    QByteArray key;
  } places[] = {
      {systemReg, "Software\\\\Wow6432Node\\\\Orvex\\\\Veltrane\\\\BootSys"},
      {systemReg, "Software\\\\Wow6432Node\\\\Orvex\\\\Veltrane Mini\\\\BootSys"},
      {systemReg, "Software\\\\Wow6432Node\\\\Orvex\\\\Veltrane Demo\\\\BootSys"},
      {userReg, "Software\\\\Orvex\\\\Veltrane\\\\BootSys"},
  };
  for (const Place& place : places) {
    const QByteArray section = Section(place.file, place.key);
    EXPECT_TRUE(section.contains("\"DataPSX\"=hex:")) << place.key.toStdString() << "\n" << section.left(300).toStdString();
    EXPECT_TRUE(section.contains("\"DataPC\"=hex:")) << place.key.toStdString();
  }
}

}  // namespace
}  // namespace vt2::test
