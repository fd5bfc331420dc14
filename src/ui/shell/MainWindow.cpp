// The main window: wires the slots, pages, menus, command row and status line together.
#include "ui/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <thread>

#include "app/CarCheckCommand.h"
#include "app/ClearRecordsCommand.h"
#include "app/CommandLine.h"
#include "app/Edition.h"
#include "app/FileArguments.h"
#include "app/HelpDocument.h"
#include "app/LoadCommand.h"
#include "app/MixCommand.h"
#include "app/RegistryBackup.h"
#include "app/RestoreBackupCommand.h"
#include "app/WinePrefixChoice.h"
#include "app/SaveCommand.h"
#include "app/SlotFiles.h"
#include "records/Clearing.h"
#include "storage/RegistryTool.h"
#include "ui/windows/AboutWindow.h"
#include "ui/pages/BonusTab.h"
#include "ui/pages/CarsTab.h"
#include "ui/windows/CmdLnHelpWindow.h"
#include "ui/shell/CommandRow.h"
#include "ui/port/CommandGuard.h"
#include "ui/windows/EditEntryWindow.h"
#include "ui/pages/EditionPresentation.h"
#include "ui/common/EventsGuard.h"
#include "ui/pages/ExpertTab.h"
#include "ui/shell/FileDrop.h"
#include "ui/common/FitToFonts.h"
#include "ui/windows/HelpWindow.h"
#include "ui/shell/MainMenuBar.h"
#include "ui/port/QtDialogPort.h"
#include "ui/windows/StandingsWindow.h"
#include "ui/shell/StatusLine.h"
#include "ui/pages/TextsTab.h"
#include "ui/port/ToolWaitRunner.h"
#include "ui/pages/TracksTab.h"
#include "ui/shell/WindowKeyboard.h"
#include "ui/shell/WinePrefixMenu.h"

namespace vt2 {

// What the Load command has the window do.
class WindowLoadHooks final : public LoadHooks {
 public:
  explicit WindowLoadHooks(frmVt2SaveMixer& window) : m_window(window) {}
  void SlotTabChanged() override { m_window.RefreshCurrentSlot(); }
  void CheckCarsAfterLoad() override { m_window.CheckCarsAfterLoad(); }
  void RunAutoMix() override { m_window.RunAutoMix(); }
  void MixOnMixedSlot() override {
    // The overwrite question comes with the normal pointer; the mix itself shows the busy one.
    DialogPort& port = m_window.Dialogs();
    port.SetBusy(false);
    if (MixSaveGames(m_window.State(), port, m_window.KeepMixedDataChecked())) m_window.KeepMixedDataChanged();
    port.SetBusy(true);
  }

