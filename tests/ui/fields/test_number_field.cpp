// A number field on a real QLineEdit: typing, replacing out-of-range text, selecting a full text,
// the arrows with carry, text from code beyond the typing limit, muting, focus.
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>
#include <memory>
#include <vector>

#include "ui/fields/NumberField.h"

using namespace vt2;

namespace {

// Three fields side by side, as the record editor's minutes, seconds and hundredths.
struct Rig {
  // The edits and the layout are children of this window, which deletes them; the vectors below
  // only hold plain pointers to them.
  QWidget window;
  std::vector<QLineEdit*> edits;
  std::vector<NumberField*> fields;
  std::vector<int> stored;  // every value a field handed on, in order
  // Each field gets the address of this flag, so clearing it mutes all fields of the rig at once.
  bool eventsEnabled = true;

  explicit Rig(std::vector<NumberRule> rules) {
    auto* layout = new QVBoxLayout(&window);
    for (std::size_t i = 0; i < rules.size(); ++i) {
      auto* edit = new QLineEdit(&window);
      // The edit itself refuses keys beyond the rule's full length, so a longer number can only
      // come in through the field's own code.
      edit->setMaxLength(rules[i].fullLength);
      layout->addWidget(edit);
      auto* field = new NumberField(edit, rules[i], &eventsEnabled);
      field->accepted = [this](int v) { stored.push_back(v); };
      // A carry steps the field on the left, which may carry on in turn. Field 0 gets no callback,
      // so a carry ends there.
      if (i > 0) field->carried = [this, i](int carry) { fields[i - 1]->Step(carry); };
      edits.push_back(edit);
      fields.push_back(field);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }
  QLineEdit* Edit(int i) const { return edits[std::size_t(i)]; }
  // The old text is selected first so that the first key replaces it. The keys arrive one at a
  // time, so the field also sees the unfinished numbers: "12" is seen as 1, then 12.
  void Type(int i, const QString& text) {
    Edit(i)->setFocus();
    Edit(i)->selectAll();
    QTest::keyClicks(Edit(i), text);
  }
};

// Three characters are just enough to type a number above 255, such as 300, which the field then
// has to clamp.
constexpr NumberRule kByte = NumberRule::Range(0, 255, 3, ArrowMode::Stop);
constexpr NumberRule kMinutes = NumberRule{0, 59, 2, ArrowMode::Wrap, 0, 59, true, false};
constexpr NumberRule kHundredths = NumberRule{0, 99, 2, ArrowMode::Wrap, 0, 99, true, false};

}  // namespace

class TestNumberField : public QObject {
  Q_OBJECT

