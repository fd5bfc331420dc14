#pragma once
// Where the help document is found. The program names it by a path relative to its folder
// (".\HELP\Vt2Mixer.htm"); a run from the build folder finds it beside the program, an installed
// program in the shared data folder beside its bin folder (<prefix>/share/vt2-save-mixer/HELP).
#include <QString>

namespace vt2 {

// The installed place of the help folder, relative to the program's folder.
inline constexpr const char* kInstalledDataFolder = "../share/vt2-save-mixer";

// The first existing of: `relative` under the start folder, under the program's folder, under
// the installed data folder. When none exists, the path under the start folder (opening it then
// fails as the shell's open action reports it, which is nothing).
QString FindHelpDocument(const QString& relative, const QString& startDirectory, const QString& programDirectory);

// Where F1 was pressed: the main window on one of its type tabs, or one of the other windows.
enum class HelpPlace {
  MainWindow,  // no type tab shown
  TracksTab,
  CarsTab,
  BonusTab,
  TextsTab,
  ExpertTab,
  EditEntry,   // the record editor
  EditText,    // the one-line text editor
  KeyPad,
  CommandLineHelp,
  About,
  Standings,
  RestoreBackup,  // Restore from Backup
};

// The section of the help document (its anchor) that tells about `place`.
QString HelpAnchor(HelpPlace place);

// The place of the program's window named `objectName` ("frmEditEntry", ...), whose caption is
// `title`; MainWindow for the main window and any window without a section of its own. The
// command-line help's window showing the character table (its caption) is at the texts' section,
// which tells what the game can show.
HelpPlace HelpPlaceOfWindow(const QString& objectName, const QString& title = QString());

// The place of the main window's type tab at `index` (Tracks 0, Cars 1, Bonus 2, Cheats && Text 3,
// Expert 4); MainWindow for none.
HelpPlace HelpPlaceOfTypeTab(int index);

// The help document's address at `place`'s section.
QString HelpAddress(const QString& documentPath, HelpPlace place);

}  // namespace vt2
