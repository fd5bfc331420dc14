// The main window: wires the slots, pages, menus, command row and status line together.
#include "ui/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QImageReader>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <thread>

#include "app/CarCheckCommand.h"
#include "app/ClearRecordsCommand.h"
#include "app/CommandLine.h"
#include "app/FileArguments.h"
#include "app/HelpDocument.h"
#include "app/LoadCommand.h"
#include "app/MixCommand.h"
#include "app/RegistryBackup.h"
#include "app/SaveCommand.h"
#include "app/SlotFiles.h"
#include "records/Clearing.h"
#include "storage/RegistryTool.h"
#include "ui/common/FitToFonts.h"
#include "ui/common/WindowPlacement.h"
#include "ui/pages/BonusTab.h"
#include "ui/pages/EditionPresentation.h"
#include "ui/pages/TextsTab.h"
#include "ui/pages/TracksTab.h"
#include "ui/pages/TypeTabs.h"
#include "ui/port/CommandGuard.h"
#include "ui/port/QtDialogPort.h"
#include "ui/port/ToolWaitRunner.h"
#include "ui/shell/CommandRow.h"
#include "ui/shell/FileDrop.h"
#include "ui/shell/LoadFollowUps.h"
#include "ui/shell/MainMenuBar.h"
#include "ui/shell/SlotTabs.h"
#include "ui/shell/StatusLine.h"
#include "ui/shell/WindowCommands.h"
#include "ui/shell/WinePrefixMenu.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/CmdLnHelpWindow.h"
#include "ui/windows/HelpWindow.h"
#include "ui/windows/RestoreBackupWindow.h"
#include "ui/windows/StandingsWindow.h"

namespace vt2 {

frmVt2SaveMixer::frmVt2SaveMixer(DialogPort& dialogs, const QString& commandLine)
    : frmVt2SaveMixer(MainWindowSetup{commandLine, &dialogs, {}, nullptr, {}, {}, {}}) {}

frmVt2SaveMixer::frmVt2SaveMixer(MainWindowSetup setup) : QMainWindow(nullptr) {
  // The menu bar's extension button is the first image the window reads, and reading one loads
  // Qt's image format plugins, which takes several milliseconds. They load on another core while
  // the controls are built, and are ready by the time the menus are. On Windows they load on the
  // window's thread: there a thread that has read them crashes the program as it ends (Qt keeps a
  // stack for its regular expressions in each thread that used one, and MinGW's runtime frees the
  // thread's storage before it runs that stack's destructor).
#ifndef _WIN32
  std::jthread imagePlugins([] { QImageReader::supportedImageFormats(); });
#endif
  setObjectName(QStringLiteral("frmVt2SaveMixer"));
  if (setup.dialogs == nullptr) m_ownDialogs = std::make_unique<QtDialogPort>(this);
  m_statusPort = std::make_unique<StatusLinePort>(setup.dialogs != nullptr ? *setup.dialogs : *m_ownDialogs);
  m_dialogs = m_statusPort.get();
  m_openUrl = std::move(setup.openUrl);
  if (!m_openUrl) m_openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  m_homePage = setup.homePage.value_or(BuiltInHomePage());
  if (setup.random == nullptr) m_ownRandom = std::make_unique<ClockRandomSource>();  // seeded once per run
  m_random = setup.random != nullptr ? setup.random : m_ownRandom.get();
  // The window keeps painting while the registry tool runs, with its input blocked.
  m_registryTool = std::make_unique<RegistryTool>(setup.registryRunner ? setup.registryRunner
                                                                        : std::make_shared<ToolWaitRunner>(this));

  CreateWidgets();
  m_loadFollowUps = std::make_unique<LoadFollowUps>(
      m_state, *m_dialogs, *m_commandRow, [this] { RefreshCurrentSlot(); }, [this] { KeepMixedDataChanged(); });
#ifdef _WIN32
  QImageReader::supportedImageFormats();
#else
  imagePlugins.join();
#endif
  m_menus = new MainMenuBar(this);
  setMenuBar(m_menus);
  m_menus->ShowHomePage(!m_homePage.isEmpty());
  if (WinePrefixMenuWanted(kHostPlatform)) {
    m_winePrefixMenu = WinePrefixMenu::AddTo(this, m_menus->mnuWhere, *m_statusLine, *m_registryTool, *m_dialogs,
                          [this] { return m_state.registryKey; });
  }
  ConnectWidgets();
  ConnectMenus();
  RunStartup(setup);
}

frmVt2SaveMixer::~frmVt2SaveMixer() { qApp->removeEventFilter(this); }

void frmVt2SaveMixer::CreateWidgets() {
  setWindowIcon(Vt2Icon());
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("clientArea"));
  // The designed client area (10215 x 7155 twips at 96 dpi), the smallest the window gets; fonts
  // that need more room make it larger.
  central->setMinimumSize(681, 477);
  setCentralWidget(central);
  // The window is as high as its client area and the status line together.
  m_statusLine = new StatusLine(this);
  setStatusBar(m_statusLine);
  m_statusPort->SetStatusLine(m_statusLine);

