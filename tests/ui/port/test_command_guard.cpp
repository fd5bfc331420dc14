// No failure leaves a command of the window: a command made to throw (out of memory, any other
// error) ends as a message box with the program's title, the busy pointer off, the slot's data as
// it was, and the window still running and usable.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "../../app/FakeDialogPort.h"
#include "ModalAction.h"
#include "TabTestRig.h"
#include "app/Version.h"
#include "options/ProgressTable.h"
#include "storage/RegistryTool.h"
#include "texts/TextLines.h"
#include "ui/fields/KeyPadWindow.h"
#include "ui/fields/PendingKeyField.h"
#include "ui/port/CommandGuard.h"
#include "ui/port/QtDialogPort.h"
#include "ui/shell/MainWindow.h"
#include "ui/windows/EditEntryWindow.h"
#include "ui/windows/EditTextWindow.h"

using vt2::test::FakeDialogPort;
using vt2::Message;
using vt2::MsgIcon;

namespace {

QString Title() { return QString::fromLatin1(vt2::kProgramTitle.data(), static_cast<qsizetype>(vt2::kProgramTitle.size())); }

Message OutOfMemory() { return vt2::CommandFailureMessage(std::make_exception_ptr(std::bad_alloc())); }

// The system clipboard holding a text that cannot be read: another program's text too big for
// the memory left. Reading it throws as running out of memory does.
class UnreadableClipboardText : public QMimeData {
 public:
  explicit UnreadableClipboardText(bool* read) : m_read(read) {}
  QStringList formats() const override { return {QStringLiteral("text/plain")}; }
  bool hasFormat(const QString& format) const override { return format == QLatin1String("text/plain"); }

 protected:
  QVariant retrieveData(const QString&, QMetaType) const override {
    *m_read = true;
    throw std::bad_alloc();
  }

 private:
  bool* m_read;
};

// Puts the unreadable text on the clipboard for the life of the object; `read` tells whether
// anything tried to read it.
struct UnreadableClipboard {
  bool read = false;
  UnreadableClipboard() { QGuiApplication::clipboard()->setMimeData(new UnreadableClipboardText(&read)); }
  ~UnreadableClipboard() { QGuiApplication::clipboard()->clear(); }
  UnreadableClipboard(const UnreadableClipboard&) = delete;
  UnreadableClipboard& operator=(const UnreadableClipboard&) = delete;
};

// A key pad whose closing fails the first time (no memory left for it); the next try closes it.
class KeyPadFailingToClose : public vt2::frmKeyPad {
 public:
  using frmKeyPad::frmKeyPad;
  bool thrown = false;
  void accept() override {
    FailOnce();
    frmKeyPad::accept();
  }
  void reject() override {
    FailOnce();
    frmKeyPad::reject();
  }

 private:
  void FailOnce() {
    if (thrown) return;
    thrown = true;
    throw std::bad_alloc();
  }
};

template <class T>
T* In(QWidget* window, const char* name) {
  T* found = window->findChild<T*>(QLatin1String(name));
  if (found == nullptr) qFatal("control %s not found", name);
  return found;
}

}  // namespace

class TestCommandGuard : public QObject {
  Q_OBJECT

 private slots:
  void failureMessages();
  void aCommandThatThrowsEndsAsAMessageBox();
  void theTextsPageButtonsRunGuarded();
  void everyPageControlRunsGuarded();
  void theEditorsRunGuarded();
  void theKeyPadAndThePendingKeyRunGuarded();
  void closingAndStartingRunGuarded();
  void aFailureWhileTheRegistryToolRunsIsCaught();
  void theRealPortPutsThePointerBack();
};

void TestCommandGuard::failureMessages() {
  const QString keep = QStringLiteral("\r\nThe data of the slots is as it was before the command, unless the command finished.");
  struct Case {
    std::exception_ptr failure;
    QString text;
  } cases[] = {
      {std::make_exception_ptr(std::bad_alloc()), "Not enough memory - the command was stopped." + keep},
      {std::make_exception_ptr(std::out_of_range("block too short")),
       "The command was stopped by an unexpected error:\r\nblock too short" + keep},
      {std::make_exception_ptr(42), "The command was stopped by an unexpected error." + keep},
  };
  for (const Case& c : cases) {
    const Message m = vt2::CommandFailureMessage(c.failure);
    QCOMPARE(m.title, Title());
    QCOMPARE(m.text, c.text);
    QCOMPARE(m.icon, MsgIcon::Critical);
    QCOMPARE(m.buttons, vt2::MsgButtons::Ok);
  }

  // Busy pointer on when it fails: off again before the message.
  FakeDialogPort port;
  vt2::RunCommand(port, [&] {
    port.SetBusy(true);
    port.SetBusy(true);
    throw std::bad_alloc();
  });
  QCOMPARE(port.Messages().size(), 1);
  QVERIFY(!port.BusyNow());
  QCOMPARE(port.busyWhileShown, 0);
}

