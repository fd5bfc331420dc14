#pragma once
// The main window's menu bar: File, Save Game (Edit), Where, Mix Options, Tools and Help. It only
// builds the entries and keeps their shown state; the window connects each entry to its command.
//
// A new entry: a member below, one line in the constructor that makes it with AddEntry() in its
// menu, and one connect() in the window's ConnectWidgets().
#include <QMenuBar>
#include <array>

#include "app/AppState.h"

class QAbstractButton;
class QAction;
class QMenu;

namespace vt2 {

class MainMenuBar : public QMenuBar {
  Q_OBJECT

 public:
  explicit MainMenuBar(QWidget* parent = nullptr);

  // An entry with its object name (for tests and the keyboard) and caption, at the end of `menu`.
  static QAction* AddEntry(QMenu* menu, const char* name, const QString& caption);
  static QAction* AddSeparator(QMenu* menu, const char* name);

  // The entries that belong to one kind of slot: the save game tools or the text tools show,
  // and are enabled while the shown slot holds data.
  void ShowSlotTools(bool optionsSlot, bool loaded);
  // The slot entries: the shown one checked; the entries that depend on the slot follow it.
  void CheckSlot(int slot);
  // The source entries follow the source option buttons.
  void CheckSource(bool file);
  // Load and Save in the File menu take the captions and the state of the command row's buttons.
  void FollowLoadSave(const QAbstractButton& load, const QAbstractButton& save);
  // "Visit Home..." and the separator above it show only where the program has a home page.
  void ShowHomePage(bool shown);

  // The menus, for entries added after the ones built here.
  QMenu* mnuFile = nullptr;
  QMenu* mnuSaveGame = nullptr;
  QMenu* mnuWhere = nullptr;
  QMenu* mnuMixOptions = nullptr;
  QMenu* mnuTools = nullptr;
  QMenu* mnuHelp = nullptr;

  // File
  QAction* mnuLoadData = nullptr;
  QAction* mnuSaveData = nullptr;
  QAction* mnuRestoreBackup = nullptr;  // the copies taken before registry saves, one written back; on any slot
  QAction* mnuExit = nullptr;
  // Save Game (Edit)
  std::array<QAction*, kSlotCount> mnuSGx{};
  // Where
  QAction* mnuSourceReg = nullptr;
  QAction* mnuSourceFile = nullptr;
  // Mix Options
  QAction* mnuAutoMix = nullptr;
  QAction* mnuKeepMixedData = nullptr;
  // Tools
  QAction* mnuClear = nullptr;
  QAction* mnuFixCars = nullptr;
  QAction* mnuFixCombatTr = nullptr;
  QAction* mnuImportTxt = nullptr;
  QAction* mnuExportTxt = nullptr;
  QAction* mnuSep2 = nullptr;
  QAction* mnuClearAllTxt = nullptr;
  QAction* mnuStandings = nullptr;  // the standings window, whatever the shown slot
  // Help
  QAction* mnuHlp = nullptr;
  QAction* mnuCmdLnHlp = nullptr;
  QAction* mnuAsciiHlp = nullptr;
  QAction* mnuSep4 = nullptr;
  QAction* mnuHomePage = nullptr;
  QAction* mnuAbout = nullptr;
};

}  // namespace vt2
