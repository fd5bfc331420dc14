// The main window driven for real: start-up state, slot and type tab navigation, the Load and
// mix conversation through the dialogs port, the mix options, clearing, quitting and the keys.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QTabBar>
#include <QToolButton>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../app/FakeDialogPort.h"
#include "ModalAction.h"
#include "PinnedFonts.h"
#include "app/Version.h"
#include "options/CarRules.h"
#include "options/ProgressTable.h"
#include "records/Clearing.h"
#include "records/RecordEntry.h"
#include "records/SaveGameLayout.h"
#include "ui/pages/ExpertTab.h"
#include "ui/pages/TracksTab.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/StatusLine.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/HelpWindow.h"

using vt2::frmVt2SaveMixer;
using vt2::Message;
using vt2::MsgAnswer;
using vt2::MsgButtons;
using vt2::MsgIcon;
using vt2::test::FakeDialogPort;
using vt2::test::RunModal;

namespace {

// Window titles are checked as this text plus a mode mark such as " [Vt2 Retail mode]", and the
// About title as "About " plus this text, so a new version number is changed here once for all of
// them.
const QString kCaption = QStringLiteral("Vt2 Save Mixer v0.0.291");

// A random source that always draws the same number: 0.5 picks r = 360, "CHICKEN".
class FixedRandom : public vt2::RandomSource {
 public:
  // clearRecordsAsksRefillsAndMixes counts on this fixed draw: with it, all five refilled rows of
  // a table read the same name, where a changing number could give other names on each run.
  double Next() override { return 0.5; }
};

// One record as a test writes it: {"ALICE", 0, 17, 50} is 0 min 17.50 s and shows in a list as
// 00:17:50. The name points at a string literal, so nothing has to own it.
struct Row {
  const char* name;
  int minutes, seconds, hundredths;
};

using Block = std::vector<std::uint8_t>;

// A save game block with the given five rows in the table of `track`; every other byte is 0.
void FillTable(Block& block, int track, const std::vector<Row>& rows) {
  // The position in `rows` becomes the place in the table, and nothing here sorts. Callers
  // therefore list the rows from fastest to slowest, as the expected lists are read back in that
  // order.
  for (int e = 0; e < int(rows.size()); ++e) {
    vt2::WriteRecordEntry(block, track, e,
                          vt2::WorkingRecord{rows[e].name, {rows[e].minutes, rows[e].seconds, rows[e].hundredths}});
  }
}

// Track 20 carries medals: bronze 22 s, silver 20 s, gold 18 s. Track 0 has none.
// In a block of zeros every car is in play (a set car bit takes the car out).
Block SaveGame1() {
  Block block(vt2::kSaveGameSize, 0);
  // Against the limits above, 17.50 s earns gold, 19.00 s silver and 21.00 s bronze, while 25 s
  // and 30 s earn nothing. The same name may stand in a table more than once, as ALICE does.
  FillTable(block, 20, {{"ALICE", 0, 17, 50}, {"ALICE", 0, 19, 0}, {"BOB", 0, 21, 0}, {"BOB", 0, 25, 0}, {"CAROL", 0, 30, 0}});
  // The slowest row, 1:08.00, is the one a faster time from the other save game has to push out of
  // the five places.
  FillTable(block, 0, {{"ALICE", 1, 2, 3}, {"BOB", 1, 5, 0}, {"BOB", 1, 6, 0}, {"BOB", 1, 7, 0}, {"BOB", 1, 8, 0}});
  return block;
}

// Without cars in play the game crashes, so the car check speaks up after loading such a block.
Block SaveGame2(bool carsInPlay = true) {
  Block block(vt2::kSaveGameSize, 0);
  if (!carsInPlay) {
    // A zeroed block already has every car in play, so the default argument needs no work. This
    // loop sets the bit of each of the 60 cars to produce the state that the car check reports.
    for (int car = 0; car < 60; ++car) vt2::SetCarInPlay(block, car, false);
  }
  // DAVE ties the gold limit; ALICE 00:19:00 is already in Save Game 1; EVE beats BOB's 21 s.
  FillTable(block, 20, {{"DAVE", 0, 18, 0}, {"ALICE", 0, 19, 0}, {"EVE", 0, 20, 50}, {"FRED", 0, 40, 0}, {"GREG", 0, 45, 0}});
  // EVE's 1:00.00 beats ALICE's 1:02.03 and takes first place in the mix. Her four times of nine
  // minutes are slower than every row of Save Game 1, so none of them may appear there.
  FillTable(block, 0, {{"EVE", 1, 0, 0}, {"EVE", 9, 0, 0}, {"EVE", 9, 1, 0}, {"EVE", 9, 2, 0}, {"EVE", 9, 3, 0}});
  return block;
}

// The merged table 20: Save Game 1 with DAVE and EVE moved in, CAROL pushed out.
const QStringList kMixedNames20 = {"ALICE", "DAVE", "ALICE", "EVE", "BOB"};
const QStringList kMixedTimes20 = {"00:17:50  G", "00:18:00  G", "00:19:00  S", "00:20:50  B", "00:21:00  B"};

// Copies the row texts from top to bottom so that a test can compare a whole list at once, its
// order and length included. An empty list widget gives an empty result.
QStringList Items(QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

// Writes the dialogs the port recorded, one per line. Tests pass it as the failure text of
// QVERIFY2, so an unexpected message shows up in the log instead of a bare "false".
QString Describe(const std::vector<vt2::test::Event>& events) {
  QString text;
  for (const auto& e : events) {
    std::ostringstream os;
    // The operator is called by its full name, which picks the one in vt2::test instead of leaving
    // the choice to lookup from this namespace.
    vt2::test::operator<<(os, e);
    text += QString::fromStdString(os.str()) + QLatin1Char('\n');
  }
  return text;
}

// Records every KeyPress that reaches the widget it watches, so a test sees which keys the window
// took for itself.
class KeySpy : public QObject {
 public:
  // Qt drops an event filter when the filter object is destroyed, so a spy may go before the
  // widget it watches, as happens in the tests that declare it after the Rig.
  explicit KeySpy(QWidget* watched) { watched->installEventFilter(this); }
  QList<int> keys;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) keys << static_cast<QKeyEvent*>(event)->key();
    // Returning false passes the event on, so the watched widget still handles its keys and the
    // spy changes nothing. A key the window has consumed earlier does not get this far and is
    // missing from `keys`.
    return false;
  }
};

// One window with a scripted dialogs port, a recording URL opener and a fixed random source.
struct Rig {
  // The setup gets pointers to this Rig's own port and random source, and the URL lambda captures
  // `this`. A Rig must therefore stay where it was built for as long as its window lives.
  explicit Rig(const QString& commandLine = QString()) {
    vt2::MainWindowSetup setup;
    setup.commandLine = commandLine;
    setup.dialogs = &port;
    // Addresses are collected instead of being opened, so a test can prove that no outside program
    // was asked for, and running the tests starts none.
    setup.openUrl = [this](const QUrl& url) { opened << url; };
    setup.random = &random;
    window = std::make_unique<frmVt2SaveMixer>(setup);
  }

  template <class T>
  T* Find(const QString& name) const {
    // The search covers all descendants, not just direct children, and matches both the type and
    // the object name. Renaming a control in the window therefore breaks the tests here at run
    // time, not at build time.
    T* found = window->findChild<T*>(name);
    // qFatal ends the whole test program, so callers may use the result without a null check. A
    // test that expects a control to be absent has to call findChild on the window itself.
    if (found == nullptr) qFatal("control %s not found", qPrintable(name));
    return found;
  }
  QAction* Action(const QString& name) const { return Find<QAction>(name); }
  QPushButton* Button(const QString& name) const { return Find<QPushButton>(name); }
  QTabWidget* SlotTabs() const { return Find<QTabWidget>("SSTabSave"); }
  QTabWidget* TypeTabs() const { return Find<QTabWidget>("SSTabType"); }
  vt2::ExpertTab* Expert() const { return Find<vt2::ExpertTab>("expertTab"); }
  // A track's lists exist once their page was shown; asking for them builds the page first.
  QListWidget* List(const char* kind, int track) const {
    // Called for its side effect, the result is not used. Because asking builds the page,
    // recordListsAreBuiltWhenFirstNeeded counts the lists before it calls this helper.
    Find<vt2::TracksTab>("tracksTab")->TrackFrame(track);
    // The kind and the track number make the object name: "lstName" and 20 give "lstName_20".
    return Find<QListWidget>(QStringLiteral("%1_%2").arg(QLatin1String(kind)).arg(track));
  }

  // Puts a block into a slot as a finished load would, and refreshes the window.
  void Put(int slot, const Block& block) {
    // This writes straight into the window's state, past the Load command: no dialog opens, the
    // cars are not checked and Auto Mix does not run. Tests use it to set up a starting point that
    // a real load would have changed or asked about.
    auto& row = window->State().slotData[slot];
    // As many bytes as the block holds are copied, so the block must not be larger than the row.
    // After a shorter one the rest of the row keeps what it held before.
    std::copy(block.begin(), block.end(), row.bytes.begin());
    row.loaded = true;
    // The window does not notice a change made directly in its state. Without this call the tabs,
    // buttons and built lists would still show the slot as it was.
    window->RefreshCurrentSlot();
  }

  // The order of these members matters. They are destroyed from last to first, so the window goes
  // before the port, the random source and the URL list it was given access to.
  FakeDialogPort port;
  FixedRandom random;
  QList<QUrl> opened;
  std::unique_ptr<frmVt2SaveMixer> window;
};