  m_SSTabSave = new SlotTabs(central);
  m_typeTabs = new TypeTabs(m_state, *m_dialogs, central);
  m_commandRow = new CommandRow(central);
  auto* windowCommands = new WindowCommands(m_SSTabSave);
  connect(windowCommands, &WindowCommands::aboutClicked, this, Guarded(*m_dialogs, [this] { ShowAbout(); }));
  connect(windowCommands, &WindowCommands::exitClicked, this, &QWidget::close);

  auto* root = new QVBoxLayout(central);
  root->setContentsMargins(4, 2, 4, 4);
  root->setSpacing(3);
  root->addWidget(m_SSTabSave);
  root->addWidget(m_typeTabs, 1);
  root->addWidget(m_commandRow);

  // Keyboard order in reading order: the slot tabs, the type tabs, the page shown, the command row,
  // then About and Exit.
  std::vector<QWidget*> areas{m_SSTabSave->tabBar(), m_typeTabs->tabBar(), m_typeTabs};
  std::ranges::copy(m_commandRow->ReadingAreas(), std::back_inserter(areas));
  areas.push_back(windowCommands);
  m_readingOrder.SetAreas(areas);
  MarkFocusedLists(m_typeTabs);
}

void frmVt2SaveMixer::ConnectWidgets() {
  // Every command runs guarded: whatever it throws ends as a message box, never leaves the window.
  DialogPort& port = *m_dialogs;
  connect(m_SSTabSave, &QTabWidget::currentChanged, this, Guarded(port, [this](int i) { OnSlotTabCurrentChanged(i); }));
  connect(m_typeTabs, &QTabWidget::currentChanged, this, Guarded(port, [this](int) { m_typeTabs->FillShownPage(); }));
  connect(m_typeTabs, &TypeTabs::fixCarsClicked, this, Guarded(port, [this] { mnuFixCars_Click(); }));
  connect(m_typeTabs, &TypeTabs::fixCombatTracksClicked, this, Guarded(port, [this] { mnuFixCombatTr_Click(); }));
  connect(&m_typeTabs->Tracks(), &TracksTab::editRecordRequested, this, Guarded(port, [this](int t) { EditRecord(t); }));

  connect(m_commandRow->SourceRegistry(), &QRadioButton::clicked, this,
          Guarded(port, [this] { OnSourceClicked(DataSource::Registry); }));
  connect(m_commandRow->SourceFile(), &QRadioButton::clicked, this,
          Guarded(port, [this] { OnSourceClicked(DataSource::File); }));
  connect(m_commandRow->LoadButton(), &QPushButton::clicked, this, Guarded(port, [this] { mnuLoadData_Click(); }));
  connect(m_commandRow->SaveButton(), &QPushButton::clicked, this, Guarded(port, [this] { mnuSaveData_Click(); }));
  connect(m_commandRow->AutoMix(), &QCheckBox::toggled, this,
          Guarded(port, [this](bool checked) { m_menus->mnuAutoMix->setChecked(checked); }));
  connect(m_commandRow->KeepMixedData(), &QCheckBox::toggled, this, Guarded(port, [this] { KeepMixedDataChanged(); }));
  new FileDropHandler(this, port, Guarded(port, [this](const QString& file) { LoadDroppedFile(file); }));

  // The window sees every key before the focused control does.
  qApp->installEventFilter(this);
}

