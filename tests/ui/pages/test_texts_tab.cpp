// The "Cheats && Text" page in the main window: the six text fields and their scroll bars, the
// keys that open the one-line editor, the editor itself (caption, output filter, ";" rule, OK
// question, key pad), the cheat boxes, and the text file commands. Changes are checked in the
// bytes saved to a ".bin" file or in the ".txt" text lines file.
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QStandardPaths>
#include <QtTest>
#include <functional>
#include <memory>

#include "ModalAction.h"
#include "TabTestRig.h"
#include "TitleBlue.h"
#include "app/GameText.h"
#include "texts/TextLines.h"
#include "ui/fields/KeyPadWindow.h"
#include "ui/fields/PendingKeyField.h"
#include "ui/pages/EditionPresentation.h"
#include "ui/pages/TextsTab.h"
#include "ui/windows/CmdLnHelpWindow.h"
#include "ui/windows/EditTextWindow.h"
#include "ui/windows/HelpWindow.h"

using namespace vt2;
using vt2::test::Block;
using vt2::test::TabRig;

namespace {

// Builds a block of option bytes in memory, loads it into a real main window, works the widgets
// with key presses and clicks, and compares the widgets, the recorded messages and the saved bytes
// with what is expected. TextsRig supplies the window, and its WithEditor carries a test through
// the modal editor: an action opens it, its first state is copied, then the test's own callback
// works on it. Answers to message boxes have to be queued before the action that raises the
// question, because the boxes are answered from that queue. The pending key is state shared by all
// rigs, so it is reset before a test and when a rig is built.
constexpr int kTextsTab = 3;
// Expected messages are compared whole, so the line breaks inside them have to match exactly,
// carriage return included.
const QString kCrLf = QStringLiteral("\r\n");

// The block starts as zeros, so a line that is not named reads as empty. Lines count from 1, and
// the text is given as game bytes, not as UTF-8.
Block OptionsWith(std::initializer_list<std::pair<int, std::string>> lines) {
  Block block(kOptionsSize, 0);
  for (const auto& [line, text] : lines) StoreTextLine(block, line, text);
  return block;
}

// Returns the stored bytes as a std::string, so a comparison tests the bytes themselves and not
// their Unicode form. It takes a Block, so the live span from TextsRig::Options() has to be copied
// into one first.
std::string LineOf(const Block& block, int line) { return ReadTextLine(block, line); }

// The red warning is carried by the palette's Base role. Tests compare this colour with Qt::red,
// or with the Button colour for a field that has no data.
QColor Base(QWidget* w) { return w->palette().color(QPalette::Base); }

// A non-owning handle on an open editor; use it inside the callback that receives it, while the
// window is still there. Current and Output are read-only, showing the field's text and the text
// as it would be stored, and InEdit takes the typing.
struct Editor {
  frmEditText* window;
  QLineEdit* Current() const { return window->findChild<QLineEdit*>(QStringLiteral("txtEdit_0")); }
  QLineEdit* Output() const { return window->findChild<QLineEdit*>(QStringLiteral("txtEdit_1")); }
  QLineEdit* InEdit() const { return window->findChild<QLineEdit*>(QStringLiteral("txtEdit_2")); }
  QCheckBox* Allow() const { return window->findChild<QCheckBox*>(QStringLiteral("chkAllowNonStdChr")); }
};

// What an editor showed when it opened, and whether the test's action closed it.
struct EditorSeen {
  // The values below are copied before the test's callback runs, so nothing the callback types
  // shows up in them.
  bool opened = false;
  bool closedByAct = false;
  QString caption;
  QString current;
  QString inEdit;
  // A cursor position is 0 or more, so -1 means that no editor was read.
  int caret = -1;
  QString output;
  bool outputRed = false;
  bool currentRed = false;
};

// A rig whose window is already filled, shown and active when the constructor ends, so that a test
// can send keys at once. The tests number the text fields 1 to 6 and use bars for 4 to 6, while
// the cheat boxes count from 0.
struct TextsRig : TabRig {
  explicit TextsRig(const Block& block = Block(kOptionsSize, 0), const QString& commandLine = QString())
      : TabRig(commandLine) {
    // Set before anything else so that the page looks for "textout.txt" in the rig's own folder,
    // the same path that TextOut() returns.
    window->State().programDirectory = dir.path();
    Put(kGameOptions, block);
    window->show();
    // Focus and key handling depend on an active window. A failed QVERIFY would just return from
    // the constructor and let the test go on, so the run is stopped here instead.
    if (!QTest::qWaitForWindowActive(window.get())) qFatal("window not active");
    // The key is not part of the rig, so a second rig built within one test would otherwise start
    // with whatever the first one left.
    PendingKey() = kNoPendingKey;
  }
  TextsTab* Tab() const { return window->findChild<TextsTab*>(); }
  QLineEdit* Field(int f) const { return Find<QLineEdit>("txtSMS", f); }
  QScrollBar* Bar(int f) const { return Find<QScrollBar>("hscrlSMS", f); }
  QCheckBox* Cheat(int i) const { return Find<QCheckBox>("chkCheat", i); }
  QCheckBox* ScrollBoth() const { return Find<QCheckBox>(QStringLiteral("chkScrlBoth")); }
  QPushButton* Button(const char* name) const { return Find<QPushButton>(QString::fromLatin1(name)); }
  QAction* Action(const char* name) const { return Find<QAction>(QString::fromLatin1(name)); }
  // A view of the window's live bytes, not a copy: a write through it changes the options without
  // passing through a field or the editor, and the fields are not refreshed by it.
  std::span<std::uint8_t> Options() { return window->State().Block(kGameOptions); }
  QString TextOut() const { return dir.filePath(QStringLiteral("textout.txt")); }

  // Runs `open` and records what the editor showed; then `act` works on it. The editor must open.
  EditorSeen WithEditor(const std::function<void()>& open, const std::function<void(Editor)>& act = {},
                        std::source_location where = std::source_location::current()) {
    EditorSeen seen;
    // Control comes back even when the callback leaves the editor open, or when there is no
    // callback; closedByAct tells the two endings apart. The caller's source location is passed on
    // so that a failure points at the test and not at this helper.
    const test::ModalOutcome outcome = test::RunModal<frmEditText>(open, [&](frmEditText* w) {
      Editor e{w};
      // The copy has to come first, because the opening key has already been applied by now.
      // Typing x after "game", for example, gives an inEdit of "gamex" here, before the callback
      // touches the text.
      seen.caption = w->windowTitle();
      seen.current = e.Current()->text();
      seen.inEdit = e.InEdit()->text();
      seen.caret = e.InEdit()->cursorPosition();
      seen.output = e.Output()->text();
      seen.outputRed = Base(e.Output()) == QColor(Qt::red);
      seen.currentRed = Base(e.Current()) == QColor(Qt::red);
      if (act) act(e);
    }, 3000, where);
    seen.opened = outcome.opened;
    seen.closedByAct = outcome.closedByAct;
    return seen;
  }
};

}  // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data
// supplies the rows for its namesake, which then runs once for each row with a fresh rig.
class TestTextsTab : public QObject {
  Q_OBJECT