// True only if the file opened and every byte was accepted. The QFile closes as the function
// returns, so the data is written out before the window under test reads the file.
bool WriteFile(const QString& path, const Block& block) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(reinterpret_cast<const char*>(block.data()), qint64(block.size())) == qint64(block.size());
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase before the rest.
// Each test builds its own windows, so no slot data carries over, but the current directory and
// the application font belong to the whole process and have to be put back.
class TestMainWindow : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void startUpState();
  void commandLinePresets();
  void startUpWindowsOpenInOrderBeforeTheWarning();
  void loadAndSaveCaptionsPerSlot();
  void kindSwitchRemembersTypeTabAndBaseByte();
  void loadingTwoSaveGamesMixesThemIntoTheRecordsView();
  void keepMixedDataLocksSaveGame1();
  void autoMixQuestionsAndOptions();
  void mixButtonOnTheMixedSlot();
  void clearRecordsAsksRefillsAndMixes();
  void fixCarsOnRequest();
  void quitQuestion();
  void functionKeys();
  void expertNavigationKeys();
  void helpDocumentBesideTheStartFolderOrTheProgram();
  void aboutOpensFromButtonMenuAndKey();
  // By its _data suffix Qt Test takes this as the row table of the function below it and does not
  // count it as a test of its own.
  void everyTabAndFrameFitsTheWindow_data();
  void everyTabAndFrameFitsTheWindow();
  void recordListsAreBuiltWhenFirstNeeded();
  void tabKeyWalksTheShownControlsInOrder();
};

void TestMainWindow::initTestCase() {
  // An empty result means the fonts are as expected, anything else is the text of the failure. A
  // failure in initTestCase stops Qt Test from running the other tests, which compare exact sizes.
  const QString differ = vt2::test::PinnedFontsDiffer();
  QVERIFY2(differ.isEmpty(), qPrintable(differ));
  // A platform theme applies its settings (the application font among them) once events run:
  // before the first row sets its own size.
  QCoreApplication::processEvents();
  const QString theme = vt2::test::PinnedThemeDiffers();
  QVERIFY2(theme.isEmpty(), qPrintable(theme));
}

// The window is built but not shown here. The checks therefore ask for the flags of tabs and
// actions, which hold without a window on the screen, and not whether a widget is visible.
void TestMainWindow::startUpState() {
  Rig rig;
  frmVt2SaveMixer& w = *rig.window;
  QCOMPARE(w.windowTitle(), kCaption + " [Vt2 Retail mode]");
  // The designed client area, reached exactly with the font at start-up.
  // everyTabAndFrameFitsTheWindow uses the same two numbers as a lower limit when it tries other
  // font sizes.
  QCOMPARE(w.centralWidget()->size(), QSize(681, 477));
  QVERIFY2(!(w.windowFlags() & Qt::WindowMaximizeButtonHint), "no maximise button");
  QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
  // Equal smallest and largest sizes are what keeps the user from resizing the window.
  QCOMPARE(w.minimumSize(), w.maximumSize());

  QCOMPARE(rig.SlotTabs()->currentIndex(), 0);
  QVERIFY2(!rig.SlotTabs()->isTabEnabled(2), "nothing to mix yet");
  QVERIFY(rig.SlotTabs()->isTabEnabled(0) && rig.SlotTabs()->isTabEnabled(1) && rig.SlotTabs()->isTabEnabled(3));
  // The Mixed tab writes its key as (&3), while the menu entry further down has [&3]. The two
  // texts are compared separately, so each must stay as it is.
  const QStringList slotCaptions = {"Save Game &1", "Save Game &2", "Mixed Save Game (&3)", "Game Options [&4]"};
  for (int i = 0; i < 4; ++i) QCOMPARE(rig.SlotTabs()->tabText(i), slotCaptions[i]);

  const QStringList typeCaptions = {"Tracks", "Cars", "Bonus", "Cheats && Text", "Expert"};
  // The shown slot holds a save game, so the tab for the options data is hidden. Expert stays
  // hidden as well until the command line asks for it.
  const bool typeVisible[] = {true, true, true, false, false};
  for (int i = 0; i < 5; ++i) {
    QCOMPARE(rig.TypeTabs()->tabText(i), typeCaptions[i]);
    QVERIFY2(rig.TypeTabs()->isTabVisible(i) == typeVisible[i], qPrintable(typeCaptions[i]));
  }
  QCOMPARE(rig.TypeTabs()->currentIndex(), 0);

  QVERIFY(rig.Find<QRadioButton>("optSourceReg")->isChecked());
  QVERIFY(rig.Find<QCheckBox>("chkAutoMix")->isChecked());
  QVERIFY(rig.Find<QCheckBox>("chkKeepMixedData")->isChecked());

  struct ButtonCase {
    const char* name;
    const char* caption;
    bool enabled;
  };
  // With nothing loaded, the buttons that need data are disabled, while loading, leaving and About
  // work. The "1" in the first two captions is the number of the shown slot.
  const ButtonCase buttons[] = {
      {"cmdLoadData", "&Load Data 1...", true},    {"cmdSaveData", "&Save Data 1...", false},
      {"cmdExit", "E&xit", true},                  {"cmdAbout", "&About", true},
      {"cmdFixCars", "Fix Cars &Issues", false},   {"cmdFixCombatTr", "Fix can't win Combat Tracks", false},
      {"cmdImportTxt", "&Import text...", false},  {"cmdExportTxt", "Export text...", false},
      {"cmdClearAllTxt", "&Clear all text", false},
  };
  for (const ButtonCase& c : buttons) {
    QPushButton* button = rig.Button(c.name);
    QVERIFY2(button->text() == c.caption, c.name);
    QVERIFY2(button->isEnabled() == c.enabled, c.name);
  }

  struct MenuCase {
    const char* name;
    const char* caption;
    bool visible, enabled, checkable, checked;
  };
  // "Visit Home..." and the separator above it only where the build names a home page (none by
  // default); the help window's tests try both.
  const bool home = !vt2::BuiltInHomePage().isEmpty();
  // The three text tools are expected both hidden and disabled, as they belong to the options
  // slot. The record and car tools are visible for a save game but disabled, because the slot is
  // still empty.
  const MenuCase menus[] = {
      {"mnuLoadData", "&Load Data 1...", true, true, false, false},
      {"mnuSaveData", "&Save Data 1...", true, false, false, false},
      {"mnuExit", "E&xit", true, true, false, false},
      {"mnuSGx_0", "Save Game &1", true, true, true, true},
      {"mnuSGx_1", "Save Game &2", true, true, true, false},
      {"mnuSGx_2", "Mixed Save Game [&3]", true, false, true, false},
      {"mnuSGx_3", "Game Options [&4]", true, true, true, false},
      {"mnuSourceReg", "&Registry", true, true, true, true},
      {"mnuSourceFile", "Fil&e", true, true, true, false},
      {"mnuAutoMix", "A&uto Mix", true, true, true, true},
      {"mnuKeepMixedData", "&Keep mixed data", true, true, true, true},
      {"mnuClear", "&Clear records", true, false, false, false},
      {"mnuFixCars", "Fix Cars &Issues", true, false, false, false},
      {"mnuFixCombatTr", "Fix can't win Com&bat Tracks", true, false, false, false},
      {"mnuImportTxt", "&Import text...", false, false, false, false},
      {"mnuExportTxt", "Export text...", false, false, false, false},
      {"mnuClearAllTxt", "&Clear all text", false, false, false, false},
      {"mnuHlp", "Help [F1]", true, true, false, false},
      {"mnuCmdLnHlp", "Comman&d Line Help", true, true, false, false},
      {"mnuAsciiHlp", "Ascii Table Help", true, true, false, false},
      {"mnuHomePage", "Visit Home...", home, home, false, false},  // a hidden entry is no enabled one
      {"mnuAbout", "&About", true, true, false, false},
  };
  for (const MenuCase& c : menus) {
    QAction* action = rig.Action(c.name);
    QVERIFY2(action->text() == c.caption, c.name);
    QVERIFY2(action->isVisible() == c.visible, c.name);
    QVERIFY2(action->isEnabled() == c.enabled, c.name);
    QVERIFY2(action->isCheckable() == c.checkable, c.name);
    QVERIFY2(action->isChecked() == c.checked, c.name);
  }
  for (const char* separator : {"mnuSep1", "mnuSep3", "mnuSep5"}) {
    QVERIFY2(rig.Action(separator)->isSeparator() && rig.Action(separator)->isVisible(), separator);
  }
  QVERIFY(rig.Action("mnuSep4")->isSeparator() && rig.Action("mnuSep4")->isVisible() == home);
  // This separator comes and goes with the text tools, and loadAndSaveCaptionsPerSlot checks that
  // it appears on the options slot.
  QVERIFY(rig.Action("mnuSep2")->isSeparator() && !rig.Action("mnuSep2")->isVisible());

  QVERIFY2(rig.port.Messages().isEmpty(), "a retail start-up says nothing");
  QVERIFY(rig.opened.isEmpty());
  QVERIFY(!w.State().registryKey.isEmpty());
  QVERIFY(w.State().tempFilePath.endsWith("Vt2SMtmp.tmp"));
  // The folder is taken when the window is built. The quit and help tests depend on this: they
  // change the current directory afterwards and expect the window to remember the first one.
  QCOMPARE(w.State().startDirectory, QDir::currentPath());
}