 private:
  frmVt2SaveMixer& m_window;
};

namespace {

// The designed client area, the smallest the window gets; fonts that need more room make it larger.
constexpr int kClientWidth = 681;   // 10215 twips at 96 dpi
constexpr int kClientHeight = 477;  // 7155 twips at 96 dpi

// Type tabs of SSTabType.
enum TypeTab : int { kTabTracks = 0, kTabCars = 1, kTabBonus = 2, kTabTexts = 3, kTabExpert = 4 };
// The kinds of slot: save games (slots 0 to 2) and the options (slot 3).
constexpr int KindOf(int slot) { return slot == kGameOptions ? 1 : 0; }

QString KeepMixedToolTip() {
  return QStringLiteral("Save Game 1 is part of the Mixed Save Game while \"Keep mixed data\" is checked.\n"
                        "Clear \"Keep mixed data\" (menu Mix Options) to use Save Game 1 again.");
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

QWidget* NewPage(const char* name) {
  auto* page = new QWidget;
  page->setObjectName(QLatin1String(name));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(6, 6, 6, 6);
  return page;
}

// A row of tool buttons at the bottom of a type tab's page.
void AddButtonRow(QWidget* page, std::initializer_list<QPushButton*> buttons) {
  auto* layout = static_cast<QVBoxLayout*>(page->layout());
  layout->addStretch(1);
  auto* row = new QHBoxLayout;
  for (QPushButton* button : buttons) row->addWidget(button);
  row->addStretch(1);
  layout->addLayout(row);
}

}  // namespace

frmVt2SaveMixer::frmVt2SaveMixer(DialogPort& dialogs, const QString& commandLine)
    : frmVt2SaveMixer(MainWindowSetup{commandLine, &dialogs, {}, nullptr, {}, {}}) {}

frmVt2SaveMixer::frmVt2SaveMixer(MainWindowSetup setup) : QMainWindow(nullptr) {
  // The menu bar's extension button is the first image the window reads, and reading one loads
  // Qt's image format plugins, which takes several milliseconds. They load on another core while
  // the controls are built, and are ready by the time the menus are.
  std::jthread imagePlugins([] { QImageReader::supportedImageFormats(); });
  setObjectName(QStringLiteral("frmVt2SaveMixer"));
  if (setup.dialogs == nullptr) m_ownDialogs = std::make_unique<QtDialogPort>(this);
  m_statusPort = std::make_unique<StatusLinePort>(setup.dialogs != nullptr ? *setup.dialogs : *m_ownDialogs);
  m_dialogs = m_statusPort.get();
  m_openUrl = std::move(setup.openUrl);
  if (!m_openUrl) m_openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  m_homePage = setup.homePage.value_or(BuiltInHomePage());
  if (setup.random != nullptr) {
    m_random = setup.random;
  } else {
    m_ownRandom = std::make_unique<ClockRandomSource>();  // seeded from the clock, once per run
    m_random = m_ownRandom.get();
  }
  // The window keeps painting while the registry tool runs, with its input blocked.
  m_registryTool = std::make_unique<RegistryTool>(setup.registryRunner ? setup.registryRunner
                                                                        : std::make_shared<ToolWaitRunner>(this));
  m_loadHooks = std::make_unique<WindowLoadHooks>(*this);

  CreateWidgets();
  imagePlugins.join();
  m_menus = new MainMenuBar(this);
  setMenuBar(m_menus);
  m_menus->ShowHomePage(!m_homePage.isEmpty());
  if (WinePrefixMenuWanted(kHostPlatform)) {
    WinePrefixMenu::AddTo(this, m_menus->mnuWhere, *m_statusLine, *m_registryTool, *m_dialogs,
                          [this] { return m_state.registryKey; });
  }
  ConnectWidgets();
  RunStartup(setup.commandLine);
}

frmVt2SaveMixer::~frmVt2SaveMixer() { qApp->removeEventFilter(this); }

void frmVt2SaveMixer::CreateWidgets() {
  setWindowIcon(Vt2Icon());
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("clientArea"));
  central->setMinimumSize(kClientWidth, kClientHeight);
  setCentralWidget(central);
  // The window is as high as its client area and the status line together.
  m_statusLine = new StatusLine(this);
  setStatusBar(m_statusLine);
  m_statusPort->SetStatusLine(m_statusLine);

  // Slot tabs: only the tab row; what a slot shows lives in the type tabs below.
  m_SSTabSave = new QTabWidget(central);
  m_SSTabSave->setObjectName(QStringLiteral("SSTabSave"));
  m_SSTabSave->setDocumentMode(true);
  for (const QString& caption : {QStringLiteral("Save Game &1"), QStringLiteral("Save Game &2"),
                                 QStringLiteral("Mixed Save Game (&3)"), QStringLiteral("Game Options [&4]")}) {
    auto* page = new QWidget;
    page->setFixedHeight(0);
    m_SSTabSave->addTab(page, caption);
  }
  m_SSTabSave->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  m_SSTabType = new QTabWidget(central);
  m_SSTabType->setObjectName(QStringLiteral("SSTabType"));
  m_pageTracks = NewPage("pageTracks");
  m_pageCars = NewPage("pageCars");
  m_pageBonus = NewPage("pageBonus");
  m_pageTexts = NewPage("pageTexts");
  m_pageExpert = NewPage("pageExpert");
  m_tracksTab = new TracksTab(m_state, *m_dialogs, m_pageTracks);
  m_tracksTab->setObjectName(QStringLiteral("tracksTab"));
  m_pageTracks->layout()->setContentsMargins(0, 0, 0, 0);
  m_pageTracks->layout()->addWidget(m_tracksTab);
  m_SSTabType->addTab(m_pageTracks, QStringLiteral("Tracks"));
  m_SSTabType->addTab(m_pageCars, QStringLiteral("Cars"));
  m_SSTabType->addTab(m_pageBonus, QStringLiteral("Bonus"));
  m_SSTabType->addTab(m_pageTexts, QStringLiteral("Cheats && Text"));
  m_SSTabType->addTab(m_pageExpert, QStringLiteral("Expert"));