 private slots:
  // The user's folders are the test's own (below the test's HOME), so that the real fallback
  // folder of "textout.txt" is used and checked.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  // Runs before each test function and before each data row, so a key left pending by a failed row
  // does not reach the next one.
  void init() { PendingKey() = kNoPendingKey; }
  void fillShowsTheLinesAndMarksWhatTheGameCannotShow();
  void withoutDataTheFieldsAreDisabledAndEmpty();
  void scrollBarsChooseTheLineAndCoupleBothSets();
  void scrollBothOffOnTheCommandLine();
  void keysThatOpenTheEditorAndKeysThatDoNot_data();
  void keysThatOpenTheEditorAndKeysThatDoNot();
  void upAndDownMoveTheGroupsLine();
  void mouseOpensTheEditor();
  void editorCaptions_data();
  void editorCaptions();
  void outputFilterAndSemicolonRule_data();
  void outputFilterAndSemicolonRule();
  void okStoresAtOnceAndAsksBeforeLosingCharacters();
  void escapeAndCancelStoreNothingAndTheChoiceIsRemembered();
  void compactLayoutForTheShortLines();
  void keyPadPickGoesIntoTheEdit();
  void everyByteSurvivesTheFieldAndTheEditor();
  void cheatBoxesChangeOnlyTheirByteOrBit_data();
  void cheatBoxesChangeOnlyTheirByteOrBit();
  void exportWritesTextoutAndAsksBeforeOverwriting();
  void importReadsTextoutWithItsMessagesAndRefills();
  void clearAllTextAsksAndEmptiesEveryLine();
  void textoutFallsBackToTheUserFolder();
  void everythingFitsOnThePage();
  void demoEditionMarksWhatTheDemoHonours();
  void helpKeysInTheEditorAndTheKeyPad();
};

void TestTextsTab::fillShowsTheLinesAndMarksWhatTheGameCannotShow() {
  const Block block = OptionsWith({{1, "Anna"},
                                   {2, ";me"},
                                   {3, std::string("Game\x85", 5)},  // 0x85: 1252's ellipsis, not shown by the game
                                   {5, "Hello"},
                                   {25, "caf\xE9"},                  // 0xE9 is an extended letter
                                   {44, "a]b"}});
  TextsRig rig(block);
  // Filling the options slot is enough to bring this page to the front; the test itself selects no
  // tab.
  QCOMPARE(rig.TypeTabs()->currentIndex(), kTextsTab);
  QCOMPARE(rig.TypeTabs()->tabText(kTextsTab), QStringLiteral("Cheats && Text"));
  // The red cases cover three reasons: a leading ";", a byte from 0x80 to 0x9F and a "]". The é of
  // field 5 lies outside ASCII too, but it has to stay unmarked.
  const struct {
    int field;
    const char* label;
    QString text;
    bool red;
  } cases[] = {
      {1, "Player Name:", QStringLiteral("Anna"), false},
      {2, "Player Handle:", QStringLiteral(";me"), true},
      {3, "Game Name:", QStringLiteral("Game") + QChar(0x2026), true},
      {4, "System Message Set 1:", QStringLiteral("Hello"), false},
      {5, "System Message Set 2:", QString::fromUtf8("café"), false},
      {6, "Chat Messages:", QStringLiteral("a]b"), true},
  };
  for (const auto& c : cases) {
    QLineEdit* field = rig.Field(c.field);
    QVERIFY(field->isEnabled());
    QVERIFY(field->isReadOnly());
    QCOMPARE(field->text(), c.text);
    QCOMPARE(field->maxLength(), c.field <= 2 ? 10 : 50);
    QCOMPARE(rig.Find<QLabel>("lblSMS", c.field)->text(), QString::fromLatin1(c.label));
    QVERIFY(rig.Find<QLabel>("lblSMS", c.field)->isEnabled());
    // Compares both ways, so a mark on a field that should be plain fails as well as a missing
    // one.
    QCOMPARE(Base(field) == QColor(Qt::red), c.red);
  }
  QCOMPARE(rig.Find<QGroupBox>(QStringLiteral("fraOptTxt"))->title(), QStringLiteral("Text:"));
}

// Clears just the loaded flag and leaves "Anna" in the block, so an empty field shows that the
// page goes by the flag and not by the bytes.
void TestTextsTab::withoutDataTheFieldsAreDisabledAndEmpty() {
  TextsRig rig(OptionsWith({{1, "Anna"}}));
  rig.window->State().slotData[kGameOptions].loaded = false;
  // The flag was set behind the window's back, so the page has to be told to fill itself again.
  rig.window->RefreshCurrentSlot();
  for (int f = 1; f <= 6; ++f) {
    QVERIFY(!rig.Field(f)->isEnabled());
    QVERIFY(rig.Field(f)->text().isEmpty());
    QCOMPARE(Base(rig.Field(f)), rig.Tab()->palette().color(QPalette::Button));
    QVERIFY(!rig.Find<QLabel>("lblSMS", f)->isEnabled());
  }
  for (int i = 0; i < 4; ++i) QVERIFY(!rig.Cheat(i)->isEnabled() && !rig.Cheat(i)->isChecked());
  // Moving a bar normally fills its field. Without data it must neither put a text in nor enable
  // the field.
  rig.Bar(4)->setValue(9);
  QVERIFY(rig.Field(4)->text().isEmpty() && !rig.Field(4)->isEnabled());
  QVERIFY(!rig.Button("cmdImportTxt")->isEnabled() && !rig.Action("mnuExportTxt")->isEnabled());
}

// Each line holds its own number, so the text in a field tells which line is really shown,
// independently of the bar's value.
void TestTextsTab::scrollBarsChooseTheLineAndCoupleBothSets() {
  Block block(kOptionsSize, 0);
  for (int line = 4; line <= 53; ++line) StoreTextLine(block, line, "line " + std::to_string(line));
  TextsRig rig(block);
  // Lowest line, highest line and starting line of bars 4 to 6. Both system message sets have 20
  // lines and the chat has 10, so a line of set 1 and its partner in set 2 lie 20 apart.
  const int ranges[][3] = {{4, 23, 5}, {24, 43, 25}, {44, 53, 44}};
  for (int f = 4; f <= 6; ++f) {
    QCOMPARE(rig.Bar(f)->minimum(), ranges[f - 4][0]);
    QCOMPARE(rig.Bar(f)->maximum(), ranges[f - 4][1]);
    QCOMPARE(rig.Bar(f)->value(), ranges[f - 4][2]);
    QCOMPARE(rig.Field(f)->text(), QStringLiteral("line %1").arg(ranges[f - 4][2]));
  }
  QVERIFY(rig.ScrollBoth()->isChecked());
  QCOMPARE(rig.ScrollBoth()->text(), QStringLiteral("Scroll Both System Message Set at once"));
  rig.Bar(4)->setValue(10);
  QCOMPARE(rig.Bar(5)->value(), 30);
  QCOMPARE(rig.Field(4)->text(), QStringLiteral("line 10"));
  QCOMPARE(rig.Field(5)->text(), QStringLiteral("line 30"));
  rig.Bar(5)->setValue(24);
  QCOMPARE(rig.Bar(4)->value(), 4);
  QCOMPARE(rig.Field(4)->text(), QStringLiteral("line 4"));
  rig.Bar(6)->setValue(53);
  QCOMPARE(rig.Field(6)->text(), QStringLiteral("line 53"));
  QCOMPARE(rig.Bar(4)->value(), 4);

  // Uncoupling moves nothing by itself. Bar 5 is still on 24 after bar 4 goes to 12, where
  // coupling would have taken it to 32.
  rig.ScrollBoth()->click();
  rig.Bar(4)->setValue(12);
  QCOMPARE(rig.Bar(5)->value(), 24);
  rig.Bar(5)->setValue(40);
  QCOMPARE(rig.Bar(4)->value(), 12);
  QCOMPARE(rig.Field(5)->text(), QStringLiteral("line 40"));

  // The bars keep their lines when other data is filled in.
  rig.Put(kGameOptions, OptionsWith({{12, "other"}}));
  QCOMPARE(rig.Field(4)->text(), QStringLiteral("other"));
  QCOMPARE(rig.Field(5)->text(), QString());
}