void TestMainWindow::commandLinePresets() {
  struct Case {
    const char* commandLine;
    bool autoMix, keepMixed, expertVisible;
    int typeTab;
    const char* baseByte;
    const char* captionMark;
  };
  // Rows worth knowing: "/-" turns an option off and letter case does not matter. "/tab:expert"
  // and "/binedit" reveal the Expert tab without "/expert", but only the first of them also
  // selects it. "/base:100" replaces the usual 1024.
  const Case cases[] = {
      {"", true, true, false, 0, "1024", " [Vt2 Retail mode]"},
      {"/-automix /-KEEPMIXED", false, false, false, 0, "1024", " [Vt2 Retail mode]"},
      {"/tab:cars", true, true, false, 1, "1024", " [Vt2 Retail mode]"},
      {"/tab:bonus /extreme", true, true, false, 2, "1024", " [Vt2 Extreme mode]"},
      {"/expert", true, true, true, 0, "1024", " [Vt2 Retail mode]"},
      {"/tab:expert", true, true, true, 4, "1024", " [Vt2 Retail mode]"},
      {"/binedit /base:100", true, true, true, 0, "100", " [Vt2 Retail mode]"},
      {"/mini /-miniwarning", true, true, false, 0, "1024", " [Vt2 MINI mode]"},
  };
  for (const Case& c : cases) {
    Rig rig(QString::fromLatin1(c.commandLine));
    const QByteArray what = QByteArray("command line: ") + c.commandLine;
    QVERIFY2(rig.Find<QCheckBox>("chkAutoMix")->isChecked() == c.autoMix, what);
    // Each mix option exists twice, as a check box and as a menu entry. Both are checked because a
    // preset that reached just one of them would leave the two disagreeing from the start.
    QVERIFY2(rig.Action("mnuAutoMix")->isChecked() == c.autoMix, what);
    QVERIFY2(rig.Find<QCheckBox>("chkKeepMixedData")->isChecked() == c.keepMixed, what);
    QVERIFY2(rig.Action("mnuKeepMixedData")->isChecked() == c.keepMixed, what);
    QVERIFY2(rig.TypeTabs()->isTabVisible(4) == c.expertVisible, what);
    QVERIFY2(rig.TypeTabs()->currentIndex() == c.typeTab, what);
    QVERIFY2(rig.Find<QLineEdit>("txtBaseByte")->text() == c.baseByte, what);
    QVERIFY2(rig.window->windowTitle() == kCaption + c.captionMark, what);
    // The MINI row passes "/-miniwarning" for the sake of this check.
    QVERIFY2(rig.port.Messages().isEmpty(), what);
  }
}

void TestMainWindow::startUpWindowsOpenInOrderBeforeTheWarning() {
  // The About window, then the help window, then the demo warning, all before the window shows.
  QStringList order;
  FakeDialogPort* portSeen = nullptr;
  // Starts at -1 so that the later comparison with 0 proves two things: the About callback did
  // run, and no message had been shown by then.
  int messagesWhileAboutOpen = -1;
  // No Rig here: the windows open inside the constructor, so the hook on the port has to be in
  // place before it runs, and the call itself has to go through RunModal.
  vt2::MainWindowSetup setup;
  FakeDialogPort port;
  portSeen = &port;
  QList<QUrl> opened;
  setup.commandLine = QStringLiteral("/demo /about /htmhelp");
  setup.dialogs = &port;
  setup.openUrl = [&](const QUrl& url) { opened << url; };
  auto helpShown = [] {
    // All top-level widgets are searched because `made` is still empty while the constructor runs,
    // so the main window cannot be asked for its help window yet.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<vt2::frmHelp*>(top) != nullptr && top->isVisible()) return true;
    return false;
  };
  // Run when the warning is about to be shown (nothing is thrown).
  port.throwOnNextMessage = [&] { order << (helpShown() ? QStringLiteral("help, then warning") : QStringLiteral("warning")); };
  // Declared after the port and the URL list, so that the window is destroyed before the objects
  // it refers to.
  std::unique_ptr<frmVt2SaveMixer> made;
  // The constructor waits inside the About window, and the second callback runs during that wait.
  // Construction goes on with the help window and the warning once About is closed.
  RunModal([&] { made = std::make_unique<frmVt2SaveMixer>(setup); }, [&](QWidget* modal) {
    // If the help were already open, the title would get a suffix and the comparison below would
    // fail. That is how the order of About and help is shown.
    order << modal->windowTitle() + (helpShown() ? QStringLiteral(" after the help") : QString());
    messagesWhileAboutOpen = int(portSeen->Messages().size());
  });
  frmVt2SaveMixer& window = *made;
  QCOMPARE(order, QStringList({"About " + kCaption, "help, then warning"}));
  QCOMPARE(messagesWhileAboutOpen, 0);
  auto* help = window.findChild<vt2::frmHelp*>(QStringLiteral("frmHelp"));
  QVERIFY(help != nullptr && help->isVisible());
  QVERIFY(help->DocumentPath().endsWith("HELP/Vt2Mixer.htm"));
  QVERIFY2(opened.isEmpty(), "no outside program opens the help");
  const auto messages = port.Messages();
  QCOMPARE(messages.size(), 1);
  QCOMPARE(messages[0].title, QStringLiteral("WARNING"));
  QVERIFY(messages[0].text.startsWith("Vt2 Save Mixer running for Vt2 DEMO"));
  QCOMPARE(messages[0].icon, MsgIcon::Exclamation);
  QCOMPARE(window.windowTitle(), kCaption + " [Vt2 DEMO mode]");
  QVERIFY2(window.findChild<QTabWidget*>("SSTabType")->tabText(0).endsWith('*'), "demo presentation applied");
  // Nobody has called show() on the window, so everything checked above took place before it
  // appeared.
  QVERIFY(!window.isVisible());
}

void TestMainWindow::loadAndSaveCaptionsPerSlot() {
  Rig rig;
  Block empty(vt2::kSaveGameSize, 0);
  rig.Put(0, empty);
  rig.Put(1, empty);  // both save games: the Mixed slot opens; the mix itself is not made here
  struct Case {
    int slot;
    const char* load;
    bool loadEnabled;
    const char* save;
    bool saveEnabled;
    bool saveGameTools;
  };
  // Slots 2 and 3 hold no data, so saving and the save game tools are off there. Slot 2 still
  // offers its first button, because that one mixes and both save games are present.
  const Case cases[] = {
      {0, "&Load Data 1...", true, "&Save Data 1...", true, true},
      {1, "&Load Data 2...", true, "&Save Data 2...", true, true},
      {2, "&Mix Save 1 && Save 2", true, "&Save Mixed Data...", false, false},
      {3, "&Load Options Data...", true, "&Save Options Data...", false, false},
  };
  for (const Case& c : cases) {
    // Changing the tab is the only action in each round. Captions, menu entries and enabled states
    // all have to follow from it.
    rig.SlotTabs()->setCurrentIndex(c.slot);
    const QByteArray what = "slot " + QByteArray::number(c.slot);
    QVERIFY2(rig.window->State().currentSlot == c.slot, what);
    QVERIFY2(rig.Button("cmdLoadData")->text() == c.load, what);
    QVERIFY2(rig.Button("cmdLoadData")->isEnabled() == c.loadEnabled, what);
    QVERIFY2(rig.Button("cmdSaveData")->text() == c.save, what);
    QVERIFY2(rig.Button("cmdSaveData")->isEnabled() == c.saveEnabled, what);
    QVERIFY2(rig.Action("mnuLoadData")->text() == c.load, what);
    QVERIFY2(rig.Action("mnuLoadData")->isEnabled() == c.loadEnabled, what);
    QVERIFY2(rig.Action("mnuSaveData")->text() == c.save, what);
    QVERIFY2(rig.Action("mnuSaveData")->isEnabled() == c.saveEnabled, what);
    for (int i = 0; i < 4; ++i) QVERIFY2(rig.Action(QStringLiteral("mnuSGx_%1").arg(i))->isChecked() == (i == c.slot), what);
    // Tools menu by kind, enabled only on a loaded save game slot.
    const bool options = c.slot == 3;
    QVERIFY2(rig.Action("mnuClear")->isVisible() == !options, what);
    QVERIFY2(rig.Action("mnuImportTxt")->isVisible() == options, what);
    QVERIFY2(rig.Action("mnuSep2")->isVisible() == options, what);
    QVERIFY2(rig.Action("mnuClear")->isEnabled() == c.saveGameTools, what);
    QVERIFY2(rig.Button("cmdFixCars")->isEnabled() == c.saveGameTools, what);
    QVERIFY2(rig.Action("mnuFixCombatTr")->isEnabled() == c.saveGameTools, what);
    // Disabled in all four rounds for two reasons: slots 0 to 2 do not hold options data, and slot
    // 3 is the right kind but still empty.
    QVERIFY2(!rig.Button("cmdImportTxt")->isEnabled(), what);
  }
  // A loaded options slot enables the text tools.
  rig.Put(3, Block(vt2::kOptionsSize, 0));
  // The loop ended on slot 3, so the options block was put into the shown slot and the refresh
  // reached these controls without another tab change.
  QVERIFY(rig.Button("cmdImportTxt")->isEnabled() && rig.Action("mnuClearAllTxt")->isEnabled());
  QVERIFY(rig.Button("cmdSaveData")->isEnabled());

  // The source buttons follow each slot's memory; the Where menu follows the buttons.
  rig.SlotTabs()->setCurrentIndex(1);
  // Save Game 2 starts with File as its source while Save Game 1 starts with Registry, so a switch
  // between them has to move the radio buttons.
  QVERIFY(rig.Find<QRadioButton>("optSourceFile")->isChecked());
  QVERIFY(rig.Action("mnuSourceFile")->isChecked() && !rig.Action("mnuSourceReg")->isChecked());
  rig.Action("mnuSourceReg")->trigger();
  QVERIFY(rig.Find<QRadioButton>("optSourceReg")->isChecked());
  QVERIFY(rig.Action("mnuSourceReg")->isChecked() && !rig.Action("mnuSourceFile")->isChecked());
  QCOMPARE(rig.window->State().memory[1].source, vt2::DataSource::Registry);
  rig.SlotTabs()->setCurrentIndex(0);
  QVERIFY(rig.Find<QRadioButton>("optSourceReg")->isChecked());
  rig.Find<QRadioButton>("optSourceFile")->click();
  QCOMPARE(rig.window->State().memory[0].source, vt2::DataSource::File);
  // The choice just made for Save Game 1 must not touch the one made for Save Game 2. A single
  // shared source setting would fail here.
  QCOMPARE(rig.window->State().memory[1].source, vt2::DataSource::Registry);

  // The slot menu selects the tab; choosing the shown slot keeps its check mark.
  rig.Action("mnuSGx_3")->trigger();
  QCOMPARE(rig.SlotTabs()->currentIndex(), 3);
  rig.Action("mnuSGx_3")->trigger();
  // A checkable action that stands alone turns itself off when triggered a second time. The check
  // mark has to survive that, or the menu would show no current slot.
  QVERIFY(rig.Action("mnuSGx_3")->isChecked());
}