void TestCommandGuard::aCommandThatThrowsEndsAsAMessageBox() {
  FakeDialogPort port;
  vt2::MainWindowSetup setup;
  setup.dialogs = &port;
  vt2::frmVt2SaveMixer window(setup);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto& state = window.State();
  // Save Game 1 holds data.
  for (auto& b : state.slotData[vt2::kSaveGame1].bytes) b = 0x5C;
  state.slotData[vt2::kSaveGame1].loaded = true;
  window.RefreshCurrentSlot();
  const std::vector<std::uint8_t> before(state.slotData[vt2::kSaveGame1].bytes.begin(),
                                         state.slotData[vt2::kSaveGame1].bytes.end());
  auto* load = window.findChild<QPushButton*>("cmdLoadData");
  QVERIFY(load != nullptr);

  // Out of memory in the Open dialog.
  window.findChild<QRadioButton*>("optSourceFile")->click();
  port.Clear();
  port.throwOnOpenFile = [] { throw std::bad_alloc(); };
  QTest::mouseClick(load, Qt::LeftButton);
  QCOMPARE(port.Messages().size(), 1);
  QCOMPARE(port.Messages()[0], vt2::CommandFailureMessage(std::make_exception_ptr(std::bad_alloc())));
  QVERIFY(state.SlotLoaded(vt2::kSaveGame1));
  QVERIFY(std::equal(before.begin(), before.end(), state.slotData[vt2::kSaveGame1].bytes.begin()));
  port.throwOnOpenFile = nullptr;

  // Any other failure, with a slot already changed by nothing.
  port.Clear();
  port.throwOnOpenFile = [] { throw std::runtime_error("dialog exploded"); };
  QTest::mouseClick(load, Qt::LeftButton);
  const QList<Message> shown = port.Messages();
  QCOMPARE(shown.size(), 1);
  QCOMPARE(shown[0].title, Title());
  QVERIFY2(shown[0].text.contains("dialog exploded"), qPrintable(shown[0].text));
  QVERIFY(!port.BusyNow());
  QVERIFY(state.SlotLoaded(vt2::kSaveGame1));
  QVERIFY(std::equal(before.begin(), before.end(), state.slotData[vt2::kSaveGame1].bytes.begin()));
  port.throwOnOpenFile = nullptr;

  // The window goes on: the next command works.
  port.Clear();
  port.QueueCancelFile();
  QTest::mouseClick(load, Qt::LeftButton);
  QCOMPARE(port.FileRequests().size(), 1);
  QVERIFY(port.Messages().isEmpty());
  QVERIFY(window.isVisible());
}

void TestCommandGuard::theTextsPageButtonsRunGuarded() {
  // Each button's command reaches a message box, which throws: the page's button is caught as
  // the menu entry is, the busy pointer is off and the options block is as it was.
  const char* buttons[] = {"cmdImportTxt", "cmdClearAllTxt"};  // Export asks nothing when it works
  for (const char* name : buttons) {
    FakeDialogPort port;
    vt2::MainWindowSetup setup;
    setup.dialogs = &port;
    vt2::frmVt2SaveMixer window(setup);
    QTemporaryDir dir;
    window.State().programDirectory = dir.path();  // no text lines file there: Import says so
    auto& options = window.State().slotData[vt2::kGameOptions];
    for (std::size_t i = 0; i < options.bytes.size(); ++i) options.bytes[i] = std::uint8_t('A' + i % 7);
    options.loaded = true;
    window.findChild<QTabWidget*>("SSTabSave")->setCurrentIndex(vt2::kGameOptions);
    const std::vector<std::uint8_t> before(options.bytes.begin(), options.bytes.end());
    bool thrown = false;
    port.throwOnNextMessage = [&] {
      thrown = true;
      throw std::bad_alloc();
    };
    auto* button = window.findChild<QPushButton*>(name);
    QVERIFY2(button != nullptr && button->isEnabled(), name);
    button->click();
    QVERIFY2(thrown, name);
    QVERIFY2(!port.Messages().isEmpty(), name);
    QVERIFY2(port.Messages().last() == vt2::CommandFailureMessage(std::make_exception_ptr(std::bad_alloc())), name);
    QVERIFY2(!port.BusyNow(), name);
    QVERIFY2(std::equal(before.begin(), before.end(), options.bytes.begin()), name);
  }
}

