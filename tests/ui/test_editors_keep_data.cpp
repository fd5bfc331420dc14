// What the two editors keep: a record opened and closed is the same record (no rule runs on the
// stored values; the limits apply to what is typed), a focused Cancel takes Enter, a character
// the game has no byte for is never turned into "?" without a mark, and the one-line editor keeps
// the field's selection when it opens with nothing to put in. Each case checks the saved bytes.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "TabTestRig.h"
#include "app/GameText.h"
#include "records/RecordEntry.h"
#include "texts/TextLines.h"
#include "ui/EditEntryWindow.h"
#include "ui/EditTextWindow.h"
#include "ui/KeyPadWindow.h"
#include "ui/PendingKeyField.h"
#include "ui/TextsTab.h"

using namespace vt2;
using vt2::test::Block;
using vt2::test::TabRig;

namespace {

// Runs `act` on the next modal window of type W once it is shown; closes it afterwards if `act`
// did not, so that a test cannot hang.
template <class W>
void OnModal(std::function<void(W*)> act, int triesLeft = 300) {
  QTimer::singleShot(triesLeft == 300 ? 0 : 10, [act, triesLeft] {
    auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
    if (window == nullptr) {
      if (triesLeft > 0) OnModal<W>(act, triesLeft - 1);
      return;
    }
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qWarning("modal window not active");
    QPointer<W> guard(window);
    act(window);
    if (guard && guard->isVisible()) guard->reject();
  });
}

template <class T>
T* In(QWidget* window, const QString& name) {
  T* found = window->findChild<T*>(name);
  if (found == nullptr) qFatal("control %s not found", qPrintable(name));
  return found;
}

QColor Base(QLineEdit* edit) { return edit->palette().color(QPalette::Base); }

// Entry `row` of track `track` holds these 16 bytes.
void PutEntry(Block& block, int track, int row, std::array<std::uint8_t, 16> bytes) {
  std::copy(bytes.begin(), bytes.end(), block.begin() + std::ptrdiff_t(EntryOffset(track, row)));
}

}  // namespace

class TestEditorsKeepData : public QObject {
  Q_OBJECT

 private slots:
  void init() { PendingKey() = kNoPendingKey; }
  void aRecordOpenedAndClosedStaysTheSame();
  void aFocusedCancelTakesEnter();
  void charactersWithoutAByteAreMarked();
  void theOneLineEditorKeepsTheSelection();
};

void TestEditorsKeepData::aRecordOpenedAndClosedStaysTheSame() {
  struct Case {
    const char* name;
    int track;
    std::array<std::uint8_t, 16> entry;  // hundredths, seconds, minutes, 0, name (11), rest
    QString typedName;                   // empty: the name is left as it opened
    bool bigTicked;                      // "Allow big values" shown ticked for this entry
  };
  const Case cases[] = {
      {"75:30:10 stored with big values", 3, {0x10, 0x30, 0x75, 0, 'A', 'N', 'N', 'A'}, {}, true},
      {"seconds 75", 3, {0x10, 0x75, 0x01, 0, 'B', 'O', 'B'}, {}, true},
      {"a byte no time reading covers (0xAB)", 3, {0x10, 0x20, 0xAB, 0, 'C'}, {}, false},
      {"bytes behind the name's end", 3, {0x10, 0x20, 0x01, 0, 'D', 0, 'X', 'Y', 'Z'}, {}, false},
      {"survivor placing 150", 65, {150, 7, 9, 0, 'E', 'V', 'E'}, {}, false},
      {"only the name corrected on a friend's big time: the time stays", 3,
       {0x10, 0x30, 0x75, 0, 'A', 'N', 'N', 'A'}, QStringLiteral("ANNE"), true},
  };
  for (const Case& c : cases) {
    TabRig rig;
    Block block = test::PlainSaveGame();
    PutEntry(block, c.track, 0, c.entry);
    rig.Put(kSaveGame1, block);
    rig.Find<QListWidget>("lstName", c.track)->setCurrentRow(0);
    bool ticked = false;
    QString minutesShown;
    OnModal<frmEditEntry>([&](frmEditEntry* w) {
      ticked = In<QCheckBox>(w, QStringLiteral("chkAllowBig"))->isChecked();
      minutesShown = In<QLineEdit>(w, QStringLiteral("txtTime_0"))->text();
      if (!c.typedName.isEmpty()) In<QLineEdit>(w, QStringLiteral("txtName"))->setText(c.typedName);
      In<QPushButton>(w, QStringLiteral("cmdOK"))->click();
    });
    rig.window->EditRecord(c.track);
    QVERIFY2(ticked == c.bigTicked, c.name);
    Block expected = block;
    if (!c.typedName.isEmpty()) {
      const QByteArray name = c.typedName.toLatin1();
      for (std::size_t k = 0; k < 11; ++k)
        expected[EntryOffset(c.track, 0) + 4 + k] = k < std::size_t(name.size()) ? std::uint8_t(name[qsizetype(k)]) : 0;
    }
    QVERIFY2(rig.SaveAndRead() == expected, c.name);
    QVERIFY2(!rig.window->State().allowBig, "an entry's own big values are not remembered for the next opening");
  }

  // The limits still apply to what is typed: 75 typed into the minutes of a plain entry.
  TabRig rig;
  rig.Put(kSaveGame1, test::PlainSaveGame());
  rig.Find<QListWidget>("lstName", 3)->setCurrentRow(0);
  OnModal<frmEditEntry>([&](frmEditEntry* w) {
    QLineEdit* minutes = In<QLineEdit>(w, QStringLiteral("txtTime_0"));
    minutes->setFocus();
    minutes->selectAll();
    QTest::keyClicks(minutes, QStringLiteral("75"));
    In<QPushButton>(w, QStringLiteral("cmdOK"))->click();
  });
  rig.window->EditRecord(3);
  QCOMPARE(rig.SaveAndRead()[EntryOffset(3, 0) + 2], std::uint8_t(0x59));
}

