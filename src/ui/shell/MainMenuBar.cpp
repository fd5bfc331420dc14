// The main window's menu bar: builds the entries and keeps their shown state.
#include "ui/shell/MainMenuBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace vt2 {

namespace {

// The key in the menu's shortcut column. The window itself handles the key everywhere (its key
// filter); the entry's own shortcut only acts while its menu is open.
void ShowKeyInMenu(QAction* action, Qt::Key key) {
  action->setShortcut(QKeySequence(key));
  // An action's shortcut covers the whole window by default. Narrowed to the menu, it leaves F1
  // and F2 to the window's key filter instead of competing with it.
  action->setShortcutContext(Qt::WidgetShortcut);
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
  QMenu* menu = bar->addMenu(caption);
  menu->setObjectName(QLatin1String(name));
  return menu;
}

// No action group ties these entries together, and Qt flips a checkable entry by itself on each
// click. CheckSlot() and CheckSource() therefore set every entry of their group, not just the
// newly chosen one.
QAction* AddCheckEntry(QMenu* menu, const char* name, const QString& caption, bool checked) {
  QAction* action = MainMenuBar::AddEntry(menu, name, caption);
  action->setCheckable(true);
  action->setChecked(checked);
  return action;
}

}  // namespace

QAction* MainMenuBar::AddEntry(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QLatin1String(name));
  return action;
}

// A separator is an action too, so it can be named here and later hidden along with the entries it
// sets apart.
QAction* MainMenuBar::AddSeparator(QMenu* menu, const char* name) {
  QAction* separator = menu->addSeparator();
  separator->setObjectName(QLatin1String(name));
  return separator;
}

// Entries appear in the order they are added, so the order of these calls is the layout of each
// menu.
MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent) {
  mnuFile = AddMenu(this, "mnuFile", QStringLiteral("&File"));
  mnuLoadData = AddEntry(mnuFile, "mnuLoadData", QStringLiteral("&Load Data 1..."));
  mnuSaveData = AddEntry(mnuFile, "mnuSaveData", QStringLiteral("&Save Data 1..."));
  // Holds until FollowLoadSave() copies the state of the command row's Save button.
  mnuSaveData->setEnabled(false);
  AddSeparator(mnuFile, "mnuSepBackup");
  mnuRestoreBackup = AddEntry(mnuFile, "mnuRestoreBackup", QStringLiteral("Restore from &Backup..."));
  AddSeparator(mnuFile, "mnuSep1");
  mnuExit = AddEntry(mnuFile, "mnuExit", QStringLiteral("E&xit"));

  mnuSaveGame = AddMenu(this, "mnuSaveGame", QStringLiteral("Save &Game (Edit)"));
  // The index is the slot number, so the captions must stay in the order of the slot constants.
  const QString slotCaptions[kSlotCount] = {QStringLiteral("Save Game &1"), QStringLiteral("Save Game &2"),
                                            QStringLiteral("Mixed Save Game [&3]"), QStringLiteral("Game Options [&4]")};
  for (int i = 0; i < kSlotCount; ++i) {
    mnuSGx[i] = AddCheckEntry(mnuSaveGame, "", slotCaptions[i], i == kSaveGame1);
    // Replaces the empty name given above, as the number is only known at run time: slot 2 becomes
    // "mnuSGx_2".
    mnuSGx[i]->setObjectName(QStringLiteral("mnuSGx_%1").arg(i));
  }
  mnuSGx[kMixedSaveGame]->setEnabled(false);  // nothing can be mixed yet

  mnuWhere = AddMenu(this, "mnuWhere", QStringLiteral("&Where"));
  mnuSourceReg = AddCheckEntry(mnuWhere, "mnuSourceReg", QStringLiteral("&Registry"), true);
  mnuSourceFile = AddCheckEntry(mnuWhere, "mnuSourceFile", QStringLiteral("Fil&e"), false);

  mnuMixOptions = AddMenu(this, "mnuMixOptions", QStringLiteral("Mix &Options"));
  // The window passes on only changes of the check boxes, so both entries have to start in the
  // same state as their boxes.
  mnuAutoMix = AddCheckEntry(mnuMixOptions, "mnuAutoMix", QStringLiteral("A&uto Mix"), true);
  mnuKeepMixedData = AddCheckEntry(mnuMixOptions, "mnuKeepMixedData", QStringLiteral("&Keep mixed data"), true);

  mnuTools = AddMenu(this, "mnuTools", QStringLiteral("&Tools"));
  mnuClear = AddEntry(mnuTools, "mnuClear", QStringLiteral("&Clear records"));
  mnuFixCars = AddEntry(mnuTools, "mnuFixCars", QStringLiteral("Fix Cars &Issues"));
  mnuFixCombatTr = AddEntry(mnuTools, "mnuFixCombatTr", QStringLiteral("Fix can't win Com&bat Tracks"));
  mnuImportTxt = AddEntry(mnuTools, "mnuImportTxt", QStringLiteral("&Import text..."));
  mnuExportTxt = AddEntry(mnuTools, "mnuExportTxt", QStringLiteral("Export text..."));
  mnuSep2 = AddSeparator(mnuTools, "mnuSep2");
  mnuClearAllTxt = AddEntry(mnuTools, "mnuClearAllTxt", QStringLiteral("&Clear all text"));
  AddSeparator(mnuTools, "mnuSep6");
  mnuStandings = AddEntry(mnuTools, "mnuStandings", QStringLiteral("&Standings..."));
  mnuStandings->setShortcut(QKeySequence(Qt::Key_F3));  // anywhere in the window
  // F3 is dead as well while the entry is disabled, since Qt does not trigger a disabled action.
  mnuStandings->setEnabled(false);                       // until a save game holds data
  // Has to follow the Tools entries above, because it uses their pointers.
  ShowSlotTools(false, false);

  mnuHelp = AddMenu(this, "mnuHelp", QStringLiteral("&Help"));
  mnuHlp = AddEntry(mnuHelp, "mnuHlp", QStringLiteral("Help [F1]"));
  ShowKeyInMenu(mnuHlp, Qt::Key_F1);
  AddSeparator(mnuHelp, "mnuSep3");
  mnuCmdLnHlp = AddEntry(mnuHelp, "mnuCmdLnHlp", QStringLiteral("Comman&d Line Help"));
  mnuAsciiHlp = AddEntry(mnuHelp, "mnuAsciiHlp", QStringLiteral("Ascii Table Help"));
  mnuSep4 = AddSeparator(mnuHelp, "mnuSep4");
  mnuHomePage = AddEntry(mnuHelp, "mnuHomePage", QStringLiteral("Visit Home..."));
  AddSeparator(mnuHelp, "mnuSep5");
  mnuAbout = AddEntry(mnuHelp, "mnuAbout", QStringLiteral("&About"));
  ShowKeyInMenu(mnuAbout, Qt::Key_F2);
}