// The window keeps one type tab and one base byte for each kind of slot, index 0 for save games
// and index 1 for options. Crossing from one kind to the other stores the values being left and
// brings back the other pair.
void TestMainWindow::kindSwitchRemembersTypeTabAndBaseByte() {
  Rig rig("/expert");
  QLineEdit* base = rig.Find<QLineEdit>("txtBaseByte");
  rig.TypeTabs()->setCurrentIndex(1);  // Cars on a save game slot
  QCOMPARE(base->text(), QStringLiteral("1024"));

  rig.SlotTabs()->setCurrentIndex(3);
  QCOMPARE(rig.TypeTabs()->currentIndex(), 3);
  for (int i = 0; i < 3; ++i) QVERIFY2(!rig.TypeTabs()->isTabVisible(i), "save game tabs hidden on the options slot");
  QVERIFY(rig.TypeTabs()->isTabVisible(3) && rig.TypeTabs()->isTabVisible(4));
  // The first visit to the options slot brings that kind's own starting values: type tab 3 and
  // base byte 38. The byte being edited starts one after the base, so 38 gives 39 here and 1024
  // gives 1025 below.
  QCOMPARE(base->text(), QStringLiteral("38"));
  QCOMPARE(rig.Expert()->EditByte(), 39);
  QCOMPARE(rig.window->TypeTabMemory(0), 1);
  QCOMPARE(rig.Expert()->BaseByteMemory(0), 1024);
  QCOMPARE(rig.window->State().CurrentDataSize(), std::size_t(5888));

  // Typed text reaches the memory when the kind is left. The 100 is therefore looked for after the
  // return to slot 0, not right away.
  base->setText(QStringLiteral("100"));
  rig.TypeTabs()->setCurrentIndex(4);  // Expert on the options slot

  rig.SlotTabs()->setCurrentIndex(0);
  QCOMPARE(rig.TypeTabs()->currentIndex(), 1);
  QCOMPARE(base->text(), QStringLiteral("1024"));
  QCOMPARE(rig.Expert()->EditByte(), 1025);
  QCOMPARE(rig.Expert()->BaseByteMemory(1), 100);
  QCOMPARE(rig.window->TypeTabMemory(1), 4);
  QVERIFY(rig.TypeTabs()->isTabVisible(0) && !rig.TypeTabs()->isTabVisible(3));

  // Between slots of one kind nothing is exchanged.
  base->setText(QStringLiteral("2000"));
  // Both slots are save games, so the typed 2000 stays in the box. Restoring the remembered value
  // here would throw away what the user had entered.
  rig.SlotTabs()->setCurrentIndex(1);
  QCOMPARE(rig.TypeTabs()->currentIndex(), 1);
  QCOMPARE(base->text(), QStringLiteral("2000"));

  rig.SlotTabs()->setCurrentIndex(3);
  QCOMPARE(rig.TypeTabs()->currentIndex(), 4);
  QCOMPARE(base->text(), QStringLiteral("100"));
  QCOMPARE(rig.Expert()->BaseByteMemory(0), 2000);
}

void TestMainWindow::loadingTwoSaveGamesMixesThemIntoTheRecordsView() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString first = dir.filePath("first.bin");
  const QString second = dir.filePath("second.bin");
  QVERIFY(WriteFile(first, SaveGame1()));
  // This save game is written with no car in play, so that loading it brings up the car check.
  QVERIFY(WriteFile(second, SaveGame2(false)));

  Rig rig;
  // A new window loads Save Game 1 from the registry. Without this click the button below would
  // not open the file dialog that the queued file is meant for.
  rig.Find<QRadioButton>("optSourceFile")->click();
  rig.port.QueueOpen(first, 2);
  QTest::mouseClick(rig.Button("cmdLoadData"), Qt::LeftButton);

  const auto requests = rig.port.FileRequests();
  QCOMPARE(requests.size(), 1);
  QCOMPARE(requests[0].title, QStringLiteral("Select Veltrane \"save game data\" file to LOAD"));
  // The dialog was opened with filter 4 selected although the scripted user then picked filter 2.
  // The request records what the window proposed, not the answer.
  QCOMPARE(requests[0].filterIndex, 4);
  QVERIFY(rig.window->State().SlotLoaded(0));
  QVERIFY2(!rig.SlotTabs()->isTabEnabled(2), "one save game is not enough to mix");
  QVERIFY(!rig.Action("mnuSGx_2")->isEnabled());
  QVERIFY(rig.Button("cmdSaveData")->isEnabled());
  QCOMPARE(Items(rig.List("lstName", 20)), QStringList({"ALICE", "ALICE", "BOB", "BOB", "CAROL"}));

  // Save Game 2 has no car in play: the car check offers its repair before the automatic mix.
  rig.SlotTabs()->setCurrentIndex(1);
  QVERIFY(rig.Find<QRadioButton>("optSourceFile")->isChecked());
  // The file and the answer have to be queued before the trigger, because both dialogs open and
  // are answered inside that one call.
  rig.port.QueueOpen(second, 4);
  rig.port.QueueAnswer(MsgAnswer::Ok);
  rig.Action("mnuLoadData")->trigger();

  QVERIFY(rig.window->State().SlotLoaded(1));
  QVERIFY2(rig.window->State().SlotLoaded(2), "Auto Mix made the Mixed Save Game");
  const auto messages = rig.port.Messages();
  // Exactly one message: the car check. Auto Mix had no earlier mix to replace, so it went ahead
  // without a question.
  QVERIFY2(messages.size() == 1, qPrintable(Describe(rig.port.Dialogs())));
  QCOMPARE(messages[0].title, QStringLiteral("CARS HAS ERROR - GAME WILL CRASH!"));
  // The repair has to be made in the loaded block itself, not just reported.
  QVERIFY(vt2::AnalyzeCars(rig.window->State().Block(1)).Ok());
  QCOMPARE(rig.port.busyWhileShown, 0);
  QVERIFY(!rig.port.BusyNow());
  QVERIFY(rig.SlotTabs()->isTabEnabled(2) && rig.Action("mnuSGx_2")->isEnabled());
  // Keep mixed data: the mix builds on itself from now on, so Save Game 1 is locked.
  QVERIFY(!rig.SlotTabs()->isTabEnabled(0) && !rig.Action("mnuSGx_0")->isEnabled());
  QCOMPARE(rig.SlotTabs()->currentIndex(), 1);
  // Mixing reads Save Game 2 and leaves it as it was. Its table still holds its own five rows, the
  // ones too slow for the mix included.
  QCOMPARE(Items(rig.List("lstName", 20)), QStringList({"DAVE", "ALICE", "EVE", "FRED", "GREG"}));

  rig.SlotTabs()->setCurrentIndex(2);
  QCOMPARE(Items(rig.List("lstName", 20)), kMixedNames20);
  QCOMPARE(Items(rig.List("lstTime", 20)), kMixedTimes20);
  QCOMPARE(Items(rig.List("lstName", 0)), QStringList({"EVE", "ALICE", "BOB", "BOB", "BOB"}));
  // Track 0 has no medals, so the place of the medal letter after the two spaces stays empty.
  QCOMPARE(rig.List("lstTime", 0)->item(0)->text(), QStringLiteral("01:00:00  "));
  QCOMPARE(rig.Button("cmdLoadData")->text(), QStringLiteral("&Mix Mixed && Save 2"));
  QVERIFY(rig.Button("cmdLoadData")->isEnabled() && rig.Button("cmdSaveData")->isEnabled());
  // The mix is saved where Save Game 1 would be.
  QCOMPARE(rig.window->State().memory[2].saveFileName, first);
}

void TestMainWindow::keepMixedDataLocksSaveGame1() {
  Rig rig;
  rig.Put(0, SaveGame1());
  rig.Put(1, SaveGame2());
  // The Mixed slot must hold data for the lock to apply: while there is no mix to build on, Keep
  // mixed data leaves Save Game 1 open.
  rig.Put(2, SaveGame1());
  // Keep mixed data is checked and the Mixed slot holds data: turning the option off and on.
  rig.Action("mnuKeepMixedData")->trigger();
  QVERIFY(!rig.Find<QCheckBox>("chkKeepMixedData")->isChecked());
  QVERIFY(!rig.Action("mnuKeepMixedData")->isChecked());
  QVERIFY(rig.SlotTabs()->isTabEnabled(0) && rig.Action("mnuSGx_0")->isEnabled());
  QCOMPARE(rig.SlotTabs()->currentIndex(), 0);

  rig.Find<QCheckBox>("chkKeepMixedData")->click();
  QVERIFY(rig.Action("mnuKeepMixedData")->isChecked());
  QVERIFY(!rig.SlotTabs()->isTabEnabled(0) && !rig.Action("mnuSGx_0")->isEnabled());
  // Save Game 1 was the shown slot when it became locked. The window has to move to Save Game 2
  // and fill the lists from it, or the user would be left on a disabled tab.
  QCOMPARE(rig.SlotTabs()->currentIndex(), 1);
  QCOMPARE(rig.window->State().currentSlot, 1);
  QCOMPARE(Items(rig.List("lstName", 20)), QStringList({"DAVE", "ALICE", "EVE", "FRED", "GREG"}));

  // On the Mixed slot the option also renames the mix button and its menu entry.
  rig.SlotTabs()->setCurrentIndex(2);
  QCOMPARE(rig.Button("cmdLoadData")->text(), QStringLiteral("&Mix Mixed && Save 2"));
  rig.Action("mnuKeepMixedData")->trigger();
  QCOMPARE(rig.Button("cmdLoadData")->text(), QStringLiteral("&Mix Save 1 && Save 2"));
  QCOMPARE(rig.Action("mnuLoadData")->text(), QStringLiteral("&Mix Save 1 && Save 2"));
  // The option was changed while the Mixed slot was shown, and unlocking Save Game 1 is no reason
  // to leave it.
  QCOMPARE(rig.SlotTabs()->currentIndex(), 2);
}

