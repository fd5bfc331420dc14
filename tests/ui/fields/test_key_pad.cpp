// The key pad and the pending key: which cell the pointer picks, how the pad closes, and how an
// editable field takes a pending key exactly once (typed, picked, cut and pasted through the
// real clipboard).
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

#include "../../app/FakeDialogPort.h"
#include "ModalAction.h"
#include "app/GameText.h"
#include "ui/fields/KeyPadWindow.h"
#include "ui/fields/PendingKeyField.h"

using namespace vt2;

namespace {

QWidget* Table(QWidget* pad) { return pad->findChild<QWidget*>(QStringLiteral("picTable")); }
QLineEdit* Out(QWidget* pad) { return pad->findChild<QLineEdit*>(QStringLiteral("txtOut")); }

// Runs `open` and `act` on the key pad it opens; tells whether `act` closed the pad.
bool OnKeyPad(const std::function<void()>& open, const std::function<void(frmKeyPad*)>& act) {
  return test::RunModal<frmKeyPad>(open, act).closedByAct;
}

QPoint CellCentre(int column, int row) { return {column * 27 + 13, row * 27 + 13}; }

// The dialogs port of the windows here: none of them says anything unless something fails.
test::FakeDialogPort& Port() {
  static test::FakeDialogPort port;
  return port;
}

// A window with one editable field that takes the pending key.
struct FieldWindow {
  QWidget window;
  QLineEdit* field = nullptr;
  QLineEdit* other = nullptr;

  explicit FieldWindow(int maxLength = 10) {
    auto* layout = new QVBoxLayout(&window);
    field = new QLineEdit(&window);
    field->setMaxLength(maxLength);
    other = new QLineEdit(&window);
    layout->addWidget(other);
    layout->addWidget(field);
    PendingKeyField::Attach(field, Port());
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) qFatal("window not active");
    other->setFocus();
  }
};

}  // namespace

class TestKeyPad : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    PendingKey() = kNoPendingKey;
    Port().Clear();
  }
  void cleanup() { QVERIFY2(Port().Messages().isEmpty(), "nothing here fails"); }
  void cellsUnderThePointer_data();
  void cellsUnderThePointer();
  void gridHoldsTheGameExtraCharactersInOrder();
  void leftAndMiddleButtonsPickRightButtonAndCancelPickNothing_data();
  void leftAndMiddleButtonsPickRightButtonAndCancelPickNothing();
  void keyboardMovesAndPicks();
  void showKeyPadSitsBelowTheWindowOnItsScreen();
  void focusAppliesThePendingKeyOnce_data();
  void focusAppliesThePendingKeyOnce();
  void cutAndPasteUseTheSystemClipboard();
  void f4AndMiddleButtonOpenTheKeyPadForTheField();
  void ctrlASelectsAll();
};

void TestKeyPad::cellsUnderThePointer_data() {
  QTest::addColumn<QPoint>("at");
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("shown");
  QTest::newRow("top left") << QPoint(0, 0) << 33 << "0;0;0;33;!";
  QTest::newRow("x 189 is still column 6") << QPoint(189, 5) << 42 << "6;0;6;42;*";
  QTest::newRow("row 2 column 1") << QPoint(30, 60) << 64 << "1;2;15;64;@";
  QTest::newRow("row 3 first extended") << QPoint(1, 81) << 176 << QString::fromUtf8("0;3;21;176;°");
  QTest::newRow("last cell") << QPoint(170, 170) << 252 << QString::fromUtf8("6;6;48;252;ü");
  QTest::newRow("past the grid counts as the last cell") << QPoint(400, 400) << 252 << QString::fromUtf8("6;6;48;252;ü");
}

void TestKeyPad::cellsUnderThePointer() {
  QFETCH(QPoint, at);
  QFETCH(int, code);
  QFETCH(QString, shown);
  frmKeyPad pad(Port());
  QCOMPARE(pad.PickKeyPadCell(at.x(), at.y()), code);
  QCOMPARE(Out(&pad)->text(), shown);
  QCOMPARE(PendingKey(), kNoPendingKey);  // showing a cell picks nothing
}

void TestKeyPad::gridHoldsTheGameExtraCharactersInOrder() {
  frmKeyPad pad(Port());
  QCOMPARE(pad.windowTitle(), QStringLiteral("KeyPad"));
  QCOMPARE(Table(&pad)->size(), QSize(190, 190));
  QVERIFY(Out(&pad)->isReadOnly());
  QCOMPARE(pad.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->text(), QStringLiteral("&Cancel"));
  QVERIFY(pad.width() >= 192 && pad.height() >= 234);  // 2880 x 3510 twips inside
  for (std::size_t i = 1; i < frmKeyPad::kCellCodes.size(); ++i)
    QVERIFY(frmKeyPad::kCellCodes[i - 1] < frmKeyPad::kCellCodes[i]);
  // Mouse over a cell shows it.
  pad.show();
  QTest::mouseMove(Table(&pad), CellCentre(2, 4));
  QCOMPARE(Out(&pad)->text(), QString::fromUtf8("2;4;30;225;á"));
}