// Exactly one group is visible at a time. With optionsSlot true and loaded false, the text tools
// show greyed out and the save game tools are hidden. Hidden entries are disabled too, because the
// window's commands test isEnabled() before they run.
void MainMenuBar::ShowSlotTools(bool optionsSlot, bool loaded) {
  for (QAction* action : {mnuClear, mnuFixCars, mnuFixCombatTr}) {
    action->setVisible(!optionsSlot);
    action->setEnabled(!optionsSlot && loaded);
  }
  for (QAction* action : {mnuImportTxt, mnuExportTxt, mnuSep2, mnuClearAllTxt}) {
    action->setVisible(optionsSlot);
    action->setEnabled(optionsSlot && loaded);
  }
}

void MainMenuBar::CheckSlot(int slot) {
  // setChecked() does not emit triggered(), the signal the window listens to, so this cannot start
  // another slot change.
  for (int i = 0; i < kSlotCount; ++i) mnuSGx[i]->setChecked(i == slot);
}

void MainMenuBar::CheckSource(bool file) {
  mnuSourceFile->setChecked(file);
  mnuSourceReg->setChecked(!file);
}

void MainMenuBar::ShowHomePage(bool shown) {
  // The separator above About is a different one and stays, so hiding this pair leaves no doubled
  // line.
  mnuSep4->setVisible(shown);
  mnuHomePage->setVisible(shown);
}

// This is a one-time copy, so it must be called again after the buttons change. The window does so
// once the command row has shown the new slot.
void MainMenuBar::FollowLoadSave(const QAbstractButton& load, const QAbstractButton& save) {
  mnuLoadData->setEnabled(load.isEnabled());
  mnuLoadData->setText(load.text());
  mnuSaveData->setEnabled(save.isEnabled());
  mnuSaveData->setText(save.text());
}

}  // namespace vt2
