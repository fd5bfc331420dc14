// What the two editors keep: a record opened and closed is the same record (no rule runs on the
// stored values; the limits apply to what is typed), a focused Cancel takes Enter, a character
// the game has no byte for is never turned into "?" without a mark, and the one-line editor keeps
// the field's selection when it opens with nothing to put in. Each case checks the saved bytes.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <source_location>

#include "ModalAction.h"
#include "TabTestRig.h"
#include "app/GameText.h"
#include "records/RecordEntry.h"
#include "texts/PendingKey.h"
#include "texts/TextLines.h"
#include "ui/fields/KeyPadWindow.h"
#include "ui/fields/PendingKeyField.h"
#include "ui/pages/TextsTab.h"
#include "ui/windows/EditEntryWindow.h"
#include "ui/windows/EditTextWindow.h"

using namespace vt2;
using vt2::test::Activate;
using vt2::test::Block;
using vt2::test::RunModal;
using vt2::test::TabRig;

namespace {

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

// The main window with `block` in Save Game 1 and the first row of `track` selected, where the
// record editor opens.
struct RecordRig : TabRig {
  int track;
  RecordRig(const Block& block, int track) : track(track) {
    Put(kSaveGame1, block);
    Find<QListWidget>("lstName", track)->setCurrentRow(0);
  }
  // Opens the record editor on the selected row and runs `act` in it.
  test::ModalOutcome Edit(const std::function<void(frmEditEntry*)>& act,
                          std::source_location where = std::source_location::current()) {
    return RunModal<frmEditEntry>([this] { window->EditRecord(track); }, act, 3000, where);
  }
};

// The main window on the Texts page, text line `line` holding `text`; its field has the focus.
struct TextsRig : TabRig {
  QLineEdit* field = nullptr;
  TextsRig(int line, const char* text) {
    window->State().programDirectory = dir.path();
    Block options(kOptionsSize, 0);
    StoreTextLine(options, line, text);
    Put(kGameOptions, options);
    window->show();
    if (!QTest::qWaitForWindowActive(window.get())) qFatal("main window not active");
    field = Find<QLineEdit>("txtSMS", line);
    field->setFocus();
  }
  // Opens the one-line editor with `open` (a key or click on the field) and runs `act` in it.
  test::ModalOutcome Edit(const std::function<void(QLineEdit*)>& open, const std::function<void(frmEditText*)>& act,
                          std::source_location where = std::source_location::current()) {
    return RunModal<frmEditText>([&] { open(field); }, act, 3000, where);
  }
};

void PressEnter(QLineEdit* field) { QTest::keyClick(field, Qt::Key_Return); }

}  // namespace

class TestEditorsKeepData : public QObject {
  Q_OBJECT

 private slots:
  void init() { PendingKey() = kNoPendingKey; }
  void aRecordOpenedAndClosedStaysTheSame();
  void aFocusedCancelTakesEnter();
  void charactersWithoutAByteAreMarked();
  void theOneLineEditorKeepsTheSelection();
  void aCancelledKeyPadKeepsTheSelection();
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
    Block block = test::PlainSaveGame();
    PutEntry(block, c.track, 0, c.entry);
    RecordRig rig(block, c.track);
    bool ticked = false;
    QString minutesShown;
    const auto closed = rig.Edit([&](frmEditEntry* w) {
      ticked = In<QCheckBox>(w, QStringLiteral("chkAllowBig"))->isChecked();
      minutesShown = In<QLineEdit>(w, QStringLiteral("txtTime_0"))->text();
      if (!c.typedName.isEmpty()) In<QLineEdit>(w, QStringLiteral("txtName"))->setText(c.typedName);
      In<QPushButton>(w, QStringLiteral("cmdOK"))->click();
    });
    QVERIFY2(closed.closedByAct, c.name);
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
  RecordRig rig(test::PlainSaveGame(), 3);
  rig.Edit([&](frmEditEntry* w) {
    QLineEdit* minutes = In<QLineEdit>(w, QStringLiteral("txtTime_0"));
    minutes->setFocus();
    minutes->selectAll();
    QTest::keyClicks(minutes, QStringLiteral("75"));
    In<QPushButton>(w, QStringLiteral("cmdOK"))->click();
  });
  QCOMPARE(rig.SaveAndRead()[EntryOffset(3, 0) + 2], std::uint8_t(0x59));
}

void TestEditorsKeepData::aFocusedCancelTakesEnter() {
  RecordRig rig(test::PlainSaveGame(), 3);
  const Block before = rig.SaveAndRead();
  bool focused = false;
  const auto closed = rig.Edit([&](frmEditEntry* w) {
    In<QLineEdit>(w, QStringLiteral("txtName"))->setText(QStringLiteral("CHANGED"));
    QPushButton* cancel = In<QPushButton>(w, QStringLiteral("cmdCancel"));
    cancel->setFocus();
    focused = cancel->hasFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
  });
  QVERIFY(focused);
  QVERIFY2(closed.closedByAct, "Enter on the focused Cancel closes the window");
  QVERIFY2(rig.SaveAndRead() == before, "Enter on Cancel stores nothing");
}