void TestKeyPad::leftAndMiddleButtonsPickRightButtonAndCancelPickNothing_data() {
  QTest::addColumn<int>("how");  // 0 left, 1 middle, 2 right, 3 Cancel button, 4 Escape
  QTest::addColumn<int>("pending");
  QTest::newRow("left button picks") << 0 << 233;   // row 4 column 6: é
  QTest::newRow("middle button picks") << 1 << 233;
  QTest::newRow("right button picks nothing") << 2 << kKeyNothing;
  QTest::newRow("Cancel picks nothing") << 3 << kKeyNothing;
  QTest::newRow("Escape picks nothing") << 4 << kKeyNothing;
  QTest::newRow("close box picks nothing") << 5 << kKeyNothing;
}

void TestKeyPad::leftAndMiddleButtonsPickRightButtonAndCancelPickNothing() {
  QFETCH(int, how);
  QFETCH(int, pending);
  QWidget owner;
  owner.resize(300, 100);
  owner.show();
  const bool closed = OnKeyPad([&] { ShowKeyPad(&owner, Port()); }, [&](frmKeyPad* pad) {
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton};
    if (how <= 2) QTest::mouseClick(Table(pad), buttons[how], Qt::NoModifier, CellCentre(6, 4));
    if (how == 3) QTest::mouseClick(pad->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    if (how == 4) QTest::keyClick(pad, Qt::Key_Escape);
    if (how == 5) test::ClickCloseBox(pad);
  });
  QVERIFY(closed);
  QCOMPARE(PendingKey(), pending);
}

void TestKeyPad::keyboardMovesAndPicks() {
  QWidget owner;
  owner.show();
  QString shown;
  const bool closed = OnKeyPad([&] { ShowKeyPad(&owner, Port()); }, [&](frmKeyPad* pad) {
    QWidget* table = Table(pad);
    QVERIFY(table->hasFocus());
    QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClick(table, Qt::Key_Down);
    shown = Out(pad)->text();
    QTest::keyClick(table, Qt::Key_Return);
  });
  QVERIFY2(closed, "Enter picks and closes");
  QCOMPARE(shown, QStringLiteral("1;1;8;44;,"));
  QCOMPARE(PendingKey(), 44);
}

void TestKeyPad::showKeyPadSitsBelowTheWindowOnItsScreen() {
  QWidget owner;
  owner.resize(400, 120);
  owner.move(100, 100);
  owner.show();
  QVERIFY(QTest::qWaitForWindowExposed(&owner));
  QRect padFrame;
  OnKeyPad([&] { ShowKeyPad(&owner, Port()); }, [&](frmKeyPad* pad) { padFrame = pad->frameGeometry(); });
  const QRect w = owner.frameGeometry();
  QCOMPARE(padFrame.top(), w.top() + w.height());
  QVERIFY(qAbs(padFrame.center().x() - w.center().x()) <= 2);

  // Near the bottom of the screen the pad moves up until it is whole on the screen.
  const QRect area = owner.screen()->availableGeometry();
  owner.move(area.left() + 10, area.bottom() - 150);
  OnKeyPad([&] { ShowKeyPad(&owner, Port()); }, [&](frmKeyPad* pad) { padFrame = pad->frameGeometry(); });
  QVERIFY(area.contains(padFrame));
}

void TestKeyPad::focusAppliesThePendingKeyOnce_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("selStart");
  QTest::addColumn<int>("selLength");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("after");
  QTest::addColumn<int>("caret");
  QTest::addColumn<QString>("selected");  // the selection afterwards
  QTest::newRow("character replaces the selection") << "abcdef" << 1 << 3 << int('x') << "axef" << 2 << "";
  QTest::newRow("extended character at the caret") << "ab" << 1 << 0 << 233 << QString::fromUtf8("aéb") << 2 << "";
  QTest::newRow("full field takes nothing") << "ABCDEFGHIJ" << 10 << 0 << int('K') << "ABCDEFGHIJ" << 10 << "";
  QTest::newRow("backspace at 0 changes nothing") << "abc" << 0 << 0 << kKeyBackspace << "abc" << 0 << "";
  QTest::newRow("backspace") << "abc" << 2 << 0 << kKeyBackspace << "ac" << 1 << "";
  QTest::newRow("delete at the end changes nothing") << "abc" << 3 << 0 << kKeyDelete << "abc" << 3 << "";
  QTest::newRow("delete removes the selection") << "abcd" << 1 << 2 << kKeyDelete << "ad" << 1 << "";
  // 13 (Enter, a double click, the middle button) puts nothing in: the selection stays, so that
  // the next key replaces it.
  QTest::newRow("13 keeps the text and its selection") << "abc" << 1 << 1 << kKeyNothing << "abc" << 2 << "b";
}

