// The Windows road through the registry, for real: on Windows the Save and Load commands run the
// system's own reg.exe (under Wine, Wine's reg.exe, the same call as on a player's Windows). Both
// blocks of every edition's key are saved and read back byte for byte, and the values lie where the
// 32-bit game finds them. The test writes the game's keys into the registry of the machine it runs
// on, so it runs only where that registry is a throwaway one: VT2_THROWAWAY_REGISTRY=1 (the Windows
// checks set it in their throwaway Wine prefix). On other systems test_save_wine_registry runs the
// same round trip through wine reg.
#include <QProcess>

#include "app/Edition.h"
#include "app/SaveCommand.h"
#include "storage/Platform.h"
#include "test_load_support.h"

namespace vt2::test {
namespace {

// Runs reg.exe with these arguments; returns its exit code (-1: it did not run).
int Reg(const QStringList& arguments) {
  QProcess reg;
  reg.start(QStringLiteral("reg"), arguments);
  if (!reg.waitForFinished(120000)) return -1;
  return reg.exitStatus() == QProcess::NormalExit ? reg.exitCode() : -1;
}

class WindowsRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kHostPlatform != Platform::Windows)
      GTEST_SKIP() << "the Windows road runs on Windows; test_save_wine_registry runs the Wine road here";
    if (qEnvironmentVariable("VT2_THROWAWAY_REGISTRY") != QStringLiteral("1"))
      GTEST_SKIP() << "writes the game's keys into this machine's registry: set VT2_THROWAWAY_REGISTRY=1 "
                      "only in a throwaway Wine prefix or on a test machine";
    QDir(scratch.path()).mkpath("temp");
    state.startDirectory = QDir::currentPath();
    state.programDirectory = scratch.path();
    state.tempFilePath = TempFilePathIn(scratch.filePath("temp"));
    for (auto& memory : state.memory) memory.source = DataSource::Registry;
    RemoveKeys();
  }
  void TearDown() override {
    if (!IsSkipped()) RemoveKeys();
  }
  // The keys of every edition, in both views, and the user's VirtualStore copies of them.
  static void RemoveKeys() {
    for (const QString& edition : {kEditionRetail, kEditionExtreme, kEditionMini, kEditionDemo}) {
      const QString key = RegistryKeyFor(edition);
      for (const QString& view : {QStringLiteral("/reg:32"), QStringLiteral("/reg:64")})
        Reg({QStringLiteral("delete"), key, QStringLiteral("/f"), view});
    }
    Reg({QStringLiteral("delete"), QStringLiteral("HKCU\\Software\\Classes\\VirtualStore\\MACHINE\\SOFTWARE\\WOW6432Node\\Orvex"),
         QStringLiteral("/f")});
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

  QTemporaryDir scratch;
  AppState state;
  FakeDialogPort port;
  RecordingHooks hooks{port};
  RegistryTool tool;
};

TEST_F(WindowsRegistry, AllEditionsKeysRoundTripThroughRegExe) {
  EXPECT_EQ(tool.SearchedPlaceText(), QString()) << "Windows names no Wine prefix";
  unsigned seed = 30;
  for (const QString& edition : {kEditionRetail, kEditionExtreme, kEditionMini, kEditionDemo}) {
    SCOPED_TRACE(edition.toStdString());
    UseEdition(edition);
    const auto saveGame = PatternBlock(kSaveGameSize, ++seed);
    const auto options = PatternBlock(kOptionsSize, ++seed);
    Fill(kSaveGame1, saveGame);
    Fill(kGameOptions, options);

    // Nothing there yet: the load says so, and names no Wine prefix.
    port.Clear();
    state.currentSlot = kSaveGame2;
    Empty(kSaveGame2);
    RunLoadCommand(state, port, hooks, tool);
    EXPECT_EQ(port.Messages(), QList<Message>{Info("ERROR", "You don't have Veltrane save game data in registry!\r\n"
                                                            "(for Vt2 " + edition + " version)")});

    // The key does not exist yet: the question says so, OK creates it.
    port.Clear();
    state.currentSlot = kSaveGame1;
    port.QueueAnswer(MsgAnswer::Ok);
    RunSaveCommand(state, port, tool);
    ASSERT_EQ(port.Messages(), QList<Message>{NoPreviousRegistryDataQuestion(kSaveGame1, QString())});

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

  // Where the 32-bit game looks: its view of the machine's keys (Wow6432Node, seen from the
  // 64-bit view), the user's own key as it is.
  const QStringList places = {
      QStringLiteral("HKLM\\Software\\Wow6432Node\\Orvex\\Veltrane\\BootSys"),
      QStringLiteral("HKLM\\Software\\Wow6432Node\\Orvex\\Veltrane Mini\\BootSys"),
      QStringLiteral("HKLM\\Software\\Wow6432Node\\Orvex\\Veltrane Demo\\BootSys"),
      RegistryKeyFor(kEditionExtreme),
  };
  for (const QString& place : places) {
    for (const QString& value : {QStringLiteral("DataPSX"), QStringLiteral("DataPC")})
      EXPECT_EQ(Reg({QStringLiteral("query"), place, QStringLiteral("/v"), value, QStringLiteral("/reg:64")}), 0)
          << place.toStdString() << " " << value.toStdString();
  }
}

}  // namespace
}  // namespace vt2::test