void TestTextsTab::scrollBothOffOnTheCommandLine() {
  TextsRig rig(Block(kOptionsSize, 0), QStringLiteral("/-scrlboth"));
  QVERIFY(!rig.ScrollBoth()->isChecked());
  rig.Bar(4)->setValue(7);
  QCOMPARE(rig.Bar(5)->value(), 25);
}

// Keys and modifiers travel as plain ints, which Qt Test can store without registering a type; the
// test turns them back into Qt's types when it presses the key.
void TestTextsTab::keysThatOpenTheEditorAndKeysThatDoNot_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("opens");
  QTest::addColumn<QString>("inEdit");  // field 3 holds "Hello world", all selected
  QTest::newRow("letter replaces the selection") << int(Qt::Key_X) << 0 << "x" << true << "x";
  // Since the whole text is selected, Backspace and Delete open the editor empty and not one
  // character shorter. Enter changes nothing, so the full text arrives.
  QTest::newRow("backspace removes the selection") << int(Qt::Key_Backspace) << 0 << "" << true << "";
  QTest::newRow("delete removes the selection") << int(Qt::Key_Delete) << 0 << "" << true << "";
  QTest::newRow("enter opens with the text") << int(Qt::Key_Return) << 0 << "" << true << "Hello world";
  QTest::newRow("ctrl+v pastes") << int(Qt::Key_V) << int(Qt::ControlModifier) << "" << true << "pasted";
  QTest::newRow("ctrl+x cuts") << int(Qt::Key_X) << int(Qt::ControlModifier) << "" << true << "";
  QTest::newRow("ctrl+a selects only") << int(Qt::Key_A) << int(Qt::ControlModifier) << "" << false << "";
  QTest::newRow("ctrl+c is swallowed") << int(Qt::Key_C) << int(Qt::ControlModifier) << "" << false << "";
  QTest::newRow("escape opens nothing") << int(Qt::Key_Escape) << 0 << "" << false << "";
}

void TestTextsTab::keysThatOpenTheEditorAndKeysThatDoNot() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(bool, opens);
  QFETCH(QString, inEdit);
  TextsRig rig(OptionsWith({{3, "Hello world"}}));
  // A known clipboard text serves two rows: Ctrl+V has to bring it into the editor, and Ctrl+X has
  // to replace it with the text that was cut.
  QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
  QLineEdit* field = rig.Field(3);
  // Focus goes to another field first so that field 3 really gains it. Arriving by Tab selects the
  // whole text, as the check below expects.
  rig.Field(2)->setFocus(Qt::TabFocusReason);
  field->setFocus(Qt::TabFocusReason);
  QCOMPARE(field->selectedText(), QStringLiteral("Hello world"));
  // Placing the caret drops the selection, so Enter, Ctrl+C and Escape are tried with the caret at
  // 3 and nothing selected. The keys named below get their selection back.
  field->setCursorPosition(3);
  if (key == Qt::Key_A || key == Qt::Key_X || key == Qt::Key_V || key == Qt::Key_Delete || key == Qt::Key_Backspace)
    field->selectAll();
  // Kept as a function so that the same key press can run under either helper: one that waits for
  // the editor, or one that lists any modal window that appears.
  auto press = [&] { QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers)); };
  if (opens) {
    const EditorSeen seen = rig.WithEditor(press);
    QCOMPARE(seen.current, QStringLiteral("Hello world"));
    QCOMPARE(seen.inEdit, inEdit);
  } else {
    QCOMPARE(test::ModalWindowsOpenedBy(press), QStringList());
  }
  // The cut reaches the clipboard although the field is read-only and its own text stays. The
  // removal happens in the editor's copy, which is then discarded.
  if (key == Qt::Key_X && modifiers) QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Hello world"));
  if (key == Qt::Key_A) QCOMPARE(field->selectedText(), QStringLiteral("Hello world"));
  // Whatever the key, the block changed only through an editor's OK: never here.
  QCOMPARE(LineOf(Block(rig.Options().begin(), rig.Options().end()), 3), std::string("Hello world"));
  QCOMPARE(field->text(), QStringLiteral("Hello world"));
  // Checked for both kinds of key: an opening key must have been used up by the editor, and any
  // other key must not be left waiting for the next one.
  QCOMPARE(PendingKey(), kNoPendingKey);
}

// Up goes to the higher line number and Down to the lower one. At the end of a group the line
// stays and the field's text is selected instead: 22 goes to 23, and a second Up remains on 23.
void TestTextsTab::upAndDownMoveTheGroupsLine() {
  TextsRig rig(OptionsWith({{23, "last of set 1"}, {44, "first chat"}}));
  rig.Bar(4)->setValue(22);
  QTest::keyClick(rig.Field(4), Qt::Key_Up);
  QCOMPARE(rig.Bar(4)->value(), 23);
  QCOMPARE(rig.Field(4)->text(), QStringLiteral("last of set 1"));
  QTest::keyClick(rig.Field(4), Qt::Key_Up);  // already the group's last line
  QCOMPARE(rig.Bar(4)->value(), 23);
  QCOMPARE(rig.Field(4)->selectedText(), QStringLiteral("last of set 1"));
  QTest::keyClick(rig.Field(6), Qt::Key_Down);  // already the first chat line
  QCOMPARE(rig.Bar(6)->value(), 44);
  QCOMPARE(rig.Field(6)->selectedText(), QStringLiteral("first chat"));
  QTest::keyClick(rig.Field(4), Qt::Key_Down);
  QCOMPARE(rig.Bar(4)->value(), 22);
}