void TestMainWindow::autoMixQuestionsAndOptions() {
  QTemporaryDir dir;
  const QString second = dir.filePath("second.bin");
  QVERIFY(WriteFile(second, SaveGame2()));
  // Kept as one whole Message, so that text, icon, buttons and the default answer are all
  // compared. The default is OK here, unlike the question before clearing records, which defaults
  // to Cancel.
  const Message autoMixWarning{
      "Auto Mix WARNING",
      "Game data were changed.\r\nAuto Mix feature will OVERWRITE current Mixed data!\r\n(\"Keep mixed data\" option "
      "is unchecked)\r\nSave game data 1 will be used as base.",
      MsgIcon::Information, MsgButtons::OkCancel, MsgAnswer::Ok};

  // Keep mixed data off and a mix already made: loading Save Game 2 asks before replacing it.
  for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Ok}) {
    const QByteArray what = answer == MsgAnswer::Ok ? "answer OK" : "answer Cancel";
    Rig rig("/-keepmixed");
    // A block filled with one value stands in for an earlier mix. After Cancel it must be
    // unchanged byte for byte, and any real mix would differ from it.
    Block marker(vt2::kSaveGameSize, 0x11);
    rig.Put(0, SaveGame1());
    rig.Put(2, marker);
    rig.SlotTabs()->setCurrentIndex(1);
    rig.port.QueueOpen(second, 2);
    rig.port.QueueAnswer(answer);
    rig.Button("cmdLoadData")->click();
    QVERIFY2(rig.port.Messages() == QList<Message>{autoMixWarning}, qPrintable(Describe(rig.port.Dialogs())));
    const auto& mixed = rig.window->State().slotData[2].bytes;
    if (answer == MsgAnswer::Cancel) {
      QVERIFY2(Block(mixed.begin(), mixed.end()) == marker, what);
    } else {
      // Place 1 counts from 0. With Save Game 1 as the base, ALICE's 17.50 stays first and DAVE's
      // 18.00 comes second, so finding DAVE there shows that the mix was made anew.
      QVERIFY2(vt2::ReadRecordEntry(rig.window->State().Block(2), 20, 1).name == "DAVE", what);
    }
    QVERIFY2(rig.SlotTabs()->isTabEnabled(0), what);  // nothing is kept, Save Game 1 stays open
  }

  // Auto Mix off: the second load mixes nothing, but the Mixed slot opens for the mix button.
  Rig rig;
  // The option is switched from the menu once and from the box twice, to show that each control
  // updates the other.
  rig.Action("mnuAutoMix")->trigger();
  QVERIFY(!rig.Find<QCheckBox>("chkAutoMix")->isChecked() && !rig.Action("mnuAutoMix")->isChecked());
  rig.Find<QCheckBox>("chkAutoMix")->click();
  QVERIFY(rig.Action("mnuAutoMix")->isChecked());
  rig.Find<QCheckBox>("chkAutoMix")->click();
  QVERIFY(!rig.Action("mnuAutoMix")->isChecked());
  rig.Put(0, SaveGame1());
  rig.SlotTabs()->setCurrentIndex(1);
  rig.port.QueueOpen(second, 2);
  rig.Button("cmdLoadData")->click();
  QVERIFY(rig.window->State().SlotLoaded(1));
  QVERIFY(!rig.window->State().SlotLoaded(2));
  // With both save games loaded the Mixed tab opens even though it holds nothing yet, since the
  // button on that tab is the way to make the mix by hand.
  QVERIFY(rig.SlotTabs()->isTabEnabled(2));
  QVERIFY(rig.port.Messages().isEmpty());
}

void TestMainWindow::mixButtonOnTheMixedSlot() {
  // The mix button with an empty Mixed slot mixes without a question.
  {
    Rig rig("/-automix");
    rig.Put(0, SaveGame1());
    rig.Put(1, SaveGame2());
    rig.SlotTabs()->setCurrentIndex(2);
    QCOMPARE(rig.Button("cmdLoadData")->text(), QStringLiteral("&Mix Save 1 && Save 2"));
    QVERIFY(rig.List("lstName", 20)->count() == 0);
    rig.Button("cmdLoadData")->click();
    QVERIFY(rig.port.Messages().isEmpty());
    // On the other slots this same button loads data. On the Mixed slot it must not open a file
    // dialog.
    QVERIFY(rig.port.FileRequests().isEmpty());
    QCOMPARE(Items(rig.List("lstName", 20)), kMixedNames20);
    // Keep mixed data is on by default, so as soon as a mix exists the next one starts from it and
    // the caption changes to say so.
    QCOMPARE(rig.Button("cmdLoadData")->text(), QStringLiteral("&Mix Mixed && Save 2"));
    QVERIFY(rig.Button("cmdSaveData")->isEnabled());
    QCOMPARE(rig.port.busyWhileShown, 0);
    QVERIFY(!rig.port.BusyNow());
  }
  // Keep mixed data off and a mix present: "WARNING"; Cancel leaves the mix alone.
  {
    Rig rig("/-keepmixed");
    Block marker(vt2::kSaveGameSize, 0x22);
    rig.Put(0, SaveGame1());
    rig.Put(1, SaveGame2());
    rig.Put(2, marker);
    rig.SlotTabs()->setCurrentIndex(2);
    // Queued first, because the warning opens and is answered during the trigger on the next line.
    rig.port.QueueAnswer(MsgAnswer::Cancel);
    rig.Action("mnuLoadData")->trigger();
    const Message warning{"WARNING",
                          "Are you sure?\r\nThis will erase current Mixed data!\r\nSave game data 1 will be used as base.",
                          MsgIcon::Information, MsgButtons::OkCancel, MsgAnswer::Ok};
    QVERIFY2(rig.port.Messages() == QList<Message>{warning}, qPrintable(Describe(rig.port.Dialogs())));
    const auto& mixed = rig.window->State().slotData[2].bytes;
    QVERIFY(Block(mixed.begin(), mixed.end()) == marker);
    QCOMPARE(rig.port.busyWhileShown, 0);
  }
  // A mix already made while one save game is missing: reachable, saveable, but no mix button.
  {
    Rig rig;
    rig.Put(0, SaveGame1());
    // Sets just the flag and leaves the bytes alone, as this part is about which controls are
    // enabled. Save Game 2 stays empty on purpose.
    rig.window->State().slotData[2].loaded = true;
    rig.window->RefreshCurrentSlot();
    QVERIFY(rig.SlotTabs()->isTabEnabled(2));
    rig.SlotTabs()->setCurrentIndex(2);
    // A new mix needs both save games, while the existing mix can still be viewed and saved. The
    // tab and its two buttons therefore do not share one condition.
    QVERIFY(!rig.Button("cmdLoadData")->isEnabled() && !rig.Action("mnuLoadData")->isEnabled());
    QVERIFY(rig.Button("cmdSaveData")->isEnabled());
  }
}

void TestMainWindow::clearRecordsAsksRefillsAndMixes() {
  Rig rig("/-keepmixed");
  rig.Put(0, SaveGame1());
  rig.Put(1, SaveGame2());
  // A mix must already exist, with Keep mixed data off, for the automatic mix after clearing to
  // ask its question.
  rig.Put(2, SaveGame1());
  rig.SlotTabs()->setCurrentIndex(1);
  QVERIFY(rig.Action("mnuClear")->isEnabled());
  const Message question{"CLEAR RECORDS", "Are you sure you want to clear records list in current save game data?",
                         MsgIcon::Question, MsgButtons::OkCancel, MsgAnswer::Cancel};

  // The question's default is Cancel: nothing happens.
  rig.Action("mnuClear")->trigger();
  // No answer was queued for this first try, so the message's own default applied and the table is
  // still complete.
  QVERIFY2(rig.port.Messages() == QList<Message>{question}, qPrintable(Describe(rig.port.Dialogs())));
  QCOMPARE(Items(rig.List("lstName", 20)), QStringList({"DAVE", "ALICE", "EVE", "FRED", "GREG"}));

  // OK: the tables are refilled at once, then Auto Mix asks before replacing the mix.
  rig.port.Clear();
  // Answers are used in the order of the questions: OK goes to the clearing and Cancel to the Auto
  // Mix warning after it. Swapped, the test would stop at the first question.
  rig.port.QueueAnswer(MsgAnswer::Ok);
  rig.port.QueueAnswer(MsgAnswer::Cancel);
  rig.Action("mnuClear")->trigger();
  const auto messages = rig.port.Messages();
  QCOMPARE(messages.size(), 2);
  QCOMPARE(messages[0], question);
  QCOMPARE(messages[1].title, QStringLiteral("Auto Mix WARNING"));
  const QStringList filler(5, QStringLiteral("CHICKEN"));
  QCOMPARE(Items(rig.List("lstName", 20)), filler);
  QCOMPARE(Items(rig.List("lstTime", 20)), QStringList(5, QStringLiteral("59:59:99  -")));
  // Track 65 shows an emptied record in a form of its own, "Track:0", in place of a time.
  QCOMPARE(Items(rig.List("lstTime", 65)), QStringList(5, QStringLiteral("Track:0")));
  QCOMPARE(Items(rig.List("lstName", 0)), filler);
  // Cancel on the second question kept the old mix. Had the mix been replaced, that is no matter
  // for the cleared slot, whose refill stands either way.
  QCOMPARE(vt2::ReadRecordEntry(rig.window->State().Block(2), 20, 0).name, std::string("ALICE"));
}