void frmVt2SaveMixer::ConnectMenus() {
  const MainMenuBar& m = *m_menus;
  auto on = [this](QAction* entry, auto command) { connect(entry, &QAction::triggered, this, Guarded(*m_dialogs, command)); };
  for (int i = 0; i < kSlotCount; ++i) on(m.mnuSGx[i], [this, i] { OnSlotMenu(i); });
  // The entries that stand for a control of the command row only click or toggle it.
  connect(m.mnuSourceReg, &QAction::triggered, m_commandRow->SourceRegistry(), &QRadioButton::click);
  connect(m.mnuSourceFile, &QAction::triggered, m_commandRow->SourceFile(), &QRadioButton::click);
  connect(m.mnuAutoMix, &QAction::triggered, m_commandRow->AutoMix(), &QCheckBox::toggle);
  connect(m.mnuKeepMixedData, &QAction::triggered, m_commandRow->KeepMixedData(), &QCheckBox::toggle);
  on(m.mnuLoadData, [this] { mnuLoadData_Click(); });
  on(m.mnuSaveData, [this] { mnuSaveData_Click(); });
  on(m.mnuRestoreBackup, [this] {
    frmRestoreBackup::ShowModal(this, m_state, *m_dialogs, *m_registryTool, DefaultBackupFolder());
  });
  connect(m.mnuExit, &QAction::triggered, this, &QWidget::close);
  on(m.mnuAbout, [this] { ShowAbout(); });
  on(m.mnuClear, [this] { mnuClear_Click(); });
  on(m.mnuFixCars, [this] { mnuFixCars_Click(); });
  on(m.mnuFixCombatTr, [this] { mnuFixCombatTr_Click(); });
  TextsTab& texts = m_typeTabs->Texts();
  on(m.mnuImportTxt, [&texts] { texts.cmdImportTxt_Click(); });
  on(m.mnuExportTxt, [&texts] { texts.cmdExportTxt_Click(); });
  on(m.mnuClearAllTxt, [&texts] { texts.cmdClearAllTxt_Click(); });
  on(m.mnuStandings, [this] { mnuStandings_Click(); });
  on(m.mnuHlp, [this] { mnuHlp_Click(); });
  on(m.mnuCmdLnHlp, [this] { mnuCmdLnHlp_Click(); });
  on(m.mnuAsciiHlp, [this] { mnuAsciiHlp_Click(); });
  on(m.mnuHomePage, [this] { mnuHomePage_Click(); });
}