// A double click and a middle click both open the editor with the text unchanged, unlike a typed
// key. Afterwards the focus has to be back on the field, or the next key press would go elsewhere.
void TestTextsTab::mouseOpensTheEditor() {
  TextsRig rig(OptionsWith({{1, "Anna"}}));
  EditorSeen seen = rig.WithEditor([&] { QTest::mouseDClick(rig.Field(1), Qt::LeftButton); });
  QVERIFY(seen.opened);
  QCOMPARE(seen.inEdit, QStringLiteral("Anna"));
  seen = rig.WithEditor([&] { QTest::mouseClick(rig.Field(1), Qt::MiddleButton); });
  QVERIFY(seen.opened);
  QCOMPARE(seen.inEdit, QStringLiteral("Anna"));
  QCOMPARE(rig.window->focusWidget(), rig.Field(1));
  QCOMPARE(PendingKey(), kNoPendingKey);
}

void TestTextsTab::editorCaptions_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("caption");
  QTest::newRow("player name") << 1 << 1 << "Player Name (text line: 1)";
  QTest::newRow("player handle") << 2 << 2 << "Player Handle (text line: 2)";
  QTest::newRow("game name") << 3 << 3 << "Game Name (text line: 3)";
  QTest::newRow("first of set 1") << 4 << 4 << "0 from System Message Set 1 (text line: 4)";
  QTest::newRow("last of set 2") << 5 << 43 << "19 from System Message Set 2 (text line: 43)";
  QTest::newRow("first chat") << 6 << 44 << "1 from Chat Messages (text line: 44)";
  QTest::newRow("last chat") << 6 << 53 << "10 from Chat Messages (text line: 53)";
}

void TestTextsTab::editorCaptions() {
  QFETCH(int, field);
  QFETCH(int, line);
  QFETCH(QString, caption);
  TextsRig rig;
  // With the sets uncoupled, a row moves the bar of its own field and no other.
  rig.ScrollBoth()->setChecked(false);
  // Fields 1 to 3 are tied to the line of the same number, so there is no bar to set.
  if (field >= 4) rig.Bar(field)->setValue(line);
  const EditorSeen seen = rig.WithEditor([&] { rig.Tab()->OpenTextEditor(field, kKeyNothing); });
  QCOMPARE(seen.caption, caption);
}

// The rows pin down three rules. A leading ";" becomes "_" whatever the box says; any other
// non-standard character becomes "?" unless the box allows it; and red marks the presence of such
// a character, even one that is kept.
void TestTextsTab::outputFilterAndSemicolonRule_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("allow");
  QTest::addColumn<QString>("output");
  QTest::addColumn<bool>("red");
  QTest::newRow("plain") << "Abc 1" << false << "Abc 1" << false;
  QTest::newRow("leading ; becomes _") << ";abc" << false << "_abc" << true;
  QTest::newRow("leading ; with non-standard allowed") << ";abc" << true << "_abc" << true;
  QTest::newRow("inner ; becomes ?") << "a;b" << false << "a?b" << true;
  // Output and input are equal here and the output is still red, so red cannot be reduced to a
  // comparison of the two texts.
  QTest::newRow("inner ; kept when allowed, still red") << "a;b" << true << "a;b" << true;
  QTest::newRow("bracket") << "x]" << false << "x?" << true;
  QTest::newRow("tab") << "a\tb" << false << "a?b" << true;
  QTest::newRow("extended letter") << QString::fromUtf8("héllo") << false << QString::fromUtf8("héllo") << false;
  // The euro sign has a byte in code page 1252, 0x80, but it falls in the range that the game does
  // not show. The omega below has no byte at all, so allowing non-standard characters cannot keep
  // it.
  QTest::newRow("0x80-0x9F") << QString::fromUtf8("€") << false << "?" << true;
  QTest::newRow("no byte at all") << QString::fromUtf8("Ω") << true << "?" << true;
}

void TestTextsTab::outputFilterAndSemicolonRule() {
  QFETCH(QString, typed);
  QFETCH(bool, allow);
  QFETCH(QString, output);
  QFETCH(bool, red);
  TextsRig rig;
  QString shown;
  bool shownRed = false;
  rig.WithEditor([&] { rig.Tab()->OpenTextEditor(3, kKeyNothing); },
                 [&](Editor e) {
                   // The box is clicked just when it differs from the row, and before the text is
                   // set, so the output read below is filtered under the row's setting.
                   if (e.Allow()->isChecked() != allow) e.Allow()->click();
                   e.InEdit()->setText(typed);
                   // Results are carried out of the callback, since the editor is gone afterwards
                   // and a failed check in here would return from the callback alone.
                   shown = e.Output()->text();
                   shownRed = Base(e.Output()) == QColor(Qt::red);
                 });
  QCOMPARE(shown, output);
  QCOMPARE(shownRed, red);
}

void TestTextsTab::okStoresAtOnceAndAsksBeforeLosingCharacters() {
  TextsRig rig(OptionsWith({{1, "ABCDEFGHIJ"}, {3, "game"}}));
  // A full field takes no more: typing K opens the editor unchanged with the caret at 10.
  QLineEdit* name = rig.Field(1);
  // Unlike Tab, a mouse focus reason does not make the line edit select its text. The caret can
  // then be placed and the typed key is an insertion, not a replacement.
  name->setFocus(Qt::MouseFocusReason);
  name->setCursorPosition(10);
  EditorSeen seen = rig.WithEditor([&] { QTest::keyClick(name, Qt::Key_K, Qt::ShiftModifier); });
  QCOMPARE(seen.inEdit, QStringLiteral("ABCDEFGHIJ"));
  QCOMPARE(seen.caret, 10);

  // Typing x at the caret after "game", then OK: stored at once, nothing asked.
  QLineEdit* game = rig.Field(3);
  game->setFocus(Qt::MouseFocusReason);
  game->setCursorPosition(4);
  seen = rig.WithEditor([&] { QTest::keyClick(game, 'x'); },
                        [](Editor e) { QTest::mouseClick(e.window->findChild<QPushButton*>("cmdOK"), Qt::LeftButton); });
  QVERIFY2(seen.closedByAct, "OK closes the editor");
  QCOMPARE(seen.inEdit, QStringLiteral("gamex"));
  QCOMPARE(game->text(), QStringLiteral("gamex"));
  // No answer was queued, and no message may have been raised: "gamex" loses nothing.
  QVERIFY(rig.port.Messages().isEmpty());
  Block saved = rig.SaveAndRead();
  QCOMPARE(LineOf(saved, 3), std::string("gamex"));
  QCOMPARE(saved[3003 + 5], 0);

  // ";abc": the question comes even with non-standard characters allowed; Cancel keeps the
  // editor open, OK stores "_abc" and the field is no longer red.
  const Message question{QStringLiteral("WARNING: Loosing some character(s)"),
                         QStringLiteral("Are you sure you want to store this line?") + kCrLf +
                             QStringLiteral("Some character(s) are replaced"),
                         MsgIcon::Exclamation, MsgButtons::OkCancel, MsgAnswer::Cancel};
  bool stillOpen = false;
  // Answers are used in the order they are queued: the first Enter is met with Cancel and the
  // second with Ok.
  rig.port.QueueAnswer(MsgAnswer::Cancel);
  rig.port.QueueAnswer(MsgAnswer::Ok);
  seen = rig.WithEditor([&] { rig.Tab()->OpenTextEditor(3, kKeyNothing); },
                        [&](Editor e) {
                          e.Allow()->setChecked(true);
                          e.InEdit()->setText(QStringLiteral(";abc"));
                          QTest::keyClick(e.InEdit(), Qt::Key_Return);
                          // Read between the two key presses, because this is the moment when the
                          // cancelled question must have left the editor open.
                          stillOpen = e.window->isVisible();
                          QTest::keyClick(e.InEdit(), Qt::Key_Return);
                        });
  QVERIFY(stillOpen);
  QVERIFY2(seen.closedByAct, "the second OK closes the editor");
  QCOMPARE(rig.port.Messages(), (QList<Message>{question, question}));
  QCOMPARE(game->text(), QStringLiteral("_abc"));
  // The stored "_abc" holds nothing non-standard, so the field has to lose the red that ";abc"
  // would have had.
  QVERIFY(Base(game) != QColor(Qt::red));
  saved = rig.SaveAndRead();
  QCOMPARE(LineOf(saved, 3), std::string("_abc"));
  QCOMPARE(saved[3003 + 4], 0);
  QCOMPARE(saved[3003 + 5], 0);  // the whole field is rewritten

  // Through the ".txt" text lines file as well.
  const QString txt = rig.dir.filePath(QStringLiteral("lines.txt"));
  // The file name for the save dialog has to be waiting before the command runs.
  rig.port.QueueSave(txt, 4);
  rig.window->mnuSaveData_Click();
  QFile file(txt);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // The line breaks on both sides show that the text is a whole line of the file and not part of a
  // longer one.
  QVERIFY(file.readAll().contains("\r\n_abc\r\n"));
}