void TestMainWindow::fixCarsOnRequest() {
  Rig rig;
  rig.Put(0, SaveGame1());
  // Put does not run the car check that follows a load, so the block stays faulty until the test
  // asks for the repair.
  rig.Put(1, SaveGame2(false));
  // Cars in order: said so.
  rig.Button("cmdFixCars")->click();
  QCOMPARE(rig.port.Messages(), QList<Message>({Message{"CARS ARE OK", "No error were found - nothing to fix!",
                                                        MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok}}));
  // No car in play on Save Game 2: the repair is offered and made.
  rig.SlotTabs()->setCurrentIndex(1);
  rig.port.Clear();
  rig.port.QueueAnswer(MsgAnswer::Ok);
  rig.Action("mnuFixCars")->trigger();
  QCOMPARE(rig.port.Messages().size(), 1);
  QCOMPARE(rig.port.Messages()[0].title, QStringLiteral("CARS HAS ERROR - GAME WILL CRASH!"));
  QVERIFY(vt2::AnalyzeCars(rig.window->State().Block(1)).Ok());
  // The repair works on the shown slot, and Save Game 1 has to be still in order afterwards.
  QVERIFY(vt2::AnalyzeCars(rig.window->State().Block(0)).Ok());
}

void TestMainWindow::quitQuestion() {
  const Message quit{"QUIT", "Are you sure you want to Quit?", MsgIcon::Question, MsgButtons::OkCancel, MsgAnswer::Ok};
  struct Case {
    const char* what;
    std::vector<int> loaded;
    const char* trigger;  // "close" (the close box), "cmdExit" or "mnuExit"
    MsgAnswer answer;
    bool asked;
    bool closes;
  };
  // The second row scripts Cancel and still expects the window to close. That is possible only if
  // the question was not asked, so it catches a needless one.
  const Case cases[] = {
      {"nothing loaded", {}, "close", MsgAnswer::Ok, false, true},
      {"nothing loaded, Exit button", {}, "cmdExit", MsgAnswer::Cancel, false, true},
      {"only the Mixed slot, Cancel", {2}, "close", MsgAnswer::Cancel, true, false},
      {"only the Mixed slot, OK", {2}, "mnuExit", MsgAnswer::Ok, true, true},
      {"options slot, Cancel from the menu", {3}, "mnuExit", MsgAnswer::Cancel, true, false},
      {"several slots ask once", {0, 1, 3}, "cmdExit", MsgAnswer::Ok, true, true},
  };
  for (const Case& c : cases) {
    Rig rig;
    // The loaded flag alone is enough here: no bytes are filled in and the window is not
    // refreshed, as the question depends on the flag and not on what is displayed.
    for (int slot : c.loaded) rig.window->State().slotData[slot].loaded = true;
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    rig.port.QueueAnswer(c.answer);
    const QString elsewhere = QDir::tempPath();
    const QString start = rig.window->State().startDirectory;
    // The process is moved to another folder so that the later check means something: it finds the
    // start folder again only if closing the window went back there.
    QDir::setCurrent(elsewhere);
    // The wrap in QByteArray makes this compare the text. Two plain `const char*` values would be
    // compared by address.
    if (QByteArray(c.trigger) == "close") {
      rig.window->close();
    } else if (QByteArray(c.trigger) == "cmdExit") {
      rig.Button("cmdExit")->click();
    } else {
      rig.Action("mnuExit")->trigger();
    }
    QVERIFY2(rig.port.Messages() == (c.asked ? QList<Message>{quit} : QList<Message>{}), c.what);
    QVERIFY2(rig.window->isVisible() == !c.closes, c.what);
    if (c.closes) QVERIFY2(QDir::currentPath() == start, c.what);
    // Put back even when the window stayed open, because the next Rig takes the current directory
    // as its start folder.
    QDir::setCurrent(start);
  }
}

void TestMainWindow::functionKeys() {
  Rig rig;
  QListWidget* list = rig.List("lstName", 14);
  KeySpy spy(list);
  QTest::keyClick(list, Qt::Key_F1);
  auto* help = rig.window->findChild<vt2::frmHelp*>(QStringLiteral("frmHelp"));
  QVERIFY(help != nullptr && help->isVisible());
  QCOMPARE(help->DocumentPath(), rig.window->HelpDocumentPath());
  // Closed again so that the check at the end can show that Page Up and Home do not open it.
  help->close();

  // About is modal, so the key press does not return until the window is closed. It has to be sent
  // from inside RunModal, while the help window above could be opened directly.
  const QString aboutTitle = RunModal([&] { QTest::keyClick(list, Qt::Key_F2); }, [](QWidget*) {}).title;
  QCOMPARE(aboutTitle, "About " + kCaption);
  QVERIFY2(spy.keys.isEmpty(), "F1 and F2 are the window's");

  // Outside the Expert tab the paging keys reach the control unchanged.
  QTest::keyClick(list, Qt::Key_PageUp);
  QTest::keyClick(list, Qt::Key_Home);
  QCOMPARE(spy.keys, QList<int>({Qt::Key_PageUp, Qt::Key_Home}));
  QCOMPARE(rig.Find<QLineEdit>("txtBaseByte")->text(), QStringLiteral("1024"));
  QVERIFY2(!help->isVisible() && rig.opened.isEmpty(), "the paging keys open nothing");
}

void TestMainWindow::expertNavigationKeys() {
  Rig rig("/tab:expert");
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  QLineEdit* base = rig.Find<QLineEdit>("txtBaseByte");
  // The keys go to a button away from the base-byte box, to show that they work wherever the focus
  // is on the Expert tab.
  QPushButton* somewhere = rig.Button("cmdAbout");
  KeySpy spy(somewhere);
  struct Step {
    Qt::Key key;
    const char* text;
  };
  // Starting at 1024, Page Up adds 13 and Page Down takes 13 away, while Home adds 65 and End
  // takes 65 away. So 1024 becomes 1037, 1024, 1089, 1024, 959 and at last 946.
  const Step steps[] = {{Qt::Key_PageUp, "1037"}, {Qt::Key_PageDown, "1024"}, {Qt::Key_Home, "1089"},
                        {Qt::Key_End, "1024"},    {Qt::Key_End, "959"},       {Qt::Key_PageDown, "946"}};
  for (const Step& s : steps) {
    QTest::keyClick(somewhere, s.key);
    QVERIFY2(base->text() == s.text, qPrintable(QStringLiteral("after key %1: %2").arg(s.key).arg(base->text())));
    QVERIFY2(rig.window->focusWidget() == base, "the base-byte box takes the focus");
    // The whole number is selected after each step, so that typing replaces it.
    QCOMPARE(base->selectedText(), base->text());
  }
  QVERIFY2(spy.keys.isEmpty(), "the paging keys are consumed on the Expert tab");
}

void TestMainWindow::helpDocumentBesideTheStartFolderOrTheProgram() {
  QTemporaryDir dir;
  QVERIFY(QDir(dir.path()).mkpath("HELP"));
  const QString help = dir.filePath("HELP/Vt2Mixer.htm");
  // An empty file is enough, since the search for the document depends on whether the file exists
  // and not on what is in it.
  QFile file(help);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  {
    Rig rig;
    QDir::setCurrent(previous);  // the window keeps its own start folder
    rig.Action("mnuHlp")->trigger();
    auto* shown = rig.window->findChild<vt2::frmHelp*>(QStringLiteral("frmHelp"));
    QVERIFY(shown != nullptr && shown->isVisible());
    // The folder for temporary files may be reached through a link, so the same file can have two
    // spellings. Resolving both paths compares the file and not its spelling.
    QCOMPARE(QFileInfo(shown->DocumentPath()).canonicalFilePath(), QFileInfo(help).canonicalFilePath());
    QVERIFY2(rig.opened.isEmpty(), "the help shows inside the program");
  }
  // Not under the start folder: the copy beside the program.
  QDir::setCurrent(QDir::tempPath());
  Rig rig;
  QDir::setCurrent(previous);
  const QString besideProgram = QCoreApplication::applicationDirPath() + "/HELP/Vt2Mixer.htm";
  // Whether the help lies beside the test program depends on the build, so both outcomes are
  // accepted. When neither place has it, the expected path is the one under the start folder. The
  // test counts on the system's temporary folder having no such file.
  if (QFileInfo::exists(besideProgram)) {
    QCOMPARE(rig.window->HelpDocumentPath(), QDir::cleanPath(besideProgram));
  } else {
    QCOMPARE(rig.window->HelpDocumentPath(), QDir::cleanPath(QDir::tempPath() + "/HELP/Vt2Mixer.htm"));
  }
}

void TestMainWindow::aboutOpensFromButtonMenuAndKey() {
  Rig rig;
  QStringList titles;
  auto record = [&](QWidget* modal) {
    titles << modal->windowTitle();
    QCOMPARE(modal->objectName(), QStringLiteral("frmAbout"));
    // Equal cache keys mean that the two windows share the same icon data, not just icons that
    // look alike.
    QCOMPARE(modal->windowIcon().cacheKey(), rig.window->windowIcon().cacheKey());
  };
  RunModal([&] { rig.Button("cmdAbout")->click(); }, record);
  RunModal([&] { rig.Action("mnuAbout")->trigger(); }, record);
  RunModal([&] { QTest::keyClick(rig.window.get(), Qt::Key_F2); }, record);
  QCOMPARE(titles, QStringList(3, "About " + kCaption));
}

