#pragma once
// The main window: the slot tabs over the type tabs (TypeTabs), the command row (CommandRow),
// About and Exit (WindowCommands), the menus (MainMenuBar) and the status line (StatusLine). It
// owns the program's state (AppState), wires the controls of those classes to the commands, and
// is the one place that shows a slot again after a change (SlotTabChanged).
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "app/AppState.h"
#include "app/DialogPort.h"
#include "ui/port/DialogHelpKeys.h"
#include "ui/shell/WindowKeyboard.h"

namespace vt2 {

class ProcessRunner;
class MainMenuBar;
class QtDialogPort;
class StatusLine;
class StatusLinePort;
class RandomSource;
class RegistryTool;
class CommandRow;
class SlotTabs;
class TypeTabs;
class frmStandings;
class LoadFollowUps;
class WinePrefixMenu;

// Opens a document or an address with the program the system has registered for it.
using UrlOpener = std::function<void(const QUrl&)>;

struct MainWindowSetup {
  QString commandLine;            // the program's arguments as one text, as the user typed them
  DialogPort* dialogs = nullptr;  // not owned; nullptr: the window's own Qt dialogs
  UrlOpener openUrl;              // empty: QDesktopServices::openUrl
  RandomSource* random = nullptr; // not owned; nullptr: a generator seeded from the clock
  std::shared_ptr<ProcessRunner> registryRunner;  // runs the registry tool; empty: real processes
  std::optional<QString> homePage;  // "Visit Home..." and the About text; unset: the build's VT2_HOME_PAGE
  // The program's arguments as the system gave them (ProcessArguments); set, they are read instead
  // of `commandLine`, never joined and split again.
  std::optional<QStringList> arguments;
};

class frmVt2SaveMixer : public QMainWindow, public DialogHost {
  Q_OBJECT

 public:
  // Builds the window and runs the whole start-up, command line included. Windows the command
  // line asks for (About, help) open before this returns, that is before the window is shown.
  explicit frmVt2SaveMixer(MainWindowSetup setup = {});
  explicit frmVt2SaveMixer(DialogPort& dialogs, const QString& commandLine = QString());
  ~frmVt2SaveMixer() override;

  AppState& State() { return m_state; }
  const AppState& State() const { return m_state; }
  DialogPort& Dialogs() { return *m_dialogs; }

  // Help commands; the other windows reach F1 and F2 through DialogHost. The help shows in the
  // program's own help window (frmHelp): F1 and "Help [F1]" at the section of the type tab shown,
  // F1 in another window at that window's section.
  void mnuHlp_Click();
  void mnuHomePage_Click();
  void mnuCmdLnHlp_Click();
  void mnuAsciiHlp_Click();
  void ShowHelpDocument(QWidget* window) override;
  void ShowAsciiHelp() override { mnuAsciiHlp_Click(); }
  // The About window (cmdAbout, mnuAbout, F2).
  void ShowAbout();
  // Where the help document is found: beside the start folder, else beside the program.
  QString HelpDocumentPath() const;

  // The one refresh path. previousTab is the slot tab shown before; commands that changed a slot
  // pass the current tab, so that no kind switch takes place.
  void SlotTabChanged(int previousTab);
  void RefreshCurrentSlot() { SlotTabChanged(m_state.currentSlot); }

  // "Fix Cars Issues" and "Fix can't win Combat Tracks".
  void mnuFixCars_Click();
  void mnuFixCombatTr_Click();

  // Commands behind the buttons and menus.
  void mnuLoadData_Click();
  // Files another start of the program handed over (OneWindow): the window comes to the front and
  // opens them as its own file arguments, into free slots only (nothing loaded is replaced).
  void OpenHandedFiles(const QStringList& files);
  // A file dropped on the window: Load with the file source and that file chosen.
  void LoadDroppedFile(const QString& fileName);
  void mnuSaveData_Click();
  void mnuClear_Click();
  // A double click or Enter on a record row: the record edit window for that entry; a stored
  // entry is followed by Auto Mix.
  void EditRecord(int track);

  // Tools > Standings...: the standings window beside this one, built when first opened.
  void mnuStandings_Click();
  // Shows the frame of `track` on the Tracks tab of `slot` (or, where that slot cannot be shown,
  // of the save game slot on show or one that holds data) and brings the window to the front.
  void ShowTrack(int slot, int track);

  // Mixing options.
  void KeepMixedDataChanged();
  // Mixes when Auto Mix is on, a save game slot is shown and both save games hold data.
  void RunAutoMix();

  // The type tab each kind of slot (0 save game, 1 options) showed last; the Expert page keeps
  // each kind's base byte.
  int TypeTabMemory(int kind) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void CreateWidgets();
  void ConnectWidgets();
  void ConnectMenus();
  void RunStartup(const MainWindowSetup& setup);
  void ApplyCommandLinePresets();
  void OpenStartupWindows();

  void OnSlotTabCurrentChanged(int index);
  void OnSlotMenu(int slot);
  void OnSourceClicked(DataSource source);
  void ShowSource();
  void ShowSlotTools(int slot);
  bool HandleWindowKey(int key);

  AppState m_state;
  std::unique_ptr<QtDialogPort> m_ownDialogs;
  std::unique_ptr<StatusLinePort> m_statusPort;  // the given port, with the status line
  DialogPort* m_dialogs = nullptr;
  UrlOpener m_openUrl;
  QString m_homePage;  // empty: no home page, and its menu entry is hidden
  std::unique_ptr<LoadFollowUps> m_loadFollowUps;
  std::unique_ptr<RandomSource> m_ownRandom;
  RandomSource* m_random = nullptr;
  std::unique_ptr<RegistryTool> m_registryTool;

  bool m_centred = false;
  ReadingOrder m_readingOrder;
  int m_shownSlotTab = kSaveGame1;  // the slot tab shown before the current change

  // The window's parts; each owns its own controls.
  SlotTabs* m_SSTabSave = nullptr;
  TypeTabs* m_typeTabs = nullptr;
  CommandRow* m_commandRow = nullptr;
  MainMenuBar* m_menus = nullptr;
  StatusLine* m_statusLine = nullptr;
  WinePrefixMenu* m_winePrefixMenu = nullptr;  // only where the game lives in a Wine prefix
  frmStandings* m_standings = nullptr;  // built when first opened
};

}  // namespace vt2