// Tries the three ways out that store nothing: Escape, the Cancel button and the close box. The
// box for non-standard characters follows another rule, as its state is kept even when the text is
// thrown away.
void TestTextsTab::escapeAndCancelStoreNothingAndTheChoiceIsRemembered() {
  TextsRig rig(OptionsWith({{1, "Anna"}}));
  QVERIFY(!rig.window->State().allowNonStdChr);
  EditorSeen seen = rig.WithEditor([&] { QTest::keyClick(rig.Field(1), 'x'); },
                                   [](Editor e) {
                                     QVERIFY(!e.Allow()->isChecked());
                                     e.Allow()->click();
                                     QTest::keyClick(e.InEdit(), Qt::Key_Escape);
                                   });
  QVERIFY2(seen.closedByAct, "Escape closes the editor");
  QCOMPARE(rig.Field(1)->text(), QStringLiteral("Anna"));
  QCOMPARE(LineOf(rig.SaveAndRead(), 1), std::string("Anna"));
  // The choice lives in the window's state and not in the editor, so the editor opened next starts
  // with the box checked.
  QVERIFY(rig.window->State().allowNonStdChr);
  bool startsChecked = false;
  seen = rig.WithEditor([&] { rig.Tab()->OpenTextEditor(1, kKeyNothing); },
                        [&](Editor e) {
                          startsChecked = e.Allow()->isChecked();
                          e.InEdit()->setText(QStringLiteral("Bob"));
                          QTest::mouseClick(e.window->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
                        });
  QVERIFY2(seen.closedByAct, "Cancel closes the editor");
  QVERIFY(startsChecked);
  QCOMPARE(rig.Field(1)->text(), QStringLiteral("Anna"));
  seen = rig.WithEditor([&] { rig.Tab()->OpenTextEditor(1, kKeyNothing); },
                        [&](Editor e) {
                          e.InEdit()->setText(QStringLiteral("Bob"));
                          test::ClickCloseBox(e.window);
                        });
  QVERIFY2(seen.closedByAct, "the close box closes the editor");
  QCOMPARE(rig.Field(1)->text(), QStringLiteral("Anna"));

  // A second window with its own state, where the switch alone sets the choice. WithEditor uses
  // nothing of the rig it is called on, so the first rig can watch an editor opened by this one.
  TextsRig preset(OptionsWith({{1, "Anna"}}), QStringLiteral("/allownonstdchr"));
  rig.WithEditor([&] { preset.Tab()->OpenTextEditor(1, kKeyNothing); },
                 [&](Editor e) { startsChecked = e.Allow()->isChecked(); });
  QVERIFY(startsChecked);
}

// The ten-character lines get a narrower editor than the fifty-character ones. Sizes are taken
// while each editor is open and compared afterwards.
void TestTextsTab::compactLayoutForTheShortLines() {
  TextsRig rig(OptionsWith({{1, ";ed"}}));
  QSize shortSize, longSize;
  EditorSeen seen = rig.WithEditor([&] { rig.Tab()->OpenTextEditor(1, kKeyNothing); },
                                   [&](Editor e) {
                                     shortSize = e.window->size();
                                     QCOMPARE(e.InEdit()->maxLength(), 10);
                                     QCOMPARE(e.Output()->maxLength(), 10);
                                     QVERIFY(e.Current()->isReadOnly() && e.Output()->isReadOnly());
                                     QCOMPARE(e.window->focusWidget(), e.InEdit());
                                   });
  QVERIFY(seen.currentRed);  // the field was red
  QVERIFY(seen.outputRed);
  QCOMPARE(seen.output, QStringLiteral("_ed"));
  rig.WithEditor([&] { rig.Tab()->OpenTextEditor(3, kKeyNothing); },
                 [&](Editor e) {
                   longSize = e.window->size();
                   QCOMPARE(e.InEdit()->maxLength(), 50);
                 });
  QVERIFY(shortSize.width() < longSize.width());
  // At 15 twips a pixel, 5745 / 15 = 383 and 1755 / 15 = 117. Those figures include the window
  // frame and size() does not, hence the allowance of 20 and 40.
  QVERIFY(shortSize.width() >= 383 - 20 && shortSize.height() >= 117 - 40);  // 5745 x 1755 twips outside
}

// Opens a second modal window from inside the first one's callback, once with F4 and once with the
// middle button. A left click on the table picks a character, and a right click closes the pad
// without one.
void TestTextsTab::keyPadPickGoesIntoTheEdit() {
  TextsRig rig(OptionsWith({{3, "ab"}}));
  QString afterPick, afterCancel;
  QRect editorFrame, padFrame;
  rig.WithEditor([&] { rig.Tab()->OpenTextEditor(3, kKeyNothing); },
                 [&](Editor e) {
                   // The caret stands between a and b, so a pick put at the end or in place of the
                   // text would not give "aéb".
                   e.InEdit()->setCursorPosition(1);
                   test::RunModal<frmKeyPad>([&] { QTest::keyClick(e.InEdit(), Qt::Key_F4); }, [&](frmKeyPad* pad) {
                     // Taken while the pad is open, to be compared with the editor's frame at the
                     // end.
                     padFrame = pad->frameGeometry();
                     QTest::mouseClick(pad->findChild<QWidget*>("picTable"), Qt::LeftButton, Qt::NoModifier,
                                       QPoint(6 * 27 + 5, 4 * 27 + 5));  // é
                   });
                   afterPick = e.InEdit()->text();
                   editorFrame = e.window->frameGeometry();
                   test::RunModal<frmKeyPad>([&] { QTest::mouseClick(e.InEdit(), Qt::MiddleButton); }, [&](frmKeyPad* pad) {
                     QTest::mouseClick(pad->findChild<QWidget*>("picTable"), Qt::RightButton);
                   });
                   afterCancel = e.InEdit()->text();
                 });
  QCOMPARE(afterPick, QString::fromUtf8("aéb"));
  QCOMPARE(afterCancel, QString::fromUtf8("aéb"));
  // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first row below
  // it: the pad touches the editor's lower edge without covering it.
  QCOMPARE(padFrame.top(), editorFrame.bottom() + 1);
  QCOMPARE(PendingKey(), kNoPendingKey);
}

// Sends the bytes through the whole chain: block to field, field to editor, editor back to the
// block, and from there to the saved file. A byte whose Unicode form did not convert back would
// show up as a difference.
void TestTextsTab::everyByteSurvivesTheFieldAndTheEditor() {
  // Bytes 1 to 255 (0 ends a line) spread over lines 4 to 9, 49 a line; each line gets a "Z" at
  // its end through the editor, with non-standard characters allowed.
  Block block(kOptionsSize, 0);
  std::vector<std::string> lines(6);
  // Byte 1 gives index 0 and byte 255 gives 254 / 49 = 5, so six lines are enough and the last has
  // 10 bytes. At 49 bytes the "Z" just fits the limit of 50. The ";" (59) lands inside the second
  // line, at position 9; as a first character it would be turned into "_" even when allowed.
  for (int b = 1; b <= 255; ++b) lines[static_cast<std::size_t>((b - 1) / 49)].push_back(static_cast<char>(b));
  for (int i = 0; i < 6; ++i) StoreTextLine(block, 4 + i, lines[static_cast<std::size_t>(i)]);
  TextsRig rig(block, QStringLiteral("/allownonstdchr"));
  rig.ScrollBoth()->setChecked(false);
  for (int i = 0; i < 6; ++i) {
    rig.Bar(4)->setValue(4 + i);
    QLineEdit* field = rig.Field(4);
    QCOMPARE(ToGameBytes(field->text()), lines[static_cast<std::size_t>(i)]);
    QVERIFY(Base(field) == QColor(Qt::red));
    // The "Z" goes in at the caret, so the caret has to be at the end for the comparison with line
    // + "Z".
    field->setCursorPosition(static_cast<int>(field->text().size()));
    rig.port.QueueAnswer(MsgAnswer::Ok);
    // The key is handed over directly, without a key press on the field, and the editor then puts
    // it in at the field's caret. The callback confirms with Enter.
    const EditorSeen seen = rig.WithEditor([&] { rig.Tab()->OpenTextEditor(4, 'Z'); },
                                           [](Editor e) { QTest::keyClick(e.InEdit(), Qt::Key_Return); });
    QVERIFY(seen.closedByAct);
  }
  const Block saved = rig.SaveAndRead();
  for (int i = 0; i < 6; ++i) QCOMPARE(LineOf(saved, 4 + i), lines[static_cast<std::size_t>(i)] + "Z");
}

// A row gives the byte's place, its starting value, and its value after one click and after two. A
// second click need not restore the start: a 3 counts as on, goes to 0, and comes back as 1.
void TestTextsTab::cheatBoxesChangeOnlyTheirByteOrBit_data() {
  QTest::addColumn<int>("box");
  QTest::addColumn<int>("offset");
  QTest::addColumn<int>("before");
  QTest::addColumn<bool>("shownChecked");
  QTest::addColumn<int>("afterFirstClick");
  QTest::addColumn<int>("afterSecondClick");
  QTest::newRow("low gravity 0") << 0 << 41 << 0 << false << 1 << 0;
  QTest::newRow("speed illusion 3 shows on") << 1 << 38 << 3 << true << 0 << 1;
  QTest::newRow("team photo 1") << 2 << 40 << 1 << true << 0 << 1;
  // This box works the other way round: a set bit 0x02 means unchecked. Checking it clears the
  // bit, so 0x02 becomes 0x00.
  QTest::newRow("menu animation bit set: off") << 3 << 15 << 0x02 << false << 0x00 << 0x02;
  // 0xFD is every bit except 0x02. Unchecking adds that bit and gives 0xFF, so the other seven
  // have to come through unchanged.
  QTest::newRow("menu animation, other bits kept") << 3 << 15 << 0xFD << true << 0xFF << 0xFD;
}

void TestTextsTab::cheatBoxesChangeOnlyTheirByteOrBit() {
  QFETCH(int, box);
  QFETCH(int, offset);
  QFETCH(int, before);
  QFETCH(bool, shownChecked);
  QFETCH(int, afterFirstClick);
  QFETCH(int, afterSecondClick);
  Block block(kOptionsSize, 0);
  // Gives the first 64 bytes different values, 0xA0 to 0xDF, so a write to a neighbouring byte
  // would be noticed. The offsets in the rows all lie below 64, and the tested byte gets its own
  // value afterwards.
  for (std::size_t i = 0; i < 64; ++i) block[i] = static_cast<std::uint8_t>(0xA0 + i);
  block[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(before);
  TextsRig rig(block);
  const char* effects[] = {"[Low gravity] ", "[Speed illusion] ", "[Team photo on loading] ",
                           "[Reduce animation under menu] "};
  QCheckBox* cheat = rig.Cheat(box);
  // The caption has 19 characters of lower-case text first, and the effect in brackets after that.
  QCOMPARE(cheat->text().mid(19), QString::fromLatin1(effects[box]));
  QCOMPARE(cheat->text().left(19), cheat->text().left(19).toLower());
  QCOMPARE(cheat->parentWidget()->objectName(), QStringLiteral("fraOptCheats"));
  QVERIFY(cheat->isEnabled());
  QCOMPARE(cheat->isChecked(), shownChecked);
  cheat->click();
  Block expected = block;
  expected[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(afterFirstClick);
  // Compares the complete saved block, so a change outside the one expected byte fails as well.
  QCOMPARE(rig.SaveAndRead(), expected);
  cheat->click();
  expected[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(afterSecondClick);
  QCOMPARE(rig.SaveAndRead(), expected);
}

// Exports three times: over an empty file, over a full one with Cancel, and over a full one with
// Ok. The button and the menu command are expected to behave alike.
void TestTextsTab::exportWritesTextoutAndAsksBeforeOverwriting() {
  TextsRig rig(OptionsWith({{1, ";me"}, {3, "game"}}));
  QVERIFY(rig.Button("cmdExportTxt")->isEnabled());
  const Message remark{QStringLiteral("WARNING"),
                       QStringLiteral("Line 1 started from remark symbol (\";\")") + kCrLf +
                           QStringLiteral("Replaced with \"_\" - to avoid skip on import"),
                       MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok};
  // An empty file is replaced without a question.
  QFile(rig.TextOut()).open(QIODevice::WriteOnly);
  QTest::mouseClick(rig.Button("cmdExportTxt"), Qt::LeftButton);
  // The list holds the remark alone, which shows that the empty file that was already there raised
  // no overwrite question.
  QCOMPARE(rig.port.Messages(), QList<Message>{remark});
  QFile file(rig.TextOut());
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  file.close();
  // The count takes in more than the 53 text lines, so it changes with any other line that the
  // export writes.
  QCOMPARE(written.count("\r\n"), 82);
  QVERIFY(written.contains("\r\n_me\r\n") && written.contains("\r\ngame\r\n"));
  QCOMPARE(LineOf(rig.SaveAndRead(), 1), std::string(";me"));  // the block is not changed

  const Message overwrite{QStringLiteral("WARNING: \"textout.txt\" overwrite"),
                          QStringLiteral("\"textout.txt\" already exist.") + kCrLf + QStringLiteral("Are you sure?") +
                              kCrLf + QStringLiteral("You want to overwrite existing file."),
                          MsgIcon::Question, MsgButtons::OkCancel, MsgAnswer::Cancel};
  // Forgets the messages so far, so that the next comparison covers this export alone.
  rig.port.Clear();
  rig.Tab()->TextField(3);
  // Changes "game" to "Game" in the live block. Without a difference, a cancelled export and one
  // that went through would leave the same file.
  rig.Options()[3003] = 'G';
  rig.port.QueueAnswer(MsgAnswer::Cancel);
  rig.Action("mnuExportTxt")->trigger();
  QCOMPARE(rig.port.Messages(), QList<Message>{overwrite});
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), written);
  file.close();

  rig.port.Clear();
  rig.port.QueueAnswer(MsgAnswer::Ok);
  rig.Action("mnuExportTxt")->trigger();
  // The order counts: the overwrite question comes first, and the remark follows once it has been
  // accepted. The remark appears again because the block still holds ";me".
  QCOMPARE(rig.port.Messages(), (QList<Message>{overwrite, remark}));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.readAll().contains("\r\nGame\r\n"));
}

// Imports without a file, then a short file refused, then the same file accepted. The first two
// must leave the texts as they were.
void TestTextsTab::importReadsTextoutWithItsMessagesAndRefills() {
  TextsRig rig(OptionsWith({{1, "old"}, {53, "last"}}));
  QTest::mouseClick(rig.Button("cmdImportTxt"), Qt::LeftButton);
  // The message names the file it looked for.
  QCOMPARE(rig.port.Messages(),
           (QList<Message>{Message{QStringLiteral("ERROR"), QStringLiteral("File not found!\r\n") + QDir::toNativeSeparators(rig.TextOut()),
                                   MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok}}));
  QCOMPARE(rig.Field(1)->text(), QStringLiteral("old"));

  // 52 text lines, the first too long for the player name, the third with a non-standard ";".
  QByteArray text = ";remark\r\nPlayerNameXY\r\nhandle\nga;me\r";
  // The first three texts plus m4 to m52 make 3 + 49 = 52, one short of 53; the ";remark" line is
  // not counted. The lines above end in CR LF, LF and a single CR, and all three have to be taken
  // as line ends.
  for (int line = 4; line <= 52; ++line) text += "m" + QByteArray::number(line) + "\r\n";
  QFile file(rig.TextOut());
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text);
  file.close();
  rig.port.Clear();
  // A line short: the import asks before it changes anything; Cancel keeps every text.
  rig.port.QueueAnswer(MsgAnswer::Cancel);
  rig.Action("mnuImportTxt")->trigger();
  QCOMPARE(rig.port.Messages().size(), 1);
  const Message question = rig.port.Messages().at(0);
  QVERIFY(question.text.startsWith(QStringLiteral("Too less lines - 52 lines only - should be 53 lines\r\n")));
  QCOMPARE(question.buttons, MsgButtons::OkCancel);
  QCOMPARE(question.defaultButton, MsgAnswer::Cancel);
  QCOMPARE(rig.Field(1)->text(), QStringLiteral("old"));
  QCOMPARE(LineOf(rig.SaveAndRead(), 53), std::string("last"));

  rig.port.Clear();
  rig.port.QueueAnswer(MsgAnswer::Ok);
  rig.Action("mnuImportTxt")->trigger();
  QCOMPARE(rig.port.Messages(),
           (QList<Message>{question,
                           Message{QStringLiteral("WARNING"), QStringLiteral("Line 1 too long - cut (line 2 of the file)"),
                                   MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok}}));
  QCOMPARE(rig.Field(1)->text(), QStringLiteral("PlayerName"));
  QCOMPARE(rig.Field(2)->text(), QStringLiteral("handle"));
  QCOMPARE(rig.Field(3)->text(), QStringLiteral("ga;me"));
  QVERIFY(Base(rig.Field(3)) == QColor(Qt::red));
  QCOMPARE(rig.Field(4)->text(), QStringLiteral("m5"));  // bar 4 shows line 5
  const Block saved = rig.SaveAndRead();
  QCOMPARE(LineOf(saved, 52), std::string("m52"));
  // An accepted short file empties the line it lacks; the old "last" is not kept.
  QCOMPARE(LineOf(saved, 53), std::string());
}

