// Where the help document is found: under the start folder, beside the program (a build folder),
// or in the installed data folder beside the program's bin folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/HelpDocument.h"
#include "texts/TextLines.h"

namespace vt2::test {
namespace {

const QString kRelative = QStringLiteral(".\\HELP\\Vt2Mixer.htm");

void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(HelpDocument, FirstExistingPlaceWins) {
  QTemporaryDir root;
  const QString start = root.filePath("start");
  const QString bin = root.filePath("usr/bin");
  const QString installed = root.filePath("usr/share/vt2-save-mixer/HELP/Vt2Mixer.htm");
  QDir().mkpath(start);
  QDir().mkpath(bin);

  // Nowhere: the start folder's path, which the shell then fails to open quietly.
  EXPECT_EQ(FindHelpDocument(kRelative, start, bin), QDir::cleanPath(start + "/HELP/Vt2Mixer.htm"));

  Touch(installed);
  EXPECT_EQ(FindHelpDocument(kRelative, start, bin), QDir::cleanPath(installed)) << "the installed way";

  Touch(bin + "/HELP/Vt2Mixer.htm");
  EXPECT_EQ(FindHelpDocument(kRelative, start, bin), QDir::cleanPath(bin + "/HELP/Vt2Mixer.htm"))
      << "beside the program, as in the build folder";

  Touch(start + "/HELP/Vt2Mixer.htm");
  EXPECT_EQ(FindHelpDocument(kRelative, start, bin), QDir::cleanPath(start + "/HELP/Vt2Mixer.htm"));
  EXPECT_EQ(FindHelpDocument("./HELP/Vt2Mixer.htm", start, bin), QDir::cleanPath(start + "/HELP/Vt2Mixer.htm"));
}

}  // namespace
}  // namespace vt2::test

namespace vt2::test {
namespace {

QString HelpText() {
  QFile file(QStringLiteral(VT2_TEST_DATA_DIR "/../../HELP/Vt2Mixer.htm"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return QString::fromUtf8(file.readAll());
}

// F1 opens the help at the section of the window or tab where it was pressed: every place has a
// section of its own in the document.
TEST(HelpDocument, EveryPlaceHasItsSection) {
  const QString help = HelpText();
  const struct {
    HelpPlace place;
    const char* anchor;
  } places[] = {
      {HelpPlace::MainWindow, "window"},        {HelpPlace::TracksTab, "tracks"},
      {HelpPlace::CarsTab, "cars"},             {HelpPlace::BonusTab, "bonus"},
      {HelpPlace::TextsTab, "texts"},           {HelpPlace::ExpertTab, "expert"},
      {HelpPlace::EditEntry, "edit-entry"},     {HelpPlace::EditText, "one-line-editor"},
      {HelpPlace::KeyPad, "key-pad"},           {HelpPlace::CommandLineHelp, "cmdline"},
      {HelpPlace::About, "about"},              {HelpPlace::Standings, "standings"},
      {HelpPlace::RestoreBackup, "restore"},
  };
  for (const auto& p : places) {
    EXPECT_EQ(HelpAnchor(p.place), QLatin1String(p.anchor));
    EXPECT_EQ(help.count(QStringLiteral("id=\"%1\"").arg(QLatin1String(p.anchor))), 1) << p.anchor;
  }
  EXPECT_EQ(HelpAddress("/usr/share/vt2-save-mixer/HELP/Vt2Mixer.htm", HelpPlace::KeyPad),
            "/usr/share/vt2-save-mixer/HELP/Vt2Mixer.htm#key-pad");
}

// Which section a window or type tab asks for.
TEST(HelpDocument, PlacesOfWindowsAndTabs) {
  const struct {
    const char* window;
    HelpPlace place;
  } windows[] = {
      {"frmEditEntry", HelpPlace::EditEntry},     {"frmEditText", HelpPlace::EditText},
      {"frmKeyPad", HelpPlace::KeyPad},           {"frmCmdLnHlp", HelpPlace::CommandLineHelp},
      {"frmAbout", HelpPlace::About},             {"frmStandings", HelpPlace::Standings},
      {"frmRestoreBackup", HelpPlace::RestoreBackup}, {"frmVt2SaveMixer", HelpPlace::MainWindow},
      {"", HelpPlace::MainWindow},
  };
  for (const auto& w : windows) EXPECT_EQ(HelpPlaceOfWindow(QLatin1String(w.window)), w.place) << w.window;
  // The command-line help's window with the character table: the texts' section.
  const QString table = QString::fromUtf8(kAsciiHelpCaption.data(), qsizetype(kAsciiHelpCaption.size()));
  EXPECT_EQ(HelpPlaceOfWindow("frmCmdLnHlp", table), HelpPlace::TextsTab);
  EXPECT_EQ(HelpPlaceOfWindow("frmCmdLnHlp", "Vt2 Save Mixer Command Line Parameters"), HelpPlace::CommandLineHelp);
  const HelpPlace tabs[] = {HelpPlace::TracksTab, HelpPlace::CarsTab, HelpPlace::BonusTab, HelpPlace::TextsTab,
                            HelpPlace::ExpertTab};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(HelpPlaceOfTypeTab(i), tabs[i]) << i;
  EXPECT_EQ(HelpPlaceOfTypeTab(-1), HelpPlace::MainWindow);
  EXPECT_EQ(HelpPlaceOfTypeTab(5), HelpPlace::MainWindow);
}

// What the program keeps, and where, as the help tells it.
TEST(HelpDocument, SaysWhatTheProgramKeeps) {
  const QString help = HelpText();
  EXPECT_FALSE(help.contains("keeps no settings")) << "it remembers the Wine prefix";
  EXPECT_FALSE(help.contains("never writes anything on its own")) << "it writes copies before a registry save";
  for (const char* place : {"~/.config/Vt2 Save Mixer/Vt2 Save Mixer.conf", "~/.local/share/Vt2 Save Mixer/backups",
                            "%APPDATA%\\Vt2 Save Mixer\\backups"})
    EXPECT_TRUE(help.contains(QLatin1String(place))) << place;
  // Restore from Backup opens a window of its own (no longer the Load dialog).
  QFile readmeFile(QStringLiteral(VT2_TEST_DATA_DIR "/../../README.md"));
  ASSERT_TRUE(readmeFile.open(QIODevice::ReadOnly));
  const QString readme = QString::fromUtf8(readmeFile.readAll()).simplified();
  for (const QString& text : {help.simplified(), readme}) {
    EXPECT_FALSE(text.contains("opens the Load dialog")) << "the restore has a window of its own";
    EXPECT_FALSE(text.contains("keeps no settings"));
  }
  EXPECT_TRUE(readme.contains("\"Restore from Backup...\" opens a window of its own"));
  EXPECT_TRUE(help.contains("<p id=\"restore\"><b>Restore from Backup.</b>"));
}

}  // namespace
}  // namespace vt2::test
