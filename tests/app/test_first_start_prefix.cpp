// The first start on a machine where the game lies in a Wine prefix of its own: with no ~/.wine
// and nothing chosen yet, the one prefix that holds the game's key is taken; messages about a
// missing prefix name the prefixes found and how to choose one (the window's menu, the tool's
// --prefix).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "../support/NotOnWindows.h"
#include "app/SlotFiles.h"
#include "app/WinePrefixChoice.h"

namespace vt2::test {
namespace {

const QString kRetailKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys");
// A registry file doubles each backslash and C++ doubles it again, so four here are two in the
// file. The section path leaves out HKEY_LOCAL_MACHINE and has Wow6432Node, where a 64-bit prefix
// keeps the keys of 32-bit programs; kRetailKey has no such part, so the search must match both
// spellings.
const QByteArray kHoldsKey = "WINE REGISTRY Version 2\n\n#arch=win64\n\n"
                             "[Software\\\\Wow6432Node\\\\Orvex\\\\Veltrane\\\\BootSys] 1\n\"DataPSX\"=hex:00\n";
// The same header without the key's section, so a prefix holding this is passed over for the
// missing key and not for an unreadable registry.
const QByteArray kLacksKey = "WINE REGISTRY Version 2\n\n#arch=win64\n\n";

class FirstStart : public ::testing::Test {
 protected:
  void SetUp() override { VT2_GTEST_SKIP_ON_WINDOWS("Wine prefixes are Linux's: on Windows the program uses Windows' own registry"); }
  QString Home(const QString& relative = {}) const { return QDir(m_home.path()).filePath(relative); }
  // Makes a prefix out of a folder and its system.reg, and returns the full path for comparing
  // with Found(). The file is closed on return, so a search right afterwards reads all of it.
  QString Prefix(const QString& relative, const QByteArray& system) {
    EXPECT_TRUE(QDir().mkpath(Home(relative)));
    QFile file(Home(relative + "/system.reg"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(system);
    return Home(relative);
  }
  // The default environment is empty, not the process's own, so a WINEPREFIX set in the
  // developer's shell cannot change the result.
  QString Found(const QProcessEnvironment& environment = QProcessEnvironment()) {
    return FoundStartWinePrefix(environment, m_settings, Home(), Home(".wine"), kRetailKey);
  }
  QTemporaryDir m_home;
  QTemporaryDir m_config;
  // Must stay below m_config, whose path it uses when it is built. The INI file there keeps the
  // user's real settings out of the test.
  QSettings m_settings{m_config.filePath("settings.ini"), QSettings::IniFormat};
};

// The steps share one home folder and build on each other, so their order matters.
TEST_F(FirstStart, TheOnePrefixHoldingTheKeyIsTaken) {
  EXPECT_EQ(Found(), QString()) << "no prefix at all";
  Prefix(".wine-empty", kLacksKey);
  EXPECT_EQ(Found(), QString()) << "a prefix without the key";
  const QString lutris = Prefix("Games/veltrane", kHoldsKey);
  EXPECT_EQ(Found(), lutris);
  EXPECT_EQ(FoundWinePrefixStatusText(lutris), "Wine prefix: " + lutris + " (found: it holds the game's key)");

  // The user's own choices come first.
  QProcessEnvironment given;
  // This prefix lacks the key while Games/veltrane holds it: the empty result shows that a given
  // choice is not overruled by a better find.
  given.insert("WINEPREFIX", Home(".wine-empty"));
  EXPECT_EQ(Found(given), QString()) << "WINEPREFIX given";
  m_settings.setValue(kWinePrefixSetting, Home(".wine-empty"));
  EXPECT_EQ(Found(), QString()) << "a prefix chosen before";
  // Without this the stored choice would also explain the next empty result.
  m_settings.remove(kWinePrefixSetting);
  Prefix(".wine", kLacksKey);
  EXPECT_EQ(Found(), QString()) << "Wine's default prefix is there: it is used as Wine uses it";
  QDir(Home(".wine")).removeRecursively();
  // The find returns once the choices are gone, so each of them alone caused its empty result.
  EXPECT_EQ(Found(), lutris);

  Prefix(".local/share/Steam/steamapps/compatdata/4711/pfx", kHoldsKey);
  EXPECT_EQ(Found(), QString()) << "several: the user chooses";
}

TEST(MissingPrefixMessage, NamesThePrefixesFoundAndHowToChoose) {
  VT2_GTEST_SKIP_ON_WINDOWS("Wine prefixes are Linux's: on Windows the program uses Windows' own registry");
  ToolRun run;
  run.problem = ToolProblem::WinePrefixMissing;
  run.prefix = "/home/anna/.wine";
  const QString head = "No Wine prefix with a registry found!\r\n(/home/anna/.wine)\r\nNothing was run.\r\n";
  // None, one or several prefixes found, each for both choosers. Only a single find lets the
  // tool's text spell out the whole --prefix argument; with two it falls back to DIR.
  const struct {
    QStringList found;
    PrefixChooser chooser;
    QString tail;
  } cases[] = {
      {{}, PrefixChooser::Window, "Choose the Wine prefix the game is installed in: Where > Wine Prefix."},
      {{}, PrefixChooser::Tool, "Name the Wine prefix the game is installed in with --prefix DIR."},
      {{"/home/anna/Games/vt2"}, PrefixChooser::Window,
       "The game's key is in the Wine prefix /home/anna/Games/vt2\r\nChoose it in Where > Wine Prefix."},
      {{"/home/anna/Games/vt2"}, PrefixChooser::Tool,
       "The game's key is in the Wine prefix /home/anna/Games/vt2\r\nName it with --prefix /home/anna/Games/vt2"},
      {{"/home/anna/Games/vt2", "/home/anna/.wine-proton"}, PrefixChooser::Window,
       "The game's key is in these Wine prefixes:\r\n  /home/anna/Games/vt2\r\n  /home/anna/.wine-proton\r\n"
       "Choose one in Where > Wine Prefix."},
      {{"/home/anna/Games/vt2", "/home/anna/.wine-proton"}, PrefixChooser::Tool,
       "The game's key is in these Wine prefixes:\r\n  /home/anna/Games/vt2\r\n  /home/anna/.wine-proton\r\n"
       "Name one with --prefix DIR."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RegistryToolMessage(run, c.chooser, c.found),
              (Message{"ERROR", head + c.tail, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok}))
        << c.tail.toStdString();
  }
}

}  // namespace
}  // namespace vt2::test