 private slots:
  void typedTextIsClampedAndSelected();
  void fullTextIsSelectedSoTheNextDigitsReplaceIt();
  void arrowsStepWrapAndCarry();
  void textFromCodeIsTakenWholeThenClamped();
  void mutedFieldChangesNothing();
  void focusSelectsAndLeavingRewrites();
};

void TestNumberField::typedTextIsClampedAndSelected() {
  Rig rig({kByte});
  rig.Type(0, QStringLiteral("300"));
  QCOMPARE(rig.Edit(0)->text(), QStringLiteral("255"));
  QCOMPARE(rig.Edit(0)->selectedText(), QStringLiteral("255"));
  QCOMPARE(rig.stored.back(), 255);
  // The lone minus must not be rewritten to a selected 0: the 1 would then replace it and the
  // field would end at 1 instead of 0.
  rig.Type(0, QStringLiteral("-1"));
  QCOMPARE(rig.Edit(0)->text(), QStringLiteral("0"));
  QCOMPARE(rig.Edit(0)->selectedText(), QStringLiteral("0"));
  QCOMPARE(rig.stored.back(), 0);
}

void TestNumberField::fullTextIsSelectedSoTheNextDigitsReplaceIt() {
  Rig rig({kHundredths});
  rig.Type(0, QStringLiteral("12"));
  QCOMPARE(rig.Edit(0)->selectedText(), QStringLiteral("12"));
  // With two characters as the limit the edit would refuse a third key, so the 3 gets in only
  // because the selected "12" gives way to it.
  QTest::keyClicks(rig.Edit(0), QStringLiteral("3"));
  QCOMPARE(rig.Edit(0)->text(), QStringLiteral("3"));
  // Each key hands on one value, and selecting the full text hands on nothing extra.
  QCOMPARE(rig.stored, (std::vector<int>{1, 12, 3}));
}

void TestNumberField::arrowsStepWrapAndCarry() {
  Rig rig({kMinutes, kMinutes, kHundredths});
  rig.fields[0]->SetValue(1);
  rig.fields[1]->SetValue(0);
  rig.fields[2]->SetValue(0);
  rig.Edit(2)->setFocus();
  // Hundredths go from 0 to 99 and carry -1, seconds from 0 to 59 and carry -1 again, minutes from
  // 1 to 0.
  QTest::keyClick(rig.Edit(2), Qt::Key_Down);  // 1:00.00 - 0.01 = 0:59.99
  QCOMPARE(rig.Edit(0)->text(), QStringLiteral("0"));
  QCOMPARE(rig.Edit(1)->text(), QStringLiteral("59"));
  QCOMPARE(rig.Edit(2)->text(), QStringLiteral("99"));
  QCOMPARE(rig.Edit(2)->selectedText(), QStringLiteral("99"));
  QTest::keyClick(rig.Edit(2), Qt::Key_Up);  // and back
  QCOMPARE(rig.Edit(0)->text(), QStringLiteral("1"));
  QCOMPARE(rig.Edit(1)->text(), QStringLiteral("0"));
  QCOMPARE(rig.Edit(2)->text(), QStringLiteral("0"));
  // A field without a field on its left wraps alone.
  rig.fields[0]->SetValue(59);
  rig.Edit(0)->setFocus();
  QTest::keyClick(rig.Edit(0), Qt::Key_Up);
  QCOMPARE(rig.Edit(0)->text(), QStringLiteral("0"));

  Rig bytes({kByte});
  bytes.fields[0]->SetValue(255);
  bytes.Edit(0)->setFocus();
  // The selection is cleared so that the one checked below can only come from the key press,
  // although the value stays at 255.
  bytes.Edit(0)->deselect();
  QTest::keyClick(bytes.Edit(0), Qt::Key_Up);
  QCOMPARE(bytes.Edit(0)->text(), QStringLiteral("255"));
  QVERIFY2(bytes.Edit(0)->hasSelectedText(), "the text is selected also at the limit");
}

void TestNumberField::textFromCodeIsTakenWholeThenClamped() {
  Rig rig({NumberRule::Range(0, 8711, 4, ArrowMode::Free)});
  // Cut to the edit's four characters this would be 1234, which is in range and would be kept.
  // Taken whole, 12345 is above the range and becomes 8711, the only value handed on, and the
  // limit is four again afterwards.
  rig.fields[0]->SetText(QStringLiteral("12345"));
  QCOMPARE(rig.Edit(0)->text(), QStringLiteral("8711"));
  QCOMPARE(rig.Edit(0)->maxLength(), 4);
  QCOMPARE(rig.stored, (std::vector<int>{8711}));
}

void TestNumberField::mutedFieldChangesNothing() {
  Rig rig({kByte});
  rig.eventsEnabled = false;
  rig.fields[0]->SetText(QStringLiteral("300"));
  QCOMPARE(rig.Edit(0)->text(), QStringLiteral("300"));
  QVERIFY(rig.stored.empty());
  rig.eventsEnabled = true;
  // Setting the flag back does not look at the text again; this call applies the rule to the 300
  // left from the muted time.
  rig.fields[0]->Recheck();
  QCOMPARE(rig.Edit(0)->text(), QStringLiteral("255"));
}

void TestNumberField::focusSelectsAndLeavingRewrites() {
  Rig rig({kHundredths, kHundredths});
  // Only field 0 gets this callback, so field 1 shows what leaving does without it.
  rig.fields[0]->rewriteOnLeave = [] { return true; };
  rig.Edit(0)->setFocus();
  rig.Edit(0)->setText(QStringLiteral("05"));
  rig.Edit(1)->setFocus();
  QCOMPARE(rig.Edit(0)->text(), QStringLiteral("5"));
  rig.Edit(0)->setText(QString());
  QTest::mouseClick(rig.Edit(0), Qt::LeftButton);
  QCOMPARE(rig.Edit(1)->text(), QString());  // never given a rewrite rule
  // Two digits are a full text, which the field may select by itself, hence the deselect before
  // the click.
  rig.Edit(1)->setText(QStringLiteral("42"));
  rig.Edit(1)->deselect();
  QTest::mouseClick(rig.Edit(1), Qt::LeftButton);
  // The check is repeated while events run, because the selection may come only after the click
  // has been handled.
  QTRY_COMPARE(rig.Edit(1)->selectedText(), QStringLiteral("42"));
  QCOMPARE(rig.Edit(0)->text(), QStringLiteral("0"));  // the empty field left as 0
}

QTEST_MAIN(TestNumberField)
#include "test_number_field.moc"