void TestEditorsKeepData::charactersWithoutAByteAreMarked() {
  const QString kLosing = QStringLiteral("WARNING: Loosing some character(s)");
  // The record editor's name, typed over the first entry of track 3 (stored name "").
  struct NameCase {
    const char* name;
    QString typed;
    bool red;               // the field is marked
    bool asked;             // OK asks the question
    MsgAnswer answer;       // the answer to it
    const char* stored;     // the name's bytes afterwards; nullptr: the window stays open on OK
  };
  const NameCase names[] = {
      {"letters of other scripts have no byte: red, OK asks, OK stores \"?\"", QStringLiteral("\u0100\u0141\u03A9"),
       true, true, MsgAnswer::Ok, "???"},
      {"Cancel on the question goes back to the editor; nothing is stored", QStringLiteral("\u0100\u0141\u03A9"), true,
       true, MsgAnswer::Cancel, nullptr},
      {"six emoji are six characters within the limit of ten, each one \"?\"",
       QString::fromUtf8("\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"), true, true, MsgAnswer::Ok,
       "??????"},
      {"eleven emoji: the limit counts characters, the eleventh is left out",
       QString::fromUtf8("\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
                         "\U0001F600\U0001F600\U0001F600"),
       true, true, MsgAnswer::Ok, "??????????"},
      {"a non-standard character with a byte (\"]\") is red but stored as typed without a question",
       QStringLiteral("AB]"), true, false, MsgAnswer::Ok, "AB]"},
      {"an extended letter (e acute, 233) is the game's own: no mark, no question", QString::fromUtf8("Ren\u00E9"),
       false, false, MsgAnswer::Ok, "Ren\xE9"},
  };
  for (const NameCase& c : names) {
    RecordRig rig(test::PlainSaveGame(), 3);
    const Block before = rig.SaveAndRead();
    bool red = false;
    int characters = 0;
    bool openAfterOk = false;
    const auto outcome = rig.Edit([&](frmEditEntry* w) {
      QLineEdit* name = In<QLineEdit>(w, QStringLiteral("txtName"));
      name->setFocus();
      name->selectAll();
      name->insert(c.typed);  // as a paste or typing puts it in
      red = Base(name) == QColor(255, 0, 0);
      characters = int(QStringView(name->text()).toUcs4().size());
      rig.port.QueueAnswer(c.answer);
      In<QPushButton>(w, QStringLiteral("cmdOK"))->click();
      openAfterOk = w->isVisible();
      if (openAfterOk) In<QPushButton>(w, QStringLiteral("cmdCancel"))->click();
    });
    QVERIFY2(outcome.closedByAct, c.name);
    QVERIFY2(red == c.red, c.name);
    QVERIFY2(characters == std::min(10, int(QStringView(c.typed).toUcs4().size())), c.name);
    const QList<Message> messages = rig.port.Messages();
    const bool asked = !messages.isEmpty() && messages.last().title == kLosing;
    QVERIFY2(asked == c.asked, c.name);
    if (asked) {
      QCOMPARE(messages.last().icon, MsgIcon::Exclamation);
      QCOMPARE(messages.last().defaultButton, MsgAnswer::Cancel);
    }
    QVERIFY2(openAfterOk == (c.stored == nullptr), c.name);
    if (c.stored == nullptr)
      QVERIFY2(rig.SaveAndRead() == before, c.name);
    else
      QVERIFY2(ReadRecordEntry(rig.SaveAndRead(), 3, 0).name == std::string(c.stored), c.name);
  }

  // The one-line editor: "Zhe" typed on a Texts tab field, or inside the editor, is marked red and
  // OK asks; Cancel on the question keeps the editor open and the line as it was.
  struct LineCase {
    const char* name;
    bool typedOnTab;   // the key goes to the tab's field (else into "In Edit:")
    MsgAnswer answer;
    const char* stored;  // line 1 afterwards
  };
  const LineCase lines[] = {
      {"typed on the tab, reaches the editor as itself; OK on the question stores \"?\"", true, MsgAnswer::Ok, "?"},
      {"typed on the tab; Cancel on the question stores nothing", true, MsgAnswer::Cancel, "Old"},
      {"typed inside the editor over the whole line; OK stores \"?\"", false, MsgAnswer::Ok, "?"},
  };
  for (const LineCase& c : lines) {
    TextsRig rig(1, "Old");
    rig.field->selectAll();
    QString inEdit;
    bool outputRed = false;
    bool openAfterOk = false;
    const auto outcome = rig.Edit(
        [&](QLineEdit* field) {
          if (c.typedOnTab) {
            QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u0416"));
            QApplication::sendEvent(field, &typed);
          } else {
            PressEnter(field);
          }
        },
        [&](frmEditText* w) {
          QLineEdit* edit = In<QLineEdit>(w, QStringLiteral("txtEdit_2"));
          if (!c.typedOnTab) {
            edit->selectAll();
            QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u0416"));
            QApplication::sendEvent(edit, &typed);
          }
          inEdit = edit->text();
          outputRed = Base(In<QLineEdit>(w, QStringLiteral("txtEdit_1"))) == QColor(Qt::red);
          rig.port.QueueAnswer(c.answer);
          In<QPushButton>(w, QStringLiteral("cmdOK"))->click();
          openAfterOk = w->isVisible();
          if (openAfterOk) In<QPushButton>(w, QStringLiteral("cmdCancel"))->click();
        });
    QVERIFY2(outcome.closedByAct, c.name);
    QVERIFY2(inEdit == QStringLiteral("\u0416"), c.name);
    QVERIFY2(outputRed, c.name);
    const QList<Message> messages = rig.port.Messages();
    QVERIFY2(!messages.isEmpty() && messages.last().title == kLosing, c.name);
    QVERIFY2(openAfterOk == (c.answer == MsgAnswer::Cancel), c.name);
    QVERIFY2(ReadTextLine(rig.SaveAndRead(), 1) == std::string(c.stored), c.name);
  }
}