void frmVt2SaveMixer::RunStartup(const MainWindowSetup& setup) {
  setWindowTitle(ProgramTitleWithVersion());
  // Start folder, program folder and the temporary exchange file.
  SetUpStatePaths(m_state, QCoreApplication::applicationDirPath());
  // Nothing can be mixed yet.
  m_SSTabSave->setTabEnabled(kMixedSaveGame, false);
  m_typeTabs->Reset();
  m_state.gameEdition = kEditionRetail;
  m_state.allowBig = false;
  m_state.allowNonStdChr = false;

  // The command line overrides every default above; it settles the edition last.
  const EditionOutcome edition = setup.arguments ? ParseCommandLine(m_state, *setup.arguments)
                                                 : ParseCommandLine(m_state, setup.commandLine);
  ApplyCommandLinePresets();
  setWindowTitle(ProgramTitleWithVersion() + edition.captionMark);
  if (edition.demoPresentation) ApplyEditionPresentation(this, m_state);
  // With the edition settled, its key tells which Wine prefix a first start can take.
  QString foundPrefix;
  if (m_winePrefixMenu != nullptr) RunCommand(*m_dialogs, [&] { foundPrefix = m_winePrefixMenu->TakeFoundPrefix(); });

  // Fixed size, minimise but no maximise, centred on the screen.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  KeepAllTabsInView(this);  // with the edition's captions
  FixSizeToContents(this);  // and larger where a page first shown later needs more room

  // Placed before the windows the command line opens, so that they open centred over it. Those
  // open now, in order, before the main window shows; then the edition's warning.
  CentreOnScreen(this);
  RunCommand(*m_dialogs, [&] {
    OpenStartupWindows();
    if (edition.warning) m_dialogs->Show(*edition.warning);
  });
  // Then the files named on the command line, each loaded as Load loads a file chosen for its slot.
  RunCommand(*m_dialogs, [&] {
    OpenFileArguments(m_state, *m_dialogs, *m_loadFollowUps, m_state.commandLine.files, [this](int slot) {
      m_SSTabSave->setCurrentIndex(slot);
      m_commandRow->SourceFile()->click();
    });
  });
  // The status line tells of a prefix found, unless the files loaded have their own word there.
  if (!foundPrefix.isEmpty() && m_statusLine->Text().isEmpty()) m_dialogs->ReportDone(foundPrefix);
}

void frmVt2SaveMixer::ApplyCommandLinePresets() {
  const CommandLineOptions& options = m_state.commandLine;
  m_commandRow->AutoMix()->setChecked(options.autoMix);
  m_commandRow->KeepMixedData()->setChecked(options.keepMixedData);
  m_typeTabs->ApplyCommandLine(options);
}

void frmVt2SaveMixer::OpenStartupWindows() {
  for (StartWindow window : m_state.commandLine.openWindows) {
    switch (window) {
      case StartWindow::About: ShowAbout(); break;
      case StartWindow::HtmHelp: frmHelp::ShowHelp(this, HelpDocumentPath(), m_openUrl); break;  // its contents
      case StartWindow::AsciiHelp: mnuAsciiHlp_Click(); break;
      case StartWindow::CommandLineHelp: mnuCmdLnHlp_Click(); break;
    }
  }
}

// ---- Navigation

void frmVt2SaveMixer::OnSlotTabCurrentChanged(int index) {
  const int previous = m_shownSlotTab;
  m_shownSlotTab = index;
  SlotTabChanged(previous);
}

void frmVt2SaveMixer::OnSlotMenu(int slot) {
  if (m_SSTabSave->currentIndex() == slot) {
    m_menus->mnuSGx[slot]->setChecked(true);  // the entry toggled itself; the slot stays selected
    return;
  }
  m_SSTabSave->setCurrentIndex(slot);
}

void frmVt2SaveMixer::SlotTabChanged(int previousTab) {
  BusyGuard busy(*m_dialogs);
  const int slot = m_SSTabSave->currentIndex();
  m_state.currentSlot = slot;
  m_shownSlotTab = slot;
  m_typeTabs->ShowSlot(previousTab, slot);
  m_menus->CheckSlot(slot);
  ShowSource();
  ShowSlotTools(slot);
  m_menus->mnuSGx[kMixedSaveGame]->setEnabled(m_SSTabSave->ShowMixedReachable(m_state));
  m_commandRow->ShowSlot(m_state, slot, m_commandRow->KeepMixedDataChecked());
  m_menus->FollowLoadSave(*m_commandRow->LoadButton(), *m_commandRow->SaveButton());
}

void frmVt2SaveMixer::ShowSource() {
  const DataSource source = m_state.memory[m_state.currentSlot].source;
  QRadioButton* button = source == DataSource::File ? m_commandRow->SourceFile() : m_commandRow->SourceRegistry();
  button->setChecked(true);
  OnSourceClicked(source);
}