// Each page's own controls, each made to reach a message box that throws: caught as a menu entry
// is, the pointer off, the slot as it was.
void TestCommandGuard::everyPageControlRunsGuarded() {
  using vt2::test::Block;
  using vt2::test::TabRig;
  constexpr int kTracks = 0, kCars = 1, kBonus = 2, kExpert = 4;
  struct Case {
    const char* why;
    const char* commandLine;
    Block block;
    int typeTab;
    std::function<void(TabRig&)> action;
  };
  Block lastTypeOne = vt2::test::PlainSaveGame();
  for (int car = 3; car < vt2::kCarCount; ++car) vt2::SetCarInPlay(lastTypeOne, car, false);
  Block combat = vt2::test::PlainSaveGame();
  vt2::SetCombatTracksCounter(combat, 3);
  const Block allOpen(vt2::kSaveGameSize, 0xFF);
  const Case cases[] = {
      {"a car box whose removal is refused", "", lastTypeOne, kCars,
       [](TabRig& rig) { rig.Find<QCheckBox>("chkCarType", 0)->click(); }},
      {"a player's colour, right button: its value", "", lastTypeOne, kCars,
       [](TabRig& rig) { QTest::mouseClick(rig.Find<QWidget>("picPlayerCol", 1), Qt::RightButton); }},
      {"the Combat Mode box asks first", "", combat, kBonus,
       [](TabRig& rig) { rig.Find<QCheckBox>("chkMultiTrck", 0)->click(); }},
      {"a track box that switches Training off asks first", "", allOpen, kTracks,
       [](TabRig& rig) {
         rig.Find<QTabWidget>(QStringLiteral("SSTabTrack"))->setCurrentIndex(2);
         rig.Find<QCheckBox>("chkTrack", 45)->click();
       }},
      {"Enter on the Expert page's base byte", "/tab:expert", allOpen, kExpert,
       [](TabRig& rig) {
         auto* base = rig.Find<QLineEdit>(QStringLiteral("txtBaseByte"));
         base->setFocus();
         QTest::keyClick(base, Qt::Key_Return);
       }},
  };
  for (const Case& c : cases) {
    TabRig rig{QString::fromLatin1(c.commandLine)};
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    rig.Put(vt2::kSaveGame1, c.block);
    rig.TypeTabs()->setCurrentIndex(c.typeTab);
    QVERIFY2(rig.TypeTabs()->currentIndex() == c.typeTab, c.why);
    rig.port.Clear();
    bool thrown = false;
    rig.port.throwOnNextMessage = [&] {
      thrown = true;
      throw std::bad_alloc();
    };
    c.action(rig);
    QVERIFY2(thrown, c.why);
    QVERIFY2(!rig.port.Messages().isEmpty() &&
                 rig.port.Messages().last() == vt2::CommandFailureMessage(std::make_exception_ptr(std::bad_alloc())),
             c.why);
    QVERIFY2(!rig.port.BusyNow(), c.why);
    const auto now = rig.window->State().Block(vt2::kSaveGame1);
    QVERIFY2(std::equal(now.begin(), now.end(), c.block.begin()), c.why);
    QVERIFY2(rig.window->isVisible(), c.why);
  }
}