// Fills all 53 lines so that one that is skipped would stand out, then answers the question with
// Cancel and after that with Ok.
void TestTextsTab::clearAllTextAsksAndEmptiesEveryLine() {
  Block block(kOptionsSize, 0);
  for (int line = 1; line <= 53; ++line) StoreTextLine(block, line, "text" + std::to_string(line));
  TextsRig rig(block);
  const QStringList lines{
      "Are you sure you want to clear all text messages in options data?",
      "",
      "Note: This may be useful if you want to restore original text messages",
      "To do that answer \"OK\", save this options data to registry, run the game and quit",
      "Go back to Vt2 Save Mixer then reload options data from registry.",
      "",
      "Of course you may want to store your text messages before clear",
      "To do this answer \"Cancel\" now and export text to file (save as .txt)",
      "then go back here and follow instruction above."};
  const Message question{QStringLiteral("CLEAR TEXT MESSAGES"), lines.join(kCrLf), MsgIcon::Question,
                         MsgButtons::OkCancel, MsgAnswer::Cancel};
  rig.port.QueueAnswer(MsgAnswer::Cancel);
  QTest::mouseClick(rig.Button("cmdClearAllTxt"), Qt::LeftButton);
  QCOMPARE(rig.port.Messages(), QList<Message>{question});
  // After Cancel the saved bytes have to equal the starting block exactly.
  QCOMPARE(rig.SaveAndRead(), block);

  rig.port.QueueAnswer(MsgAnswer::Ok);
  rig.Action("mnuClearAllTxt")->trigger();
  for (int f = 1; f <= 6; ++f) QVERIFY(rig.Field(f)->text().isEmpty());
  const Block saved = rig.SaveAndRead();
  Block expected = block;
  // Clearing puts a zero in the first byte of a line and leaves the rest: "text1" keeps its "ext1"
  // behind the zero. The line reads as empty, but its old bytes are still saved.
  for (int line = 1; line <= 53; ++line) expected[static_cast<std::size_t>(TextLineLayout(line).offset)] = 0;
  QCOMPARE(saved, expected);
}