void frmVt2SaveMixer::ShowSlotTools(int slot) {
  const bool loaded = m_state.SlotLoaded(slot);
  const bool options = slot == kGameOptions;
  m_menus->ShowSlotTools(options, loaded);
  m_typeTabs->EnableSlotTools(!options && loaded, options && loaded);
  // Standings need a save game that holds data; an open standings window follows every change.
  m_menus->mnuStandings->setEnabled(std::ranges::any_of(std::array{kSaveGame1, kSaveGame2, kMixedSaveGame},
                                                         [this](int s) { return m_state.SlotLoaded(s); }));
  if (m_standings != nullptr && m_standings->isVisible()) m_standings->Refresh();
}

int frmVt2SaveMixer::TypeTabMemory(int kind) const { return m_typeTabs->Memory(kind); }

void frmVt2SaveMixer::OnSourceClicked(DataSource source) {
  m_menus->CheckSource(source == DataSource::File);
  m_state.memory[m_state.currentSlot].source = source;
}

void frmVt2SaveMixer::mnuStandings_Click() {
  if (!m_menus->mnuStandings->isEnabled()) return;
  if (m_standings == nullptr) {
    m_standings = new frmStandings(m_state, *m_dialogs, this);
    connect(m_standings, &frmStandings::trackRequested, this, &frmVt2SaveMixer::ShowTrack);
  }
  m_standings->show();
  m_standings->raise();
  m_standings->activateWindow();
}

void frmVt2SaveMixer::ShowTrack(int slot, int track) {
  for (int candidate : {slot, m_state.currentSlot, int(kMixedSaveGame), int(kSaveGame2), int(kSaveGame1)}) {
    if (!IsSaveGameSlot(candidate) || !m_SSTabSave->isTabEnabled(candidate) || !m_state.SlotLoaded(candidate)) continue;
    m_SSTabSave->setCurrentIndex(candidate);
    m_typeTabs->ShowTrack(track);
    raise();
    activateWindow();
    return;
  }
}

// ---- Mixing options

void frmVt2SaveMixer::KeepMixedDataChanged() {
  const bool keep = m_commandRow->KeepMixedDataChecked();
  m_menus->mnuKeepMixedData->setChecked(keep);
  // Successive mixes build on the Mixed Save Game; Save Game 1 no longer takes part.
  const KeepMixedView view = KeepMixedDataView(m_state, keep, m_SSTabSave->currentIndex());
  m_menus->mnuSGx[kSaveGame1]->setEnabled(view.saveGame1Enabled);
  m_SSTabSave->ShowKeepMixed(view);
  if (m_state.currentSlot == kMixedSaveGame) {
    m_commandRow->UpdateMixCaption(m_state, keep);
    m_menus->mnuLoadData->setText(m_commandRow->LoadButton()->text());
  }
}

void frmVt2SaveMixer::RunAutoMix() { m_loadFollowUps->RunAutoMix(); }

// ---- Commands

void frmVt2SaveMixer::mnuLoadData_Click() {
  if (!m_commandRow->LoadButton()->isEnabled()) return;
  RunLoadCommand(m_state, *m_dialogs, *m_loadFollowUps, *m_registryTool);
}

void frmVt2SaveMixer::OpenHandedFiles(const QStringList& files) {
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
  RunCommand(*m_dialogs, [&] {
    OpenFileArguments(m_state, *m_dialogs, *m_loadFollowUps, files, [this](int slot) {
      m_SSTabSave->setCurrentIndex(slot);
      m_commandRow->SourceFile()->click();
    }, true);
  });
}

void frmVt2SaveMixer::LoadDroppedFile(const QString& fileName) {
  if (m_state.currentSlot == kMixedSaveGame) {
    m_dialogs->Show(MixedSlotDropMessage());
    return;
  }
  if (!m_commandRow->LoadButton()->isEnabled()) return;
  m_commandRow->SourceFile()->click();  // the file source, as the user would pick it before Load
  ChosenFilePort port(*m_dialogs, fileName, kLoadFilterAllSupported);
  RunLoadCommand(m_state, port, *m_loadFollowUps, *m_registryTool);
}