  // Tools that belong to one kind of data sit on their tab.
  m_cmdFixCars = NewButton(m_pageCars, "cmdFixCars", QStringLiteral("Fix Cars &Issues"));
  AddButtonRow(m_pageCars, {m_cmdFixCars});
  m_cmdFixCombatTr = NewButton(m_pageBonus, "cmdFixCombatTr", QStringLiteral("Fix can't win Combat Tracks"));
  AddButtonRow(m_pageBonus, {m_cmdFixCombatTr});
  // The texts page builds its frames when first shown or filled; its command buttons exist now.
  m_textsTab = new TextsTab(m_state, *m_dialogs, m_pageTexts);
  m_textsTab->setObjectName(QStringLiteral("textsTab"));
  m_pageTexts->layout()->addWidget(m_textsTab);
  m_cmdImportTxt = m_textsTab->ImportButton();
  m_cmdExportTxt = m_textsTab->ExportButton();
  m_cmdClearAllTxt = m_textsTab->ClearAllButton();
  for (QPushButton* button : {m_cmdFixCars, m_cmdFixCombatTr, m_cmdImportTxt, m_cmdExportTxt, m_cmdClearAllTxt}) {
    button->setEnabled(false);
  }

  m_expertTab = new ExpertTab(m_state, *m_dialogs, m_pageExpert);
  m_expertTab->setObjectName(QStringLiteral("expertTab"));
  m_pageExpert->layout()->addWidget(m_expertTab);

  m_commandRow = new CommandRow(central);
  m_optSourceReg = m_commandRow->SourceRegistry();
  m_optSourceFile = m_commandRow->SourceFile();
  m_cmdLoadData = m_commandRow->LoadButton();
  m_cmdSaveData = m_commandRow->SaveButton();
  m_chkAutoMix = m_commandRow->AutoMix();
  m_chkKeepMixedData = m_commandRow->KeepMixedData();

  // About and Exit concern the whole window: they sit at the right end of the slot tabs' row.
  auto* windowCommands = new QWidget(m_SSTabSave);
  windowCommands->setObjectName(QStringLiteral("fraWindowCommands"));
  m_cmdAbout = NewButton(windowCommands, "cmdAbout", QStringLiteral("&About"));
  m_cmdExit = NewButton(windowCommands, "cmdExit", QStringLiteral("E&xit"));
  auto* windowLayout = new QHBoxLayout(windowCommands);
  windowLayout->setContentsMargins(0, 0, 0, 2);
  windowLayout->setSpacing(4);
  windowLayout->addWidget(m_cmdAbout);
  windowLayout->addWidget(m_cmdExit);
  m_SSTabSave->setCornerWidget(windowCommands, Qt::TopRightCorner);

  auto* root = new QVBoxLayout(central);
  root->setContentsMargins(4, 2, 4, 4);
  root->setSpacing(3);
  root->addWidget(m_SSTabSave);
  root->addWidget(m_SSTabType, 1);
  root->addWidget(m_commandRow);