// The record editor and the one-line editor, each made to fail in one of its handlers: the
// failure is told, the editor stays open with what was typed, the pointer is off, and nothing
// reaches the slot (Cancel afterwards closes the editor as usual).
void TestCommandGuard::theEditorsRunGuarded() {
  using vt2::test::Block;
  using vt2::test::TabRig;
  enum class Fails { Port, Clipboard };
  enum class Editor { Record, OneLine };
  struct Case {
    const char* why;
    Editor editor;
    Fails fails;
    // Opens the one-line editor from the Texts page's first field (the record editor opens on
    // track 3's first entry).
    std::function<void(QLineEdit*)> open;
    // Inside the editor: what makes it fail.
    std::function<void(QDialog*)> act;
  };
  const QString noByte = QStringLiteral("\u03A9");  // no byte in the game: OK asks first
  const auto typeName = [noByte](QDialog* w) {
    auto* name = In<QLineEdit>(w, "txtName");
    name->setFocus();
    name->selectAll();
    name->insert(noByte);
  };
  const auto typeLine = [noByte](QDialog* w) {
    auto* edit = In<QLineEdit>(w, "txtEdit_2");
    edit->selectAll();
    edit->insert(noByte);
  };
  const auto enterKey = [](QLineEdit* field) { QTest::keyClick(field, Qt::Key_Return); };
  const Case cases[] = {
      {"record editor: OK, which asks first", Editor::Record, Fails::Port, nullptr,
       [&](QDialog* w) {
         typeName(w);
         In<QPushButton>(w, "cmdOK")->click();
       }},
      {"record editor: Enter in the name field, which asks first", Editor::Record, Fails::Port, nullptr,
       [&](QDialog* w) {
         typeName(w);
         QTest::keyClick(In<QLineEdit>(w, "txtName"), Qt::Key_Return);
       }},
      {"record editor: the name field takes a pending paste from the clipboard", Editor::Record, Fails::Clipboard,
       nullptr,
       [](QDialog* w) {
         In<QLineEdit>(w, "txtTime_0")->setFocus(Qt::TabFocusReason);
         vt2::PendingKey() = vt2::kKeyPaste;
         In<QLineEdit>(w, "txtName")->setFocus(Qt::TabFocusReason);
       }},
      {"one-line editor: OK, which asks first", Editor::OneLine, Fails::Port, enterKey,
       [&](QDialog* w) {
         typeLine(w);
         In<QPushButton>(w, "cmdOK")->click();
       }},
      {"one-line editor: Enter in \"In Edit:\", which asks first", Editor::OneLine, Fails::Port, enterKey,
       [&](QDialog* w) {
         typeLine(w);
         QTest::keyClick(In<QLineEdit>(w, "txtEdit_2"), Qt::Key_Return);
       }},
      {"one-line editor: Ctrl+V on the page, \"In Edit:\" takes the paste from the clipboard", Editor::OneLine,
       Fails::Clipboard, [](QLineEdit* field) { QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); },
       [](QDialog*) {}},
  };
  for (const Case& c : cases) {
    vt2::PendingKey() = vt2::kNoPendingKey;
    TabRig rig;
    rig.window->State().programDirectory = rig.dir.path();
    const int slot = c.editor == Editor::Record ? vt2::kSaveGame1 : vt2::kGameOptions;
    Block block = c.editor == Editor::Record ? vt2::test::PlainSaveGame() : Block(vt2::kOptionsSize, 0);
    if (c.editor == Editor::OneLine) vt2::StoreTextLine(block, 1, "Old");
    rig.Put(slot, block);
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
    QLineEdit* line = nullptr;
    if (c.editor == Editor::Record) {
      rig.Find<QListWidget>("lstName", 3)->setCurrentRow(0);
    } else {
      line = rig.Find<QLineEdit>("txtSMS", 1);
      line->setFocus();
    }

    rig.port.Clear();
    bool thrown = false;
    std::unique_ptr<UnreadableClipboard> clipboard;
    if (c.fails == Fails::Port) {
      rig.port.throwOnNextMessage = [&] {
        thrown = true;
        throw std::bad_alloc();
      };
    } else {
      clipboard = std::make_unique<UnreadableClipboard>();
    }
    bool openAfter = false;
    QList<Message> told;
    bool busy = true;
    const auto act = [&](QDialog* w) {
      vt2::test::Activate(w);
      c.act(w);
      openAfter = w->isVisible();
      told = rig.port.Messages();
      busy = rig.port.BusyNow();
      In<QPushButton>(w, "cmdCancel")->click();
    };
    const auto outcome =
        c.editor == Editor::Record
            ? vt2::test::RunModal<vt2::frmEditEntry>([&] { rig.window->EditRecord(3); }, act)
            : vt2::test::RunModal<vt2::frmEditText>([&] { c.open(line); }, act);
    if (clipboard) thrown = clipboard->read;
    clipboard.reset();

    QVERIFY2(thrown, c.why);
    QVERIFY2(!told.isEmpty() && told.last() == OutOfMemory(), c.why);
    QVERIFY2(openAfter, c.why);
    QVERIFY2(!busy, c.why);
    QVERIFY2(outcome.closedByAct, c.why);
    QVERIFY2(vt2::PendingKey() == vt2::kNoPendingKey, c.why);
    const auto now = rig.window->State().Block(slot);
    QVERIFY2(std::equal(now.begin(), now.end(), block.begin(), block.end()), c.why);
    QVERIFY2(rig.window->isVisible(), c.why);
  }
}