void frmVt2SaveMixer::mnuSaveData_Click() {
  if (!m_commandRow->SaveButton()->isEnabled()) return;
  RunSaveCommand(m_state, *m_dialogs, *m_registryTool, DefaultBackupFolder());  // a copy of what it overwrites
}

void frmVt2SaveMixer::mnuFixCars_Click() {
  if (!m_menus->mnuFixCars->isEnabled()) return;
  CheckCars(m_state, *m_dialogs, kCarCheckAsked);
}

void frmVt2SaveMixer::EditRecord(int track) {
  if (m_typeTabs->Tracks().EditRecord(track, this)) RunAutoMix();
}

void frmVt2SaveMixer::mnuFixCombatTr_Click() {
  if (!m_menus->mnuFixCombatTr->isEnabled()) return;
  m_typeTabs->Bonus().FixCombatTracks();
}

void frmVt2SaveMixer::mnuClear_Click() {
  if (!m_menus->mnuClear->isEnabled()) return;
  if (!ClearRecords(m_state, *m_dialogs, *m_random)) return;
  RunAutoMix();
}

// ---- Help, About, keys, closing

QString frmVt2SaveMixer::HelpDocumentPath() const {
  return FindHelpDocument(m_state.helpFilePath, m_state.startDirectory, QCoreApplication::applicationDirPath());
}

void frmVt2SaveMixer::mnuHlp_Click() { ShowHelpDocument(this); }

void frmVt2SaveMixer::ShowHelpDocument(QWidget* window) {
  const HelpPlace place = window == nullptr || window == this ? HelpPlaceOfTypeTab(m_typeTabs->currentIndex())
                                                              : HelpPlaceOfWindow(window->objectName(), window->windowTitle());
  frmHelp::ShowHelp(this, HelpDocumentPath(), m_openUrl, HelpAnchor(place));
}

void frmVt2SaveMixer::mnuHomePage_Click() {
  if (!m_homePage.isEmpty() && m_openUrl) m_openUrl(QUrl(m_homePage));
}

void frmVt2SaveMixer::mnuCmdLnHlp_Click() { frmCmdLnHlp::ShowCommandLineHelp(this); }

void frmVt2SaveMixer::mnuAsciiHlp_Click() { frmCmdLnHlp::ShowAsciiHelp(this); }

void frmVt2SaveMixer::ShowAbout() { frmAbout::ShowModal(this, m_homePage); }

bool frmVt2SaveMixer::HandleWindowKey(int key) {
  switch (key) {
    case Qt::Key_F1: mnuHlp_Click(); return true;
    case Qt::Key_F2: ShowAbout(); return true;
    default: return m_typeTabs->HandleExpertKey(key);
  }
}

bool frmVt2SaveMixer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this && isEnabled()) {
    // The key alone decides; Shift or Ctrl held with it make no difference.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (GuardedEvent(*m_dialogs, [&] { return HandleWindowKey(key); })) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmVt2SaveMixer::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (m_centred) return;
  // Centred again the first time it shows, now that the frame is known.
  m_centred = true;
  CentreOnScreen(this);
}

bool frmVt2SaveMixer::focusNextPrevChild(bool next) { return m_readingOrder.MoveFocus(this, next); }

void frmVt2SaveMixer::closeEvent(QCloseEvent* event) {
  // With data loaded the window asks first; when asking fails, it stays open with the data.
  bool quit = false;
  RunCommand(*m_dialogs, [&] {
    const bool loaded = std::ranges::any_of(m_state.slotData, [](const SlotRow& row) { return row.loaded; });
    quit = !loaded || m_dialogs->Show(Message{QStringLiteral("QUIT"), QStringLiteral("Are you sure you want to Quit?"),
                                              MsgIcon::Question, MsgButtons::OkCancel, MsgAnswer::Ok}) == MsgAnswer::Ok;
  });
  if (!quit) {
    event->ignore();
    return;
  }
  ReturnToStartDirectory(m_state);
  event->accept();
}

}  // namespace vt2