  // Keyboard order in reading order: the slot tabs, the type tabs, the page shown, the command row,
  // then About and Exit.
  std::vector<QWidget*> areas{m_SSTabSave->tabBar(), m_SSTabType->tabBar(), m_SSTabType};
  std::ranges::copy(m_commandRow->ReadingAreas(), std::back_inserter(areas));
  areas.push_back(windowCommands);
  m_readingOrder.SetAreas(areas);
  MarkFocusedLists(m_SSTabType);
}

void frmVt2SaveMixer::ConnectWidgets() {
  // Every command runs guarded: whatever it throws ends as a message box, never leaves the window.
  auto guarded = [this](void (frmVt2SaveMixer::*command)()) {
    return [this, command] { RunCommand(*m_dialogs, [this, command] { (this->*command)(); }); };
  };
  auto run = [this](const std::function<void()>& command) { RunCommand(*m_dialogs, command); };

  connect(m_SSTabSave, &QTabWidget::currentChanged, this,
          [this, run](int index) { run([&] { OnSlotTabCurrentChanged(index); }); });
  connect(m_SSTabType, &QTabWidget::currentChanged, this, [this, run](int) { run([this] { TypeTabChanged(); }); });
  for (int i = 0; i < kSlotCount; ++i) {
    connect(m_menus->mnuSGx[i], &QAction::triggered, this, [this, run, i] { run([this, i] { OnSlotMenu(i); }); });
  }

  connect(m_optSourceReg, &QRadioButton::clicked, this,
          [this, run] { run([this] { OnSourceClicked(DataSource::Registry); }); });
  connect(m_optSourceFile, &QRadioButton::clicked, this,
          [this, run] { run([this] { OnSourceClicked(DataSource::File); }); });
  // The menu entries only select their option button, which does the rest.
  connect(m_menus->mnuSourceReg, &QAction::triggered, m_optSourceReg, &QRadioButton::click);
  connect(m_menus->mnuSourceFile, &QAction::triggered, m_optSourceFile, &QRadioButton::click);

  connect(m_cmdLoadData, &QPushButton::clicked, this, guarded(&frmVt2SaveMixer::mnuLoadData_Click));
  new FileDropHandler(this, *m_dialogs,
                      [this](const QString& fileName) { RunCommand(*m_dialogs, [&] { LoadDroppedFile(fileName); }); });
  connect(m_menus->mnuLoadData, &QAction::triggered, this, guarded(&frmVt2SaveMixer::mnuLoadData_Click));
  connect(m_cmdSaveData, &QPushButton::clicked, this, guarded(&frmVt2SaveMixer::mnuSaveData_Click));
  connect(m_menus->mnuSaveData, &QAction::triggered, this, guarded(&frmVt2SaveMixer::mnuSaveData_Click));
  connect(m_menus->mnuRestoreBackup, &QAction::triggered, this, [this, run] {
    run([this] { RunRestoreFromBackupCommand(m_state, *m_dialogs, *m_loadHooks, *m_registryTool, DefaultBackupFolder()); });
  });
  connect(m_cmdExit, &QPushButton::clicked, this, &QWidget::close);
  connect(m_menus->mnuExit, &QAction::triggered, this, &QWidget::close);
  connect(m_cmdAbout, &QPushButton::clicked, this, guarded(&frmVt2SaveMixer::ShowAbout));
  connect(m_menus->mnuAbout, &QAction::triggered, this, guarded(&frmVt2SaveMixer::ShowAbout));

  connect(m_chkAutoMix, &QCheckBox::toggled, this,
          [this, run](bool checked) { run([&] { OnAutoMixToggled(checked); }); });
  connect(m_menus->mnuAutoMix, &QAction::triggered, this,
          [this] { m_chkAutoMix->setChecked(!m_chkAutoMix->isChecked()); });
  connect(m_chkKeepMixedData, &QCheckBox::toggled, this, [this, run] { run([this] { KeepMixedDataChanged(); }); });
  connect(m_menus->mnuKeepMixedData, &QAction::triggered, this,
          [this] { m_chkKeepMixedData->setChecked(!m_chkKeepMixedData->isChecked()); });

  connect(m_tracksTab, &TracksTab::editRecordRequested, this,
          [this, run](int track) { run([this, track] { EditRecord(track); }); });
  connect(m_menus->mnuClear, &QAction::triggered, this, guarded(&frmVt2SaveMixer::mnuClear_Click));
  connect(m_cmdFixCars, &QPushButton::clicked, this, guarded(&frmVt2SaveMixer::mnuFixCars_Click));
  connect(m_menus->mnuFixCars, &QAction::triggered, this, guarded(&frmVt2SaveMixer::mnuFixCars_Click));
  connect(m_cmdFixCombatTr, &QPushButton::clicked, this, guarded(&frmVt2SaveMixer::mnuFixCombatTr_Click));
  connect(m_menus->mnuFixCombatTr, &QAction::triggered, this, guarded(&frmVt2SaveMixer::mnuFixCombatTr_Click));
  connect(m_menus->mnuImportTxt, &QAction::triggered, this,
          [this, run] { run([this] { m_textsTab->cmdImportTxt_Click(); }); });
  connect(m_menus->mnuExportTxt, &QAction::triggered, this,
          [this, run] { run([this] { m_textsTab->cmdExportTxt_Click(); }); });
  connect(m_menus->mnuClearAllTxt, &QAction::triggered, this,
          [this, run] { run([this] { m_textsTab->cmdClearAllTxt_Click(); }); });
  connect(m_menus->mnuStandings, &QAction::triggered, this, guarded(&frmVt2SaveMixer::mnuStandings_Click));
  connect(m_menus->mnuHlp, &QAction::triggered, this, guarded(&frmVt2SaveMixer::mnuHlp_Click));
  connect(m_menus->mnuCmdLnHlp, &QAction::triggered, this, guarded(&frmVt2SaveMixer::mnuCmdLnHlp_Click));
  connect(m_menus->mnuAsciiHlp, &QAction::triggered, this, guarded(&frmVt2SaveMixer::mnuAsciiHlp_Click));
  connect(m_menus->mnuHomePage, &QAction::triggered, this, guarded(&frmVt2SaveMixer::mnuHomePage_Click));

  // The window sees every key before the focused control does.
  qApp->installEventFilter(this);
}

void frmVt2SaveMixer::RunStartup(const QString& commandLine) {
  m_eventsEnabled = false;
  setWindowTitle(ProgramTitleWithVersion());

  m_typeTabMemory = {0, 3};
  // Start folder, program folder and the temporary exchange file.
  SetUpStatePaths(m_state, QCoreApplication::applicationDirPath());

  // Nothing can be mixed yet.
  m_SSTabSave->setTabEnabled(kMixedSaveGame, false);

  {
    QSignalBlocker block(m_SSTabType);
    m_SSTabType->setTabVisible(kTabTexts, false);
    m_SSTabType->setTabVisible(kTabExpert, false);
    m_SSTabType->setCurrentIndex(kTabTracks);
  }
  m_state.gameEdition = kEditionRetail;
  m_state.allowBig = false;
  m_state.allowNonStdChr = false;
  m_eventsEnabled = true;

  // The command line overrides every default above; it settles the edition last.
  const EditionOutcome edition = ParseCommandLine(m_state, commandLine);
  ApplyCommandLinePresets();
  setWindowTitle(ProgramTitleWithVersion() + edition.captionMark);
  if (edition.demoPresentation) ApplyEditionPresentation(this, m_state);

  // Fixed size, minimise but no maximise, centred on the screen.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  KeepAllTabsInView(this);  // with the edition's captions
  adjustSize();
  setFixedSize(sizeHint());

  // Windows asked for on the command line open now, in order, before the main window shows;
  // then the edition's warning.
  // Placed before the windows the command line opens, so that they open centred over it.
  CentreOnScreen();
  RunCommand(*m_dialogs, [&] {
    OpenStartupWindows();
    if (edition.warning) m_dialogs->Show(*edition.warning);
  });
  // Then the files named on the command line, each loaded as Load loads a file chosen for its slot.
  RunCommand(*m_dialogs, [&] {
    OpenFileArguments(m_state, *m_dialogs, *m_loadHooks, m_state.commandLine.files, [this](int slot) {
      m_SSTabSave->setCurrentIndex(slot);
      m_optSourceFile->click();
    });
  });
}

void frmVt2SaveMixer::ApplyCommandLinePresets() {
  const CommandLineOptions& options = m_state.commandLine;
  m_chkAutoMix->setChecked(options.autoMix);
  m_chkKeepMixedData->setChecked(options.keepMixedData);
  if (options.expertVisible) m_SSTabType->setTabVisible(kTabExpert, true);
  if (options.baseByte) m_expertTab->SetBaseText(BaseByteText(*options.baseByte));
  if (options.selectTypeTab) {
    // The selection handler fills the tab from the (empty) current slot.
    m_SSTabType->setCurrentIndex(*options.selectTypeTab);
  }
}

void frmVt2SaveMixer::OpenStartupWindows() {
  for (StartWindow window : m_state.commandLine.openWindows) {
    switch (window) {
      case StartWindow::About: ShowAbout(); break;
      case StartWindow::HtmHelp: mnuHlp_Click(); break;
      case StartWindow::AsciiHelp: mnuAsciiHlp_Click(); break;
      case StartWindow::CommandLineHelp: mnuCmdLnHlp_Click(); break;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Navigation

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

int frmVt2SaveMixer::SelectedTypeTab() const { return m_SSTabType->currentIndex(); }

void frmVt2SaveMixer::SlotTabChanged(int previousTab) {
  BusyGuard busy(*m_dialogs);
  const int slot = m_SSTabSave->currentIndex();
  m_state.currentSlot = slot;
  m_shownSlotTab = slot;

  // Kind switch: each kind gets back the type tab and base byte it showed last.
  const int oldKind = KindOf(previousTab);
  const int newKind = KindOf(slot);
  if (oldKind != newKind) {
    QSignalBlocker block(m_SSTabType);
    m_SSTabType->setUpdatesEnabled(false);
    m_expertTab->SlotKindChanged(oldKind, newKind);
    m_typeTabMemory[oldKind] = SelectedTypeTab();
    const bool saveGame = newKind == 0;
    m_SSTabType->setTabVisible(kTabTracks, saveGame);
    m_SSTabType->setTabVisible(kTabCars, saveGame);
    m_SSTabType->setTabVisible(kTabBonus, saveGame);
    m_SSTabType->setTabVisible(kTabTexts, !saveGame);
    m_SSTabType->setCurrentIndex(m_typeTabMemory[newKind]);
    m_SSTabType->setUpdatesEnabled(true);
  }

  TypeTabChanged();

  m_menus->CheckSlot(slot);

  if (m_state.memory[slot].source == DataSource::File) {
    m_optSourceFile->setChecked(true);
    OnSourceClicked(DataSource::File);
  } else {
    m_optSourceReg->setChecked(true);
    OnSourceClicked(DataSource::Registry);
  }

  const bool loaded = m_state.SlotLoaded(slot);
  const bool options = slot == kGameOptions;

  m_menus->ShowSlotTools(options, loaded);

  const bool saveGameTools = !options && loaded;
  m_cmdFixCars->setEnabled(saveGameTools);
  m_cmdFixCombatTr->setEnabled(saveGameTools);

  const bool textTools = options && loaded;
  for (QPushButton* button : {m_cmdImportTxt, m_cmdExportTxt, m_cmdClearAllTxt}) button->setEnabled(textTools);

  // Standings need a save game that holds data; an open standings window follows every change.
  m_menus->mnuStandings->setEnabled(std::ranges::any_of(std::array{kSaveGame1, kSaveGame2, kMixedSaveGame},
                                                         [this](int s) { return m_state.SlotLoaded(s); }));
  if (m_standings != nullptr && m_standings->isVisible()) m_standings->Refresh();

  const bool bothSaveGames = m_state.SlotLoaded(kSaveGame1) && m_state.SlotLoaded(kSaveGame2);
  const bool mixedReachable = bothSaveGames || m_state.SlotLoaded(kMixedSaveGame);
  m_SSTabSave->setTabEnabled(kMixedSaveGame, mixedReachable);
  m_menus->mnuSGx[kMixedSaveGame]->setEnabled(mixedReachable);

  m_commandRow->ShowSlot(m_state, slot, KeepMixedDataChecked());
  m_menus->mnuLoadData->setEnabled(m_cmdLoadData->isEnabled());
  m_menus->mnuLoadData->setText(m_cmdLoadData->text());
  m_menus->mnuSaveData->setEnabled(m_cmdSaveData->isEnabled());
  m_menus->mnuSaveData->setText(m_cmdSaveData->text());
}

void frmVt2SaveMixer::TypeTabChanged() {
  switch (SelectedTypeTab()) {
    case kTabTracks: FillRecordLists(); break;
    case kTabCars: FillCarsTab(); break;
    case kTabBonus: FillBonusTab(); break;
    case kTabTexts: FillTextsTab(); break;
    case kTabExpert: FillBinaryEditor(); break;
    default: break;
  }
}

void frmVt2SaveMixer::FillRecordLists() { m_tracksTab->FillRecordLists(); }

void frmVt2SaveMixer::FillTextsTab() { m_textsTab->FillTextsTab(); }

void frmVt2SaveMixer::FillBinaryEditor() { m_expertTab->FillBinaryEditor(); }

void frmVt2SaveMixer::FillCarsTab() { CarsPage()->FillCarsTab(); }

CarsTab* frmVt2SaveMixer::CarsPage() {
  if (m_carsTab == nullptr) {
    m_carsTab = new CarsTab(m_state, *m_dialogs, m_pageCars);
    m_carsTab->setObjectName(QStringLiteral("carsTab"));
    static_cast<QVBoxLayout*>(m_pageCars->layout())->insertWidget(0, m_carsTab);
    m_carsTab->show();
  }
  return m_carsTab;
}

void frmVt2SaveMixer::FillBonusTab() { BonusPage()->FillBonusTab(); }

BonusTab* frmVt2SaveMixer::BonusPage() {
  if (m_bonusTab == nullptr) {
    m_bonusTab = new BonusTab(m_state, *m_dialogs, m_pageBonus);
    m_bonusTab->setObjectName(QStringLiteral("bonusTab"));
    static_cast<QVBoxLayout*>(m_pageBonus->layout())->insertWidget(0, m_bonusTab);
    m_bonusTab->show();
  }
  return m_bonusTab;
}

void frmVt2SaveMixer::OnSourceClicked(DataSource source) {
  const bool file = source == DataSource::File;
  m_menus->CheckSource(file);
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
    m_SSTabType->setCurrentIndex(kTabTracks);
    m_tracksTab->ShowTrack(track);
    raise();
    activateWindow();
    return;
  }
}

// ---------------------------------------------------------------------------------------------
// Mixing options

bool frmVt2SaveMixer::AutoMixChecked() const { return m_chkAutoMix->isChecked(); }

bool frmVt2SaveMixer::KeepMixedDataChecked() const { return m_chkKeepMixedData->isChecked(); }

void frmVt2SaveMixer::OnAutoMixToggled(bool checked) { m_menus->mnuAutoMix->setChecked(checked); }

void frmVt2SaveMixer::KeepMixedDataChanged() {
  const bool keep = KeepMixedDataChecked();
  m_menus->mnuKeepMixedData->setChecked(keep);
  // Successive mixes build on the Mixed Save Game; Save Game 1 no longer takes part.
  const KeepMixedView view = KeepMixedDataView(m_state, keep, m_SSTabSave->currentIndex());
  m_SSTabSave->setTabEnabled(kSaveGame1, view.saveGame1Enabled);
  m_menus->mnuSGx[kSaveGame1]->setEnabled(view.saveGame1Enabled);
  m_SSTabSave->setTabToolTip(kSaveGame1, view.saveGame1Enabled ? QString() : KeepMixedToolTip());
  if (view.selectSlot >= 0) m_SSTabSave->setCurrentIndex(view.selectSlot);
  if (m_state.currentSlot == kMixedSaveGame) {
    UpdateMixButtonCaption();
    m_menus->mnuLoadData->setText(m_cmdLoadData->text());
  }
}

void frmVt2SaveMixer::UpdateMixButtonCaption() { m_commandRow->UpdateMixCaption(m_state, KeepMixedDataChecked()); }

void frmVt2SaveMixer::RunAutoMix() {
  if (vt2::RunAutoMix(m_state, *m_dialogs, AutoMixChecked(), KeepMixedDataChecked())) KeepMixedDataChanged();
}

// ---------------------------------------------------------------------------------------------
// Commands

void frmVt2SaveMixer::mnuLoadData_Click() {
  if (!m_cmdLoadData->isEnabled()) return;
  RunLoadCommand(m_state, *m_dialogs, *m_loadHooks, *m_registryTool);
}

void frmVt2SaveMixer::LoadDroppedFile(const QString& fileName) {
  if (m_state.currentSlot == kMixedSaveGame) {
    m_dialogs->Show(MixedSlotDropMessage());
    return;
  }
  if (!m_cmdLoadData->isEnabled()) return;
  m_optSourceFile->click();  // the file source, as the user would pick it before Load
  ChosenFilePort port(*m_dialogs, fileName, kLoadFilterAllSupported);
  RunLoadCommand(m_state, port, *m_loadHooks, *m_registryTool);
}

void frmVt2SaveMixer::mnuSaveData_Click() {
  if (!m_cmdSaveData->isEnabled()) return;
  RunSaveCommand(m_state, *m_dialogs, *m_registryTool, DefaultBackupFolder());  // a copy of what it overwrites
}

void frmVt2SaveMixer::CheckCarsAfterLoad() {
  CheckCars(m_state, *m_dialogs, kCarCheckAfterLoad);
}

void frmVt2SaveMixer::mnuFixCars_Click() {
  if (!m_menus->mnuFixCars->isEnabled()) return;
  CheckCars(m_state, *m_dialogs, kCarCheckAsked);
}

void frmVt2SaveMixer::EditRecord(int track) {
  if (frmEditEntry::EditRecord(m_state, *m_dialogs, *m_tracksTab, track, this)) RunAutoMix();
}

void frmVt2SaveMixer::mnuFixCombatTr_Click() {
  if (!m_menus->mnuFixCombatTr->isEnabled()) return;
  BonusPage()->FixCombatTracks();
}

void frmVt2SaveMixer::mnuClear_Click() {
  if (!m_menus->mnuClear->isEnabled()) return;
  if (!ClearRecords(m_state, *m_dialogs, *m_random)) return;
  RunAutoMix();
}

// ---------------------------------------------------------------------------------------------
// Help, About, keys, closing

QString frmVt2SaveMixer::HelpDocumentPath() const {
  return FindHelpDocument(m_state.helpFilePath, m_state.startDirectory, QCoreApplication::applicationDirPath());
}

void frmVt2SaveMixer::OpenUrl(const QUrl& url) {
  if (m_openUrl) m_openUrl(url);
}

void frmVt2SaveMixer::mnuHlp_Click() { frmHelp::ShowHelp(this, HelpDocumentPath(), m_openUrl); }

void frmVt2SaveMixer::mnuHomePage_Click() {
  if (!m_homePage.isEmpty()) OpenUrl(QUrl(m_homePage));
}

void frmVt2SaveMixer::mnuCmdLnHlp_Click() { frmCmdLnHlp::ShowCommandLineHelp(this); }

void frmVt2SaveMixer::mnuAsciiHlp_Click() { frmCmdLnHlp::ShowAsciiHelp(this); }

void frmVt2SaveMixer::ShowAbout() { frmAbout::ShowModal(this, m_homePage); }

bool frmVt2SaveMixer::HandleWindowKey(int key) {
  switch (key) {
    case Qt::Key_F1: mnuHlp_Click(); return true;
    case Qt::Key_F2: ShowAbout(); return true;
    default: break;
  }
  if (SelectedTypeTab() != kTabExpert) return false;
  int step = 0;
  switch (key) {
    case Qt::Key_PageUp: step = 13; break;
    case Qt::Key_PageDown: step = -13; break;
    case Qt::Key_Home: step = 65; break;
    case Qt::Key_End: step = -65; break;
    default: return false;
  }
  m_expertTab->MoveBase(step);
  return true;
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
  CentreOnScreen();
}

void frmVt2SaveMixer::CentreOnScreen() {
  QScreen* target = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (target == nullptr) return;
  QRect frame = frameGeometry();
  frame.moveCenter(target->availableGeometry().center());
  move(frame.topLeft());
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