void TestEditorsKeepData::aFocusedCancelTakesEnter() {
  TabRig rig;
  rig.Put(kSaveGame1, test::PlainSaveGame());
  const Block before = rig.SaveAndRead();
  rig.Find<QListWidget>("lstName", 3)->setCurrentRow(0);
  bool focused = false;
  OnModal<frmEditEntry>([&](frmEditEntry* w) {
    In<QLineEdit>(w, QStringLiteral("txtName"))->setText(QStringLiteral("CHANGED"));
    QPushButton* cancel = In<QPushButton>(w, QStringLiteral("cmdCancel"));
    cancel->setFocus();
    focused = cancel->hasFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
  });
  rig.window->EditRecord(3);
  QVERIFY(focused);
  QVERIFY2(rig.SaveAndRead() == before, "Enter on Cancel stores nothing");
}

void TestEditorsKeepData::charactersWithoutAByteAreMarked() {
  // The record editor: "ĀŁΩ" has no byte and is red; six emoji stay six characters.
  {
    TabRig rig;
    rig.Put(kSaveGame1, test::PlainSaveGame());
    rig.Find<QListWidget>("lstName", 3)->setCurrentRow(0);
    bool red = false;
    int characters = 0;
    OnModal<frmEditEntry>([&](frmEditEntry* w) {
      QLineEdit* name = In<QLineEdit>(w, QStringLiteral("txtName"));
      name->setText(QStringLiteral("\u0100\u0141\u03A9"));
      red = Base(name) == QColor(255, 0, 0);
      name->setText(QString::fromUtf8("\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"));
      characters = int(QStringView(name->text()).toUcs4().size());
      In<QPushButton>(w, QStringLiteral("cmdOK"))->click();
    });
    rig.window->EditRecord(3);
    QVERIFY2(red, "a name with characters the game has no byte for is marked");
    QCOMPARE(characters, 6);
    QCOMPARE(ReadRecordEntry(rig.SaveAndRead(), 3, 0).name, std::string("??????"));
  }
  // The Texts tab: "Ж" typed on a field reaches the editor as itself, red, and OK asks.
  {
    TabRig rig;
    rig.window->State().programDirectory = rig.dir.path();
    rig.Put(kGameOptions, Block(kOptionsSize, 0));
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
    QLineEdit* field = rig.Find<QLineEdit>("txtSMS", 1);
    field->setFocus();
    QString inEdit;
    bool outputRed = false;
    OnModal<frmEditText>([&](frmEditText* w) {
      inEdit = In<QLineEdit>(w, QStringLiteral("txtEdit_2"))->text();
      outputRed = Base(In<QLineEdit>(w, QStringLiteral("txtEdit_1"))) == QColor(Qt::red);
      rig.port.QueueAnswer(MsgAnswer::Ok);
      In<QPushButton>(w, QStringLiteral("cmdOK"))->click();
    });
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u0416"));
    QApplication::sendEvent(field, &typed);
    QCOMPARE(inEdit, QStringLiteral("\u0416"));
    QVERIFY2(outputRed, "the output marks the character");
    const QList<Message> messages = rig.port.Messages();
    QVERIFY2(!messages.isEmpty() && messages.last().title == QStringLiteral("WARNING: Loosing some character(s)"),
             "OK asks before a character is lost");
    QCOMPARE(ReadTextLine(rig.window->State().Block(kGameOptions), 1), std::string("?"));
  }
}

void TestEditorsKeepData::theOneLineEditorKeepsTheSelection() {
  struct Case {
    const char* name;
    std::function<void(QLineEdit*)> open;
  };
  const Case cases[] = {
      {"Enter (key 13)", [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_Return); }},
      {"double click", [](QLineEdit* f) { QTest::mouseDClick(f, Qt::LeftButton); }},
      {"middle button", [](QLineEdit* f) { QTest::mousePress(f, Qt::MiddleButton); }},
  };
  for (const Case& c : cases) {
    TabRig rig;
    rig.window->State().programDirectory = rig.dir.path();
    Block options(kOptionsSize, 0);
    StoreTextLine(options, 3, "Hello World");
    rig.Put(kGameOptions, options);
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
    QLineEdit* field = rig.Find<QLineEdit>("txtSMS", 3);
    field->setFocus();
    field->setSelection(6, 5);  // "World"
    QString selected;
    QString typed;
    OnModal<frmEditText>([&](frmEditText* w) {
      QLineEdit* inEdit = In<QLineEdit>(w, QStringLiteral("txtEdit_2"));
      selected = inEdit->selectedText();
      QTest::keyClicks(inEdit, QStringLiteral("Moon"));
      typed = inEdit->text();
    });
    c.open(field);
    QVERIFY2(selected == QStringLiteral("World"), c.name);
    QVERIFY2(typed == QStringLiteral("Hello Moon"), c.name);
  }
}

QTEST_MAIN(TestEditorsKeepData)
#include "test_editors_keep_data.moc"