void TestEditorsKeepData::theOneLineEditorKeepsTheSelection() {
  struct Case {
    const char* name;
    std::function<void(QLineEdit*)> open;
  };
  const Case cases[] = {
      {"Enter (key 13)", PressEnter},
      {"double click", [](QLineEdit* f) { QTest::mouseDClick(f, Qt::LeftButton); }},
      {"middle button", [](QLineEdit* f) { QTest::mousePress(f, Qt::MiddleButton); }},
  };
  for (const Case& c : cases) {
    TextsRig rig(3, "Hello World");
    rig.field->setSelection(6, 5);  // "World"
    QString selected;
    QString typed;
    rig.Edit(c.open, [&](frmEditText* w) {
      QLineEdit* inEdit = In<QLineEdit>(w, QStringLiteral("txtEdit_2"));
      selected = inEdit->selectedText();
      QTest::keyClicks(inEdit, QStringLiteral("Moon"));
      typed = inEdit->text();
    });
    QVERIFY2(selected == QStringLiteral("World"), c.name);
    QVERIFY2(typed == QStringLiteral("Hello Moon"), c.name);
  }
}

// The key pad opened on a field with a selection and closed without a pick leaves the selection,
// so that the next key replaces it, in both editors; checked through the saved bytes.
void TestEditorsKeepData::aCancelledKeyPadKeepsTheSelection() {
  struct Case {
    const char* name;
    std::function<void(QLineEdit*)> openPad;
    std::function<void(frmKeyPad*)> cancel;
  };
  const Case cases[] = {
      {"F4, then Escape", [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_F4); },
       [](frmKeyPad* pad) { QTest::keyClick(pad, Qt::Key_Escape); }},
      {"the middle button, then a right click (picks nothing)", [](QLineEdit* f) { QTest::mousePress(f, Qt::MiddleButton); },
       [](frmKeyPad* pad) {
         QTest::mouseClick(pad->findChild<QWidget*>(QStringLiteral("picTable")), Qt::RightButton, {}, QPoint(13, 13));
       }},
  };
  for (const Case& c : cases) {
    // The record editor's name: "CAROL" with "ROL" selected becomes "CAT".
    {
      Block block = test::PlainSaveGame();
      PutEntry(block, 3, 0, {0x10, 0x20, 0x01, 0, 'C', 'A', 'R', 'O', 'L'});
      RecordRig rig(block, 3);
      QString selected;
      rig.Edit([&](frmEditEntry* w) {
        QLineEdit* name = In<QLineEdit>(w, QStringLiteral("txtName"));
        name->setFocus();
        name->setSelection(2, 3);
        const auto pad = RunModal<frmKeyPad>([&] { c.openPad(name); }, c.cancel);
        QVERIFY2(pad.closedByAct, c.name);
        Activate(w);
        selected = name->selectedText();
        QTest::keyClicks(name, QStringLiteral("T"));
        In<QPushButton>(w, QStringLiteral("cmdOK"))->click();
      });
      QVERIFY2(selected == QStringLiteral("ROL"), c.name);
      QVERIFY2(ReadRecordEntry(rig.SaveAndRead(), 3, 0).name == "CAT", c.name);
    }
    // The one-line editor's "In Edit:": "Hello World" with "World" selected becomes "Hello Moon".
    {
      TextsRig rig(3, "Hello World");
      QString selected;
      rig.Edit(PressEnter, [&](frmEditText* w) {
        QLineEdit* inEdit = In<QLineEdit>(w, QStringLiteral("txtEdit_2"));
        inEdit->setSelection(6, 5);
        const auto pad = RunModal<frmKeyPad>([&] { c.openPad(inEdit); }, c.cancel);
        QVERIFY2(pad.closedByAct, c.name);
        Activate(w);
        selected = inEdit->selectedText();
        QTest::keyClicks(inEdit, QStringLiteral("Moon"));
        In<QPushButton>(w, QStringLiteral("cmdOK"))->click();
      });
      QVERIFY2(selected == QStringLiteral("World"), c.name);
      QVERIFY2(ReadTextLine(rig.SaveAndRead(), 3) == "Hello Moon", c.name);
    }
  }
}

QTEST_MAIN(TestEditorsKeepData)
#include "test_editors_keep_data.moc"