// The key pad's grid, keys and buttons, and a field that takes the pending key: a failure in any
// of them is told, the pointer is off and the pad stays open for the next try, which works.
void TestCommandGuard::theKeyPadAndThePendingKeyRunGuarded() {
  const auto table = [](QWidget* pad) { return In<QWidget>(pad, "picTable"); };
  struct PadCase {
    const char* why;
    std::function<void(QWidget*)> act;
    int pending;  // what the next, working try leaves pending
  };
  const PadCase pads[] = {
      {"the left button picks", [&](QWidget* pad) { QTest::mouseClick(table(pad), Qt::LeftButton, {}, QPoint(13, 13)); },
       33},
      {"the middle button picks",
       [&](QWidget* pad) { QTest::mouseClick(table(pad), Qt::MiddleButton, {}, QPoint(13, 13)); }, 33},
      {"Enter on the grid picks", [&](QWidget* pad) { QTest::keyClick(table(pad), Qt::Key_Return); }, 33},
      {"the right button picks nothing",
       [&](QWidget* pad) { QTest::mouseClick(table(pad), Qt::RightButton, {}, QPoint(13, 13)); }, vt2::kKeyNothing},
      {"Cancel", [](QWidget* pad) { In<QPushButton>(pad, "cmdCancel")->click(); }, vt2::kKeyNothing},
      {"Escape", [](QWidget* pad) { QTest::keyClick(pad, Qt::Key_Escape); }, vt2::kKeyNothing},
      {"the close box", [](QWidget* pad) { vt2::test::ClickCloseBox(pad); }, vt2::kKeyNothing},
  };
  for (const PadCase& c : pads) {
    vt2::PendingKey() = vt2::kNoPendingKey;
    FakeDialogPort port;
    QWidget owner;
    owner.show();
    KeyPadFailingToClose pad(port, &owner);
    bool openAfter = false;
    QList<Message> told;
    const auto outcome = vt2::test::RunModal<vt2::frmKeyPad>([&] { pad.exec(); }, [&](vt2::frmKeyPad* shown) {
      c.act(shown);
      openAfter = shown->isVisible();
      told = port.Messages();
      c.act(shown);  // the next try
    });
    QVERIFY2(pad.thrown, c.why);
    QVERIFY2(told == QList<Message>{OutOfMemory()}, c.why);
    QVERIFY2(openAfter, c.why);
    QVERIFY2(!port.BusyNow(), c.why);
    QVERIFY2(outcome.closedByAct, c.why);
    QVERIFY2(vt2::PendingKey() == c.pending, c.why);
  }

  // A field that takes the pending key, outside any editor: the paste fails, the field keeps its
  // text, and the key is not tried again at the next focus.
  vt2::PendingKey() = vt2::kNoPendingKey;
  FakeDialogPort port;
  QWidget window;
  auto* other = new QLineEdit(&window);
  auto* field = new QLineEdit(QStringLiteral("keep"), &window);
  field->move(0, 40);
  vt2::PendingKeyField::Attach(field, port);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  other->setFocus();
  UnreadableClipboard clipboard;
  vt2::PendingKey() = vt2::kKeyPaste;
  field->setFocus(Qt::TabFocusReason);
  QVERIFY(clipboard.read);
  QCOMPARE(port.Messages(), QList<Message>{OutOfMemory()});
  QCOMPARE(field->text(), QStringLiteral("keep"));
  QCOMPARE(vt2::PendingKey(), vt2::kNoPendingKey);
  QVERIFY(!port.BusyNow());
  other->setFocus();
  field->setFocus(Qt::TabFocusReason);
  QCOMPARE(port.Messages().size(), 1);
}