// Whether every pixel of `widget` lies inside each of its ancestors, up to the window, so that
// none of them clips it.
bool WhollyVisible(QWidget* widget) {
  // Both rectangles are worked out in window coordinates, so that ancestors at any depth can be
  // compared with the widget directly.
  const QRect rect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
  for (QWidget* parent = widget->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
    // Every ancestor has to be checked, not just the window. A widget from x = 100 to 149 inside a
    // page 120 wide lies well within the window and is still cut off by the page.
    if (!QRect(parent->mapTo(parent->window(), QPoint(0, 0)), parent->size()).contains(rect)) return false;
    if (parent->isWindow()) break;
  }
  return true;
}

// Everything the window shows at this moment: no tab strip needs its scroll arrows, every shown
// frame and its two lists are wholly visible and the lists show their five rows whole.
void CheckShownViewFits(frmVt2SaveMixer& window, const QString& where) {
  // The number of rows can be checked only if the shown slot has data, as the lists of an empty
  // slot have no fifth row. A failed QVERIFY2 leaves just this helper, so the caller goes on to
  // the next view.
  const bool filled = window.State().SlotLoaded(window.State().currentSlot);
  QCoreApplication::processEvents();
  int bars = 0;
  for (QTabBar* bar : window.findChildren<QTabBar*>()) {
    if (!bar->isVisible()) continue;
    ++bars;
    const QString strip = bar->parentWidget()->objectName();
    // A strip that wants more room than it has would show scroll arrows. The widths are compared
    // first because that failure names both numbers.
    QVERIFY2(bar->sizeHint().width() <= bar->width(),
             qPrintable(QStringLiteral("%1: %2 needs %3 px, has %4").arg(where, strip).arg(bar->sizeHint().width()).arg(bar->width())));
    for (QToolButton* arrow : bar->findChildren<QToolButton*>())
      QVERIFY2(!arrow->isVisible(), qPrintable(where + ": scroll arrow on " + strip));
  }
  // The slot strip and the type strip are shown in every view, so fewer than two means the search
  // found nothing to check and the loop passed for no reason.
  QVERIFY2(bars >= 2, qPrintable(where));
  int frames = 0;
  for (QGroupBox* frame : window.findChildren<QGroupBox*>()) {
    if (!frame->isVisible() || !frame->objectName().startsWith("frmeTrack_")) continue;
    ++frames;
    // The part after the underscore is the track number, "20" in "frmeTrack_20", and it leads to
    // the two lists of that frame.
    const QString track = frame->objectName().section('_', 1);
    QVERIFY2(WhollyVisible(frame), qPrintable(where + ": frame " + track + " is clipped"));
    for (const char* kind : {"lstName_", "lstTime_"}) {
      auto* list = frame->findChild<QListWidget*>(QLatin1String(kind) + track);
      QVERIFY2(list && list->isVisible(), qPrintable(where + ": no list " + kind + track));
      QVERIFY2(WhollyVisible(list), qPrintable(where + ": list " + kind + track + " is clipped"));
      if (!filled) continue;
      QVERIFY2(list->count() == 5, qPrintable(where + ": list " + kind + track + " is not filled"));
      // Row index 4 is the last of the five. If its lower edge fits in the list's visible area,
      // the rows above it fit as well.
      QVERIFY2(list->visualItemRect(list->item(4)).bottom() < list->viewport()->height(),
               qPrintable(where + ": row 5 of " + kind + track + " is cut"));
    }
  }
  // A type tab without record frames (Cars, Bonus, Texts, Expert) shows none; the Tracks tab some.
  const bool tracksShown = window.findChild<QTabWidget*>(QStringLiteral("SSTabType"))->currentIndex() == 0 &&
                           window.State().currentSlot != vt2::kGameOptions;
  QVERIFY2(!tracksShown || frames > 0, qPrintable(where + ": no record frame shown"));
}

// Every control the shown type tab page holds is as large as its text asks: no caption, row or
// field narrower or lower than its text with the fonts in use.
void CheckShownPageWhole(frmVt2SaveMixer& window, const QString& where) {
  QCoreApplication::processEvents();
  QWidget* page = window.findChild<QTabWidget*>(QStringLiteral("SSTabType"))->currentWidget();
  int checked = 0;
  for (QWidget* control : page->findChildren<QWidget*>()) {
    if (!control->isVisible()) continue;
    const QString what = where + ": " + control->metaObject()->className() + " " + control->objectName();
    auto* label = qobject_cast<QLabel*>(control);
    auto* groupBox = qobject_cast<QGroupBox*>(control);
    const QSize need = control->sizeHint();
    // Push buttons come first because a QPushButton is also a QAbstractButton and would otherwise
    // fall under the stricter size rule below.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      // A push button may be narrower than the style's usual width, never than its caption.
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      // The ampersand marks the shortcut letter and is not drawn, so it is removed before the
      // width is measured.
      const int text = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
      QVERIFY2(room.width() >= text && room.height() >= button->fontMetrics().height(),
               qPrintable(QStringLiteral("%1 has %2 x %3 for its caption, needs %4 x %5").arg(what).arg(room.width())
                              .arg(room.height()).arg(text).arg(button->fontMetrics().height())));
    } else if (label != nullptr && label->wordWrap()) {
      // The height a wrapped label needs depends on its width, so its size hint is of no use here.
      // The question is whether all lines fit at the width it really has.
      QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(what + " loses a line"));
    } else if (label != nullptr || qobject_cast<QAbstractButton*>(control) != nullptr) {
      if (label != nullptr && label->text().isEmpty()) continue;
      QVERIFY2(control->width() >= need.width() && control->height() >= need.height(),
               qPrintable(QStringLiteral("%1 is %2 x %3, its text needs %4 x %5").arg(what).arg(control->width())
                              .arg(control->height()).arg(need.width()).arg(need.height())));
    } else if (qobject_cast<QLineEdit*>(control) != nullptr || qobject_cast<QComboBox*>(control) != nullptr) {
      // Just the height counts for these two, because the width of a field does not follow from
      // its text.
      QVERIFY2(control->height() >= need.height(),
               qPrintable(QStringLiteral("%1 is %2 high, its text needs %3").arg(what).arg(control->height()).arg(need.height())));
    } else if (groupBox != nullptr) {
      QVERIFY2(control->width() >= groupBox->minimumSizeHint().width(),
               qPrintable(QStringLiteral("%1 is %2 wide, its title needs %3").arg(what).arg(control->width())
                              .arg(groupBox->minimumSizeHint().width())));
      // A record frame's box at the end of its title line leaves the title whole.
      const auto* corner = groupBox->findChild<QCheckBox*>(QStringLiteral("chkTrack_") + groupBox->objectName().section('_', 1));
      if (groupBox->objectName().startsWith(QLatin1String("frmeTrack_")) && corner != nullptr && corner->isVisible()) {
        QStyleOptionGroupBox option;
        option.initFrom(groupBox);
        option.text = groupBox->title();
        option.textAlignment = groupBox->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        // The style is asked where it draws the title, since that depends on the style and the
        // font. The title must end before the check box that sits on the same line.
        const QRect title = groupBox->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, groupBox);
        QVERIFY2(title.right() < corner->x(),
                 qPrintable(QStringLiteral("%1: its box at %2 covers the title's end at %3").arg(what).arg(corner->x()).arg(title.right())));
      }
    } else {
      // Lists, tab strips and plain containers have no caption to measure. They are passed over
      // and not counted in `checked`.
      continue;
    }
    QVERIFY2(WhollyVisible(control), qPrintable(what + " is clipped"));
    ++checked;
  }
  // Guards against an empty pass: a page on which no control was examined would otherwise look
  // like a success.
  QVERIFY2(checked > 0, qPrintable(where + ": nothing shown"));
}

void TestMainWindow::everyTabAndFrameFitsTheWindow_data() {
  // CTest runs this test once per font setup (tests/CMakeLists.txt); each runs these rows.
  QTest::addColumn<QString>("commandLine");
  QTest::addColumn<qreal>("points");
  // A size of 0 stands for the font the desktop sets. Four sizes with two command lines each make
  // eight rows.
  for (const qreal points : {9.0, 10.0, 11.0, 0.0}) {
    const QByteArray size = points > 0 ? QByteArray::number(points) + " pt" : QByteArray("the desktop's font");
    QTest::newRow("retail, " + size) << QString() << points;
    // The demo edition stars tab captions, renames the scramble frames and adds its note.
    QTest::newRow("demo, expert tab shown, " + size) << QStringLiteral("/demo /-demowarning /expert") << points;
  }
}