void TestKeyPad::focusAppliesThePendingKeyOnce() {
  QFETCH(QString, text);
  QFETCH(int, selStart);
  QFETCH(int, selLength);
  QFETCH(int, key);
  QFETCH(QString, after);
  QFETCH(int, caret);
  QFETCH(QString, selected);
  FieldWindow w;
  w.field->setText(text);
  w.field->setSelection(selStart, selLength);
  if (selLength == 0) w.field->setCursorPosition(selStart);
  PendingKey() = key;
  w.field->setFocus(Qt::MouseFocusReason);
  QCOMPARE(w.field->text(), after);
  QCOMPARE(w.field->cursorPosition(), caret);
  QCOMPARE(w.field->selectedText(), selected);
  QCOMPARE(PendingKey(), kNoPendingKey);

  // The next arrival finds nothing pending: the text stays and is selected whole.
  w.other->setFocus(Qt::TabFocusReason);
  w.field->setFocus(Qt::TabFocusReason);
  QCOMPARE(w.field->text(), after);
  QCOMPARE(w.field->selectedText(), after);
}

void TestKeyPad::cutAndPasteUseTheSystemClipboard() {
  FieldWindow w(8);
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QStringLiteral("keep"));
  // Cut with nothing selected changes nothing and leaves the clipboard alone.
  w.field->setText(QStringLiteral("abc"));
  w.field->setCursorPosition(1);
  PendingKey() = kKeyCut;
  w.field->setFocus(Qt::MouseFocusReason);
  QCOMPARE(w.field->text(), QStringLiteral("abc"));
  QCOMPARE(clipboard->text(), QStringLiteral("keep"));

  // Cut puts the selection on the clipboard, with its extended letters.
  w.other->setFocus();
  w.field->setText(QString::fromUtf8("xé€yz"));
  w.field->setSelection(1, 2);
  PendingKey() = kKeyCut;
  w.field->setFocus(Qt::MouseFocusReason);
  QCOMPARE(w.field->text(), QStringLiteral("xyz"));
  QCOMPARE(clipboard->text(), QString::fromUtf8("é€"));

  // Paste is cut to the room left (8 - 3 = 5); a character without a byte goes in as itself (the
  // editors mark it and ask before it is stored as "?").
  w.other->setFocus();
  clipboard->setText(QString::fromUtf8("12Ω456789"));
  w.field->setCursorPosition(3);
  PendingKey() = kKeyPaste;
  w.field->setFocus(Qt::MouseFocusReason);
  QCOMPARE(w.field->text(), QStringLiteral("xyz12\u03A945"));
  QCOMPARE(w.field->cursorPosition(), 8);
}

void TestKeyPad::f4AndMiddleButtonOpenTheKeyPadForTheField() {
  FieldWindow w;
  w.field->setText(QStringLiteral("ab"));
  w.field->setFocus(Qt::TabFocusReason);
  w.field->setCursorPosition(1);

  QVERIFY(OnKeyPad([&] { QTest::keyClick(w.field, Qt::Key_F4); },
                   [](frmKeyPad* pad) { QTest::mouseClick(Table(pad), Qt::LeftButton, Qt::NoModifier, CellCentre(3, 6)); }));
  QCOMPARE(w.field->text(), QString::fromUtf8("aöb"));  // row 6 column 3: 246
  QCOMPARE(w.field->cursorPosition(), 2);
  QCOMPARE(PendingKey(), kNoPendingKey);

  // The right button picks nothing; the text and caret stay.
  QVERIFY(OnKeyPad([&] { QTest::mouseClick(w.field, Qt::MiddleButton); },
                   [](frmKeyPad* pad) { QTest::mouseClick(Table(pad), Qt::RightButton, Qt::NoModifier, CellCentre(0, 0)); }));
  QCOMPARE(w.field->text(), QString::fromUtf8("aöb"));
  QCOMPARE(PendingKey(), kNoPendingKey);

  // The middle button on a field without the focus: it takes the focus, keeps its text, and the
  // pick goes in at its caret.
  w.other->setFocus();
  w.field->setCursorPosition(0);
  QVERIFY(OnKeyPad([&] { QTest::mouseClick(w.field, Qt::MiddleButton); },
                   [](frmKeyPad* pad) { QTest::mouseClick(Table(pad), Qt::MiddleButton, Qt::NoModifier, CellCentre(0, 0)); }));
  QCOMPARE(w.window.focusWidget(), w.field);
  QCOMPARE(w.field->text(), QString::fromUtf8("!aöb"));
  QCOMPARE(PendingKey(), kNoPendingKey);
}

void TestKeyPad::ctrlASelectsAll() {
  FieldWindow w;
  w.field->setText(QStringLiteral("hello"));
  w.field->setFocus(Qt::MouseFocusReason);
  w.field->setCursorPosition(2);
  QTest::keyClick(w.field, Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(w.field->selectedText(), QStringLiteral("hello"));
}

QTEST_MAIN(TestKeyPad)
#include "test_key_pad.moc"
