/*
 * Turns the place where help was asked for into an address in the help document. HelpPlaceOfWindow
 * or HelpPlaceOfTypeTab picks the place, and HelpAddress appends the place's HelpAnchor to a
 * document path such as FindHelpDocument returns. Unknown windows and tabs fall back to the main
 * window's section. No state is kept between calls, and only FindHelpDocument looks at the disk.
 */
#include "app/HelpDocument.h"

#include <QDir>
#include <QFileInfo>

#include "texts/TextLines.h"

namespace vt2 {

QString HelpAnchor(HelpPlace place) {
  switch (place) {
    case HelpPlace::MainWindow: return QStringLiteral("window");
    case HelpPlace::TracksTab: return QStringLiteral("tracks");
    case HelpPlace::CarsTab: return QStringLiteral("cars");
    case HelpPlace::BonusTab: return QStringLiteral("bonus");
    case HelpPlace::TextsTab: return QStringLiteral("texts");
    case HelpPlace::ExpertTab: return QStringLiteral("expert");
    case HelpPlace::EditEntry: return QStringLiteral("edit-entry");
    case HelpPlace::EditText: return QStringLiteral("one-line-editor");
    case HelpPlace::KeyPad: return QStringLiteral("key-pad");
    case HelpPlace::CommandLineHelp: return QStringLiteral("cmdline");
    case HelpPlace::About: return QStringLiteral("about");
    case HelpPlace::Standings: return QStringLiteral("standings");
    case HelpPlace::RestoreBackup: return QStringLiteral("restore");
  }
  // Reached only by a value outside the enumerators; with no default case above, the compiler can
  // warn when a new place lacks its anchor.
  return QStringLiteral("window");
}

HelpPlace HelpPlaceOfWindow(const QString& objectName, const QString& title) {
  // Must come before the table, which knows this window by object name alone and would answer
  // CommandLineHelp.
  if (objectName == QLatin1StringView("frmCmdLnHlp") &&
      title == QString::fromUtf8(kAsciiHelpCaption.data(), static_cast<qsizetype>(kAsciiHelpCaption.size())))
    return HelpPlace::TextsTab;
  static const struct {
    const char* name;
    HelpPlace place;
  } windows[] = {
      {"frmEditEntry", HelpPlace::EditEntry},      {"frmEditText", HelpPlace::EditText},
      {"frmKeyPad", HelpPlace::KeyPad},            {"frmCmdLnHlp", HelpPlace::CommandLineHelp},
      {"frmAbout", HelpPlace::About},              {"frmStandings", HelpPlace::Standings},
      {"frmRestoreBackup", HelpPlace::RestoreBackup},
  };
  for (const auto& window : windows)
    if (objectName == QLatin1StringView(window.name)) return window.place;
  return HelpPlace::MainWindow;
}

HelpPlace HelpPlaceOfTypeTab(int index) {
  switch (index) {
    case 0: return HelpPlace::TracksTab;
    case 1: return HelpPlace::CarsTab;
    case 2: return HelpPlace::BonusTab;
    case 3: return HelpPlace::TextsTab;
    case 4: return HelpPlace::ExpertTab;
    default: return HelpPlace::MainWindow;
  }
}

QString HelpAddress(const QString& documentPath, HelpPlace place) {
  return documentPath + u'#' + HelpAnchor(place);
}

QString FindHelpDocument(const QString& relative, const QString& startDirectory, const QString& programDirectory) {
  QString path = relative;
  // Outside Windows a backslash is an ordinary file name character, so ".\HELP" would not be split
  // into folders.
  path.replace(u'\\', u'/');
  const QString candidates[] = {
      QDir(startDirectory).absoluteFilePath(path),
      QDir(programDirectory).absoluteFilePath(path),
      QDir(QDir(programDirectory).absoluteFilePath(QString::fromLatin1(kInstalledDataFolder))).absoluteFilePath(path),
  };
  // Order decides when several exist. The path is cleaned only on return:
  // "/usr/bin/../share/vt2-save-mixer/./HELP/Vt2Mixer.htm" becomes
  // "/usr/share/vt2-save-mixer/HELP/Vt2Mixer.htm".
  for (const QString& candidate : candidates)
    if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
  return QDir::cleanPath(candidates[0]);
}

}  // namespace vt2