// The program folder is preferred, and the user's folder is used when the first cannot take files.
// Export and import have to agree on the choice, or an exported file would not be found again.
void TestTextsTab::textoutFallsBackToTheUserFolder() {
  TextsRig rig(OptionsWith({{1, "Anna"}}));
  QCOMPARE(rig.Tab()->TextOutFilePath(), rig.TextOut());
  // A program folder that cannot take files (here: a path below a file).
  QFile blocker(rig.dir.filePath(QStringLiteral("blocker")));
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // No folder can exist below a plain file, so this path fails whatever rights the user running
  // the test has.
  rig.window->State().programDirectory = blocker.fileName() + QStringLiteral("/program");
  const QString fallback = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  // Test mode: never the user's own folder.
  QVERIFY2(fallback.contains(QLatin1String("/.qttest/")) || fallback.contains(QLatin1String("/qttest/")), qPrintable(fallback));
  // A file left by an earlier run would raise the overwrite question, and the check for no
  // messages at the end would fail.
  QFile::remove(fallback + QStringLiteral("/textout.txt"));
  QCOMPARE(rig.Tab()->TextOutFilePath(), fallback + QStringLiteral("/textout.txt"));
  rig.Action("mnuExportTxt")->trigger();
  QVERIFY(QFile::exists(fallback + QStringLiteral("/textout.txt")));
  // Replaces the text between export and import, so that "Anna" can come back from the file alone.
  rig.Put(kGameOptions, OptionsWith({{1, "Bob"}}));
  rig.Action("mnuImportTxt")->trigger();
  QCOMPARE(rig.Field(1)->text(), QStringLiteral("Anna"));
  QVERIFY(rig.port.Messages().isEmpty());
}