void TestMainWindow::everyTabAndFrameFitsTheWindow() {
  QFETCH(QString, commandLine);
  QFETCH(qreal, points);
  // Set before the Rig so that the window is laid out with this font, and declared first so that
  // the size is given back after the window is gone.
  vt2::test::ScopedFontSize fontSize(points);
  Rig rig(commandLine);
  rig.Put(vt2::kSaveGame1, SaveGame1());
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  // The designed size is the smallest; larger fonts make the window larger.
  const QSize client = rig.window->centralWidget()->size();
  QVERIFY2(client.width() >= 681 && client.height() >= 477, qPrintable(QStringLiteral("%1 x %2").arg(client.width()).arg(client.height())));

  auto* groups = rig.Find<QTabWidget>("SSTabTrack");
  auto* worlds = rig.Find<QTabWidget>("SSTabMainTrck");
  auto* parts = rig.Find<QTabWidget>("SSTabScramble");
  for (int g = 0; g < groups->count(); ++g) {
    groups->setCurrentIndex(g);
    // Only the first two groups have a second row of tabs. For the others `inner` is null and the
    // loop below makes a single pass.
    QTabWidget* inner = g == 0 ? worlds : g == 1 ? parts : nullptr;
    for (int i = 0; i < (inner ? inner->count() : 1); ++i) {
      if (inner) inner->setCurrentIndex(i);
      CheckShownViewFits(*rig.window, groups->tabText(g) + (inner ? " / " + inner->tabText(i) : QString()));
    }
  }

  auto* note = rig.Find<QLabel>("lblDemoScramble");
  if (rig.window->State().gameEdition == vt2::kEditionDemo) {
    groups->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QVERIFY(note->isVisible());
    QVERIFY2(note->heightForWidth(note->width()) <= note->height(), "every line of the demo note shows");
    QVERIFY(WhollyVisible(note));
  } else {
    // The retail edition must hide the note itself. isHidden tells that apart from a note that is
    // merely on a page not shown at the moment.
    QVERIFY(note->isHidden());
  }

  // The command row and the window buttons show their captions whole on every slot, the Load
  // button's longest captions included.
  rig.Put(vt2::kSaveGame2, SaveGame2());
  // Put made no mix, so the Mixed slot is empty but open, and its long button caption is measured
  // along with the others.
  for (int slot : {vt2::kSaveGame1, vt2::kSaveGame2, vt2::kMixedSaveGame, vt2::kGameOptions}) {
    rig.SlotTabs()->setCurrentIndex(slot);
    QCoreApplication::processEvents();
    for (const char* name : {"optSourceReg", "optSourceFile", "cmdLoadData", "cmdSaveData", "chkAutoMix",
                             "chkKeepMixedData", "cmdAbout", "cmdExit"}) {
      auto* control = rig.Find<QWidget>(name);
      const QString what = QStringLiteral("slot %1, %2").arg(slot).arg(QLatin1String(name));
      QVERIFY2(WhollyVisible(control), qPrintable(what + " is clipped"));
      QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(what + " is squeezed"));
    }
    CheckShownViewFits(*rig.window, QStringLiteral("slot %1").arg(slot));
  }

  // The window keeps its size for a long word in the status line or a long place (the line's
  // layout and then the window's take a pass of the event loop each).
  const QSize before = rig.window->size();
  auto* status = rig.window->findChild<vt2::StatusLine*>();
  QVERIFY(status != nullptr);
  const auto settled = [&rig] {
    // One pass would be too few: the status line's layout has to run before the window's can
    // react. Asking earlier could return the old size and miss a window that grows.
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
    return rig.window->size();
  };
  status->ShowText(QString(400, QLatin1Char('W')));
  QCOMPARE(settled(), before);
  status->ShowPlace(QString(400, QLatin1Char('W')));
  QCOMPARE(settled(), before);

  // Every page of both kinds of slot, built as the player first opens it.
  for (int slot : {vt2::kSaveGame1, vt2::kGameOptions}) {
    rig.SlotTabs()->setCurrentIndex(slot);
    for (int tab = 0; tab < rig.TypeTabs()->count(); ++tab) {
      // Which tabs exist for the user depends on the kind of slot and on the command line, so
      // hidden ones are left out instead of being forced open.
      if (!rig.TypeTabs()->isTabVisible(tab)) continue;
      rig.TypeTabs()->setCurrentIndex(tab);
      CheckShownPageWhole(*rig.window, QStringLiteral("slot %1, %2").arg(slot).arg(rig.TypeTabs()->tabText(tab)));
    }
  }
}

void TestMainWindow::recordListsAreBuiltWhenFirstNeeded() {
  auto lists = [](frmVt2SaveMixer& window) {
    QStringList names;
    // Looks at the lists that exist without asking for any, since Rig::List would build the very
    // page under test.
    for (QListWidget* list : window.findChildren<QListWidget*>())
      if (list->objectName().startsWith("lstName_")) names << list->objectName();
    // The names are sorted as text, which puts "lstName_14" before "lstName_3". The expected lists
    // below follow that order.
    names.sort();
    return names;
  };
  {
    // Built at once: the frames, boxes and lists of the tab shown first (World 1).
    Rig rig;
    for (int t : {3, 9, 14}) {
      QVERIFY(rig.window->findChild<QGroupBox*>(QStringLiteral("frmeTrack_%1").arg(t)));
      QVERIFY(rig.window->findChild<QCheckBox*>(QStringLiteral("chkTrack_%1").arg(t)));
    }
    QVERIFY(!rig.window->findChild<QGroupBox*>(QStringLiteral("frmeTrack_60")));
    QCOMPARE(lists(*rig.window), QStringList({"lstName_14", "lstName_3", "lstName_9"}));
    // A tab shown for the first time brings its lists.
    rig.Find<QTabWidget>("SSTabTrack")->setCurrentIndex(4);
    QCOMPARE(lists(*rig.window), QStringList({"lstName_14", "lstName_3", "lstName_60", "lstName_61", "lstName_9"}));
    // Filling the records view builds nothing more; a page shown later reads the slot as it is
    // built.
    rig.Put(vt2::kSaveGame1, SaveGame1());
    // Still the five lists from before: loading fills what exists and builds no page that has not
    // been shown.
    QCOMPARE(lists(*rig.window).size(), 5);
    QCOMPARE(Items(rig.Find<QListWidget>("lstName_60")).size(), 5);
    QVERIFY(!rig.window->findChild<QGroupBox*>(QStringLiteral("frmeTrack_20")));
    rig.Find<QTabWidget>("SSTabTrack")->setCurrentIndex(1);  // Scramble, its first part
    // This page was built after the data arrived, so its rows can only come from reading the slot
    // while building.
    QCOMPARE(Items(rig.Find<QListWidget>("lstName_20")), QStringList({"ALICE", "ALICE", "BOB", "BOB", "CAROL"}));
    QCOMPARE(rig.Find<QListWidget>("lstName_20")->currentRow(), 0);
    QVERIFY(rig.Find<QCheckBox>("chkTrack_20")->isEnabled());
  }
  {
    // Shown and left alone, the window builds nothing after its first paint.
    Rig rig;
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    // Gives any delayed work the time to run, so that lists built in the background after the
    // first paint would be counted below.
    QTest::qWait(200);
    QCOMPARE(lists(*rig.window), QStringList({"lstName_14", "lstName_3", "lstName_9"}));
    // A load fills the lists built; another world's lists are built, filled, when it is shown.
    rig.Put(vt2::kSaveGame1, SaveGame1());
    QCOMPARE(Items(rig.Find<QListWidget>("lstName_14")).size(), 5);
    QCOMPARE(lists(*rig.window).size(), 3);
    rig.Find<QTabWidget>("SSTabMainTrck")->setCurrentIndex(1);
    QVERIFY(lists(*rig.window).size() > 3);
    QCOMPARE(Items(rig.List("lstName", 0)), QStringList({"ALICE", "BOB", "BOB", "BOB", "BOB"}));
  }
}

void TestMainWindow::tabKeyWalksTheShownControlsInOrder() {
  Rig rig;
  rig.Put(vt2::kSaveGame1, SaveGame1());
  rig.window->show();
  // Waiting for exposure is not enough here: Qt reports a focus widget only while the window is
  // active, and the walk below uses it at every step.
  QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
  auto describe = [](QWidget* w) {
    if (w == nullptr) return QStringLiteral("(none)");
    // The focus lands on the tab bar inside a tab widget, so the strip is named after its parent,
    // which carries the known name.
    if (auto* bar = qobject_cast<QTabBar*>(w)) return bar->parentWidget()->objectName();
    return w->objectName();
  };
  const auto walk = [&](QWidget* start, int steps) {
    start->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int i = 0; i < steps; ++i) {
      // The name is noted before Tab is pressed, so the first entry is the starting control
      // itself. Each press goes to whichever control has the focus by then.
      reached << describe(QApplication::focusWidget());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return reached;
  };
  // Eighteen entries for seventeen stops: SSTabSave at the end shows that the walk comes round to
  // its start. The two source buttons are one stop, at the checked one, so optSourceFile is not
  // listed.
  const QStringList worldOne = {"SSTabSave", "SSTabType", "SSTabTrack", "SSTabMainTrck",
                                "lstName_14", "lstTime_14", "lstName_9", "lstTime_9", "lstName_3", "lstTime_3",
                                "optSourceReg", "cmdLoadData", "cmdSaveData", "chkAutoMix", "chkKeepMixedData",
                                "cmdAbout", "cmdExit", "SSTabSave"};
  QCOMPARE(walk(rig.SlotTabs()->tabBar(), int(worldOne.size())), worldOne);

  // A group tab reached by Ctrl+Tab shows its lists in the same place of the order; its boxes
  // are in it too.
  auto* groups = rig.Find<QTabWidget>("SSTabTrack");
  groups->tabBar()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(groups->tabBar(), Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyClick(groups->tabBar(), Qt::Key_Tab, Qt::ControlModifier);
  // Ctrl+Tab moved two groups on from index 0, without the focus leaving the strip.
  QCOMPARE(groups->currentIndex(), 2);
  // The strip is 1 stop, tracks 45 to 54 have 3 each, which makes 30, and 2 controls after them
  // complete the 33. Track 54 therefore starts at 1 + 9 * 3 = 28, the position read below.
  const QStringList training = walk(groups->tabBar(), 33);
  QCOMPARE(training.mid(0, 4), QStringList({"SSTabTrack", "lstName_45", "lstTime_45", "chkTrack_45"}));
  QCOMPARE(training.mid(28, 5), QStringList({"lstName_54", "lstTime_54", "chkTrack_54", "optSourceReg", "cmdLoadData"}));
}

// Creates the QApplication that widgets need before it runs the tests. The moc file has to be
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