// The close box's question and the edition's warning at start-up: a failure there leaves the
// window open with its data, and does not end the start.
void TestCommandGuard::closingAndStartingRunGuarded() {
  auto failure = vt2::CommandFailureMessage(std::make_exception_ptr(std::bad_alloc()));
  {
    vt2::test::TabRig rig;
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    rig.Put(vt2::kSaveGame1, vt2::test::Block(vt2::kSaveGameSize, 0x21));
    rig.port.Clear();
    rig.port.throwOnNextMessage = [] { throw std::bad_alloc(); };
    QVERIFY(!rig.window->close());
    QVERIFY(rig.window->isVisible());
    QCOMPARE(rig.port.Messages(), QList<Message>{failure});
    QVERIFY(rig.window->State().SlotLoaded(vt2::kSaveGame1));
    QVERIFY(!rig.port.BusyNow());
  }
  FakeDialogPort port;
  port.throwOnNextMessage = [] { throw std::bad_alloc(); };
  vt2::MainWindowSetup setup;
  setup.dialogs = &port;
  setup.commandLine = QStringLiteral("/demo");  // its warning is the start's first message
  vt2::frmVt2SaveMixer window(setup);
  QCOMPARE(port.Messages(), QList<Message>{failure});
  QVERIFY(!port.BusyNow());
}

// The registry tool's runner fails after the command put the busy pointer on and started the
// exchange (a real Wine prefix is there, so the tool is run): the failure is caught, the pointer
// is off, and the slot keeps what it held.
void TestCommandGuard::aFailureWhileTheRegistryToolRunsIsCaught() {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath(QStringLiteral("prefix"));
  QFile systemReg(dir.filePath(QStringLiteral("prefix/system.reg")));
  QVERIFY(systemReg.open(QIODevice::WriteOnly));
  systemReg.write("WINE REGISTRY Version 2\n");
  systemReg.close();
  const QByteArray oldPrefix = qgetenv("WINEPREFIX");
  qputenv("WINEPREFIX", dir.filePath(QStringLiteral("prefix")).toLocal8Bit());

  struct ThrowingRunner : vt2::ProcessRunner {
    int runs = 0;
    bool busyWhenRun = false;
    FakeDialogPort* port = nullptr;
    vt2::ToolRun Run(const vt2::ProcessCommand&) override {
      ++runs;
      busyWhenRun = port->BusyNow();
      throw std::bad_alloc();
    }
  };
  auto runner = std::make_shared<ThrowingRunner>();
  FakeDialogPort port;
  runner->port = &port;
  vt2::MainWindowSetup setup;
  setup.dialogs = &port;
  setup.registryRunner = runner;
  vt2::frmVt2SaveMixer window(setup);
  auto& state = window.State();
  for (auto& b : state.slotData[vt2::kSaveGame1].bytes) b = 0x3A;
  state.slotData[vt2::kSaveGame1].loaded = true;
  window.RefreshCurrentSlot();
  const std::vector<std::uint8_t> before(state.slotData[vt2::kSaveGame1].bytes.begin(),
                                         state.slotData[vt2::kSaveGame1].bytes.end());
  window.findChild<QRadioButton*>("optSourceReg")->click();
  port.Clear();
  window.findChild<QPushButton*>("cmdLoadData")->click();
  if (oldPrefix.isNull()) qunsetenv("WINEPREFIX");
  else qputenv("WINEPREFIX", oldPrefix);

  QCOMPARE(runner->runs, 1);
  QVERIFY2(runner->busyWhenRun, "the failure came after the busy pointer went on");
  // The question before a load over loaded data (answered yes), then the failure.
  QCOMPARE(port.Messages().size(), 2);
  QVERIFY(port.Messages()[0].text.startsWith("Are you sure?"));
  QCOMPARE(port.Messages()[1], vt2::CommandFailureMessage(std::make_exception_ptr(std::bad_alloc())));
  QVERIFY(!port.BusyNow());
  QCOMPARE(port.busyWhileShown, 0);
  QVERIFY(state.SlotLoaded(vt2::kSaveGame1));
  QVERIFY(std::equal(before.begin(), before.end(), state.slotData[vt2::kSaveGame1].bytes.begin()));
}

// The window's own dialogs port: after a failure the guard's reset takes the pointer off Qt's
// cursor stack however deep the command had put it.
void TestCommandGuard::theRealPortPutsThePointerBack() {
  QWidget window;
  vt2::QtDialogPort port(&window);
  QVERIFY(QApplication::overrideCursor() == nullptr);
  port.SetBusy(true);
  port.SetBusy(true);
  QVERIFY(QApplication::overrideCursor() != nullptr);
  QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  port.ResetBusy();
  QVERIFY(QApplication::overrideCursor() == nullptr);
  port.SetBusy(false);  // a stray "off" afterwards takes nothing that is not its own
  QApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
  port.SetBusy(false);
  QVERIFY(QApplication::overrideCursor() != nullptr);
  QApplication::restoreOverrideCursor();
}

QTEST_MAIN(TestCommandGuard)
#include "test_command_guard.moc"