// Uses the widest letter at full length, 10 and 50 times, so a field or page that is too narrow
// shows up here.
void TestTextsTab::everythingFitsOnThePage() {
  TextsRig rig(OptionsWith({{1, "WWWWWWWWWW"}, {3, std::string(50, 'W')}, {5, ";red"}}));
  QWidget* page = rig.TypeTabs()->currentWidget();
  const QRect area(QPoint(0, 0), page->size());
  int checked = 0;
  for (QWidget* w : rig.Tab()->findChildren<QWidget*>()) {
    // Hidden controls are left out, as their place on the page does not matter to the user.
    if (!w->isVisible()) continue;
    ++checked;
    // The controls sit at different depths, inside group boxes for instance, so their corners are
    // converted to the page's coordinates before the comparison.
    const QRect inPage(w->mapTo(page, QPoint(0, 0)), w->size());
    QVERIFY2(area.contains(inPage), qPrintable(w->objectName()));
  }
  // The six fields with their captions and scroll bars, the cheats and the buttons: the page is shown.
  QVERIFY2(checked >= 20, qPrintable(QString::number(checked) + " controls shown"));
  // A box narrower than its size hint would cut off its caption, although it still lies within the
  // page.
  for (int i = 0; i < 4; ++i) QVERIFY(rig.Cheat(i)->width() >= rig.Cheat(i)->sizeHint().width());
  // A field shows its whole longest text.
  for (int f : {1, 3}) {
    QLineEdit* field = rig.Field(f);
    QVERIFY(field->fontMetrics().horizontalAdvance(field->text()) < field->contentsRect().width());
  }
  rig.Screenshot(QStringLiteral("texts-tab"));
}

// Checks unmarked controls along with the marked ones, so colouring the whole page blue would
// fail.
void TestTextsTab::demoEditionMarksWhatTheDemoHonours() {
  TextsRig rig(OptionsWith({{1, "Anna"}}), QStringLiteral("/demo"));
  // Names the active colour group explicitly, so the answer does not depend on whether the window
  // has the focus at that moment.
  auto blue = [](QWidget* w) { return w->palette().color(QPalette::Active, QPalette::WindowText) == kDemoBlue; };
  QVERIFY(blue(rig.Cheat(0)) && blue(rig.Cheat(1)));
  QVERIFY(!blue(rig.Cheat(2)) && !blue(rig.Cheat(3)));
  QVERIFY(blue(rig.Find<QLabel>("lblSMS", 1)));
  QVERIFY(!blue(rig.Find<QLabel>("lblSMS", 2)));
  QVERIFY(test::TitleShowsBlue(rig.Find<QGroupBox>(QStringLiteral("fraOptCheats"))));
  QVERIFY(test::TitleShowsBlue(rig.Find<QGroupBox>(QStringLiteral("fraOptTxt"))));
}

void TestTextsTab::helpKeysInTheEditorAndTheKeyPad() {
  TextsRig rig(OptionsWith({{3, "abc"}}));
  // The caption is passed with its length, so the conversion does not rely on a zero at its end.
  const QString ascii = QString::fromUtf8(kAsciiHelpCaption.data(), qsizetype(kAsciiHelpCaption.size()));
  // F2 shows the character table over the editor and over the key pad, which both stay open.
  auto f2 = [&](QWidget* on) {
    // The table is a modal window of its own, opened over the editor or the pad. It is dismissed
    // from the callback so that the window below can go on.
    const test::ModalOutcome help = test::RunModal<frmCmdLnHlp>([&] { QTest::keyClick(on, Qt::Key_F2); },
                                                                [](frmCmdLnHlp* h) { h->reject(); });
    QCOMPARE(help.title, ascii);
  };
  // F1 shows the help window over the editor or the key pad, which stays open; no outside program
  // is asked.
  auto f1 = [&](QWidget* on) {
    // Unlike F2, this key press returns while the help window is still open, so it needs no
    // RunModal and the checks can follow directly.
    QTest::keyClick(on, Qt::Key_F1);
    auto* help = rig.window->findChild<frmHelp*>(QStringLiteral("frmHelp"));
    QVERIFY(help != nullptr && help->isVisible());
    QCOMPARE(help->DocumentPath(), rig.window->HelpDocumentPath());
    // The help has to be the active modal window; otherwise the editor or pad below would block
    // its input.
    QCOMPARE(QApplication::activeModalWidget(), help);
    // Has to be closed before going on, because as the active modal window it would keep the next
    // keys from the editor or pad.
    help->close();
    QVERIFY(rig.opened.isEmpty());
  };
  bool editorStayed = false, padStayed = false;
  rig.WithEditor([&] { rig.Tab()->OpenTextEditor(3, kKeyNothing); },
                 [&](Editor e) {
                   f2(e.InEdit());
                   f1(e.InEdit());
                   test::RunModal<frmKeyPad>([&] { QTest::keyClick(e.InEdit(), Qt::Key_F4); }, [&](frmKeyPad* pad) {
                     f2(pad);
                     f1(pad);
                     // Read inside the callback, while the pad is still meant to be open;
                     // afterwards it is closed in any case. The same holds for the editor below.
                     padStayed = pad->isVisible();
                   });
                   editorStayed = e.window->isVisible();
                 });
  QVERIFY(padStayed);
  QVERIFY(editorStayed);
  // None of the help windows may count as confirming the editor, so the line stays "abc".
  QCOMPARE(rig.Field(3)->text(), QStringLiteral("abc"));
}

QTEST_MAIN(TestTextsTab)
#include "test_texts_tab.moc"
