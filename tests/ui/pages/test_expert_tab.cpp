// The "Expert" page on real widgets: the base field's range for both kinds of block, the byte
// fields and their arrows, the bit boxes, the character line, the messages and the layout texts;
// then through the main window: "/base:", the paging keys and a byte edit saved to a ".bin" file.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "../../app/FakeDialogPort.h"
#include "ui/pages/ExpertTab.h"
#include "ui/shell/MainWindow.h"

using namespace vt2;

namespace {

// Checks the byte editor at two levels: ExpertTab alone over an AppState and a fake dialog port,
// and the same page inside the main window. The editor shows 13 consecutive bytes from a base
// offset, each as a number, eight bit boxes and one character, so an edit in one view must reach
// the block and the other views. Page fills the slots with a known pattern, picks the slot and
// then fills the editor; a test that writes to the state itself must ask for another fill. The
// window tests add the command line, the paging keys and a save to disk.
const QString kTitle = QStringLiteral("Vt2 Save Mixer");

// The page's messages carry no icon, and the comparison covers that too, not just the text.
Message Ok(const QString& text) { return Message{kTitle, text, MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok}; }

// The page alone over a state whose shown slot is `slot`; loaded slots hold a known pattern.
struct Page {
  // The tab is built over the state and the port, so it is declared after them: members are
  // destroyed in reverse order and the tab goes first.
  AppState state;
  test::FakeDialogPort port;
  std::unique_ptr<ExpertTab> tab;

  explicit Page(int slot = kSaveGame1, bool loaded = true) {
    for (int s = 0; s < kSlotCount; ++s) {
      auto block = state.Block(s);
      // The pattern wraps at 256 and differs between neighbouring bytes and between slots: in slot
      // 0, offset 1028 holds 7196 & 255 = 28. Slots marked as not loaded are filled too, so data
      // shown by mistake would be noticed.
      for (std::size_t k = 0; k < block.size(); ++k) block[k] = static_cast<std::uint8_t>(k * 7 + s);
    }
    tab = std::make_unique<ExpertTab>(state, port);
    if (slot == kGameOptions) {
      // The current slot is changed before the page is told of the new kind, and the fill comes
      // last, when slot, kind and loaded flag agree.
      state.currentSlot = kGameOptions;
      tab->SlotKindChanged(0, 1);
    }
    state.currentSlot = slot;
    state.slotData[slot].loaded = loaded;
    tab->FillBinaryEditor();
  }
  template <class T>
  T* Find(const QString& name) const {
    T* found = tab->findChild<T*>(name);
    // QVERIFY can't be used in a function that returns a value, so a missing control ends the run
    // here rather than giving a null pointer to the caller.
    if (!found) qFatal("no control %s", qPrintable(name));
    return found;
  }
  QLineEdit* Base() const { return Find<QLineEdit>("txtBaseByte"); }
  QLineEdit* Byte(int i) const { return Find<QLineEdit>(QStringLiteral("txtByte_%1").arg(i)); }
  // Boxes are numbered through all 13 bytes: box 8 * i + b is bit b of byte field i, with b = 0
  // the lowest bit.
  QCheckBox* Bit(int n) const { return Find<QCheckBox>(QStringLiteral("chk1024_%1").arg(n)); }
  QString Ascii() const { return Find<QLineEdit>("txtAscii")->text(); }
  std::uint8_t At(int offset) const { return state.Block(state.currentSlot)[std::size_t(offset)]; }
  // Writes to the state behind the page's back; the fields keep their old text until
  // FillBinaryEditor is called.
  void Put(int offset, std::uint8_t value) { state.Block(state.currentSlot)[std::size_t(offset)] = value; }
  // Sends single key strokes, so the change handler also sees each unfinished text: 300 arrives as
  // 3, 30, 300. An empty text sends no key and leaves the old one selected.
  void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  void Show() {
    // Focus changes and visibility checks need a shown window. A failed QVERIFY here is recorded
    // but returns from this helper only.
    tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
  }
};

}  // namespace

// Qt Test runs these slots in order. The cases down to editorIsBuiltWhenFirstShownOrFilled use the
// page alone; the last three need the main window.
class TestExpertTab : public QObject {
  Q_OBJECT

 private slots:
  void baseStaysInsideTheBlockOfEachKind();
  void fillShowsBytesBitsAndCharacters();
  void slotWithoutDataShowsEmptyDisabledFields();
  void byteFieldsClampStoreAndStep();
  void bitClickStoresTheByteOnce();
  void enterAndDoubleClickShowOffsets();
  void bitTableTextsFollowTheKind();
  void editorIsBuiltWhenFirstShownOrFilled();
  void commandLineBaseAndPagingKeys();
  void byteEditIsSavedToABinFile();
  void pageFitsTheWindow();
};

void TestExpertTab::baseStaysInsideTheBlockOfEachKind() {
  struct Case {
    int slot;
    int highest;
  } kinds[] = {{kSaveGame1, 8711}, {kGameOptions, 5875}};
  for (const Case& k : kinds) {
    const QString what = QStringLiteral("slot %1: ").arg(k.slot);
    Page page(k.slot);
    page.Show();
    QLineEdit* base = page.Base();
    page.Type(base, QStringLiteral("9999"));
    QCOMPARE(base->text(), QString::number(k.highest));
    // After a clamp the whole text is selected, so the next digit replaces it instead of being
    // added to the limit.
    QCOMPARE(base->selectedText(), base->text());
    QCOMPARE(page.tab->EditorBase(), k.highest);
    QVERIFY2(page.Byte(12)->text() == QString::number(page.At(k.highest + 12)), qPrintable(what + "last byte of the block"));
    QTest::keyClick(base, Qt::Key_Return);
    QCOMPARE(page.port.Messages().back(), Ok(QStringLiteral("Range from: %1 to: %2").arg(k.highest).arg(k.highest + 12)));
    // The next button and the Up arrow cannot pass the end.
    page.Find<QPushButton>("cmdNextByte")->click();
    QCOMPARE(base->text(), QString::number(k.highest));
    QTest::keyClick(base, Qt::Key_Up);
    QCOMPARE(base->text(), QString::number(k.highest));
    // A text from code is taken whole, then clamped.
    page.tab->SetBaseText(QStringLiteral("12345"));
    QCOMPARE(base->text(), QString::number(k.highest));

    // The lone minus has to survive as unfinished text. Turned into a selected 0 at once, it would
    // be replaced by the 5 and the base would end as 5.
    page.Type(base, QStringLiteral("-5"));
    QCOMPARE(base->text(), QStringLiteral("0"));
    QCOMPARE(page.tab->EditorBase(), 0);
    QCOMPARE(page.Byte(0)->text(), QString::number(page.At(0)));
    page.Find<QPushButton>("cmdPrevByte")->click();  // -1 becomes 0
    QCOMPARE(base->text(), QStringLiteral("0"));
    QTest::keyClick(base, Qt::Key_Down);
    QCOMPARE(base->text(), QStringLiteral("0"));
    QCOMPARE(base->selectedText(), QStringLiteral("0"));
    page.Find<QPushButton>("cmdNextByte")->click();
    QCOMPARE(page.tab->EditorBase(), 1);
    QCOMPARE(page.tab->EditByte(), 2);
    // Moving the base by one shifts the window over the block: the first field now shows offset 1.
    QCOMPARE(page.Byte(0)->text(), QString::number(page.At(1)));

    // Leaving the field writes its value plainly.
    page.Type(base, QStringLiteral("07"));
    page.Byte(0)->setFocus();
    QCOMPARE(base->text(), QStringLiteral("7"));
    QCOMPARE(page.tab->EditorBase(), 7);
  }
}

void TestExpertTab::fillShowsBytesBitsAndCharacters() {
  Page page;
  // Mixes the kinds of character: blanks (0 and 32), control codes (1, 5, 127), codes unused in
  // Windows-1252 (0x81, here twice) and printable ones on both sides of 128.
  const std::uint8_t bytes[13] = {0, 65, 0xE9, 1, 0x80, 0x81, 5, 255, 32, 127, 'z', 128 + 1, 200};
  // The editor starts at base 1024, so field i shows offset 1024 + i without a base being typed
  // first.
  for (int i = 0; i < 13; ++i) page.Put(1024 + i, bytes[i]);
  page.tab->FillBinaryEditor();
  for (int i = 0; i < 13; ++i) {
    QCOMPARE(page.Byte(i)->text(), QString::number(bytes[i]));
    QVERIFY(page.Byte(i)->isEnabled());
    for (int b = 0; b < 8; ++b) {
      QVERIFY2(page.Bit(8 * i + b)->isChecked() == bool((bytes[i] >> b) & 1),
               qPrintable(QStringLiteral("byte %1 bit %2").arg(i).arg(b)));
      QVERIFY(page.Bit(8 * i + b)->isEnabled());
    }
  }
  // 0 is a blank, codes without a glyph a dot, the rest the game's characters (Windows-1252).
  QCOMPARE(page.Ascii(), QString::fromUtf8(" Aé.€..ÿ .z.È"));
}

void TestExpertTab::slotWithoutDataShowsEmptyDisabledFields() {
  // The bytes of this slot hold the pattern although it is marked as not loaded; the page has to
  // go by the flag, not by what the bytes contain.
  Page page(kSaveGame2, false);
  for (int i = 0; i < 13; ++i) {
    QVERIFY(page.Byte(i)->text().isEmpty());
    QVERIFY(!page.Byte(i)->isEnabled());
  }
  for (int n = 0; n < 104; ++n) {
    QVERIFY(!page.Bit(n)->isChecked());
    QVERIFY(!page.Bit(n)->isEnabled());
  }
  // The character line keeps its 13 places as blanks, so it does not shrink when there is no data.
  QCOMPARE(page.Ascii(), QString(13, QLatin1Char(' ')));
  // The base can still be changed; nothing is stored.
  const auto before = page.state.slotData[kSaveGame2].bytes;
  page.Type(page.Base(), QStringLiteral("100"));
  QCOMPARE(page.tab->EditorBase(), 100);
  QVERIFY(page.Byte(0)->text().isEmpty());
  QVERIFY(page.state.slotData[kSaveGame2].bytes == before);
}

void TestExpertTab::byteFieldsClampStoreAndStep() {
  Page page;
  page.Show();
  QLineEdit* field = page.Byte(4);  // offset 1028
  struct Step {
    const char* typed;
    const char* shown;
    int stored;
  } typed[] = {{"300", "255", 255}, {"-1", "0", 0}, {"42", "42", 42}, {"", "", 0}, {"7x", "7x", 7}};
  for (const Step& s : typed) {
    page.Type(field, QString::fromLatin1(s.typed));
    // Typing an empty text sends no keys, so the field is cleared directly for that step.
    if (*s.typed == 0) field->clear();
    QVERIFY2(field->text() == QLatin1String(s.shown), s.typed);
    QVERIFY2(page.At(1028) == s.stored, s.typed);
    // Each step is checked in the bit boxes too, as they must follow the number without a new
    // fill.
    for (int b = 0; b < 8; ++b) QVERIFY(page.Bit(8 * 4 + b)->isChecked() == bool((s.stored >> b) & 1));
  }
  page.Type(field, QStringLiteral("255"));
  // The arrows stop at 0 and 255 and do not wrap: Up from 255 must not store 0. The text ends up
  // selected even though its value did not change.
  QTest::keyClick(field, Qt::Key_Up);
  QCOMPARE(field->text(), QStringLiteral("255"));
  QCOMPARE(field->selectedText(), QStringLiteral("255"));
  QTest::keyClick(field, Qt::Key_Down);
  QCOMPARE(field->text(), QStringLiteral("254"));
  QCOMPARE(page.At(1028), 254);
  page.Type(field, QStringLiteral("0"));
  QTest::keyClick(field, Qt::Key_Down);
  QCOMPARE(field->text(), QStringLiteral("0"));
  QCOMPARE(field->selectedText(), QStringLiteral("0"));
  page.Type(field, QStringLiteral("65"));
  QCOMPARE(page.Ascii().at(4), QChar(u'A'));
  // Leaving the field writes its value plainly.
  page.Type(field, QStringLiteral("7x"));
  page.Byte(5)->setFocus();
  QCOMPARE(field->text(), QStringLiteral("7"));
  QCOMPARE(page.At(1028), 7);
}

void TestExpertTab::bitClickStoresTheByteOnce() {
  Page page;
  // 5 is binary 101. Bit 7 adds 128 for 133, clearing bit 0 gives 132, and setting bit 1 gives
  // 134; the checks below follow these sums.
  page.Put(1026, 5);
  page.tab->FillBinaryEditor();
  page.Show();
  QCheckBox* bit7 = page.Bit(8 * 2 + 7);
  QTest::mouseClick(bit7, Qt::LeftButton);
  QVERIFY(bit7->isChecked());
  QCOMPARE(page.At(1026), 133);
  QCOMPARE(page.Byte(2)->text(), QStringLiteral("133"));
  // The field's own change handler stayed out: it would have selected the full three digits.
  QVERIFY(!page.Byte(2)->hasSelectedText());
  QCOMPARE(page.Ascii().at(2), QChar(0x2026));  // 133 is "…" in the game's code page
  QTest::mouseClick(page.Bit(8 * 2 + 0), Qt::LeftButton);  // bit 0 off: 132
  QCOMPARE(page.At(1026), 132);
  QCOMPARE(page.Byte(2)->text(), QStringLiteral("132"));
  // Space toggles the focused box too; the box shows the focus in the highlight colour.
  page.Bit(8 * 2 + 1)->setFocus();
  QCOMPARE(page.Bit(8 * 2 + 1)->backgroundRole(), QPalette::Highlight);
  QTest::keyClick(page.Bit(8 * 2 + 1), Qt::Key_Space);
  QCOMPARE(page.At(1026), 134);
  // Moving the focus away has to give the box its normal background role again, or several boxes
  // would look focused.
  page.Byte(0)->setFocus();
  QCOMPARE(page.Bit(8 * 2 + 1)->backgroundRole(), QPalette::Button);
}

void TestExpertTab::enterAndDoubleClickShowOffsets() {
  Page page;
  page.Show();
  QTest::keyClick(page.Byte(3), Qt::Key_Return);
  QTest::mouseDClick(page.Byte(12), Qt::LeftButton);
  // Return and the keypad's Enter are separate key codes in Qt; both are used in this test and
  // must open a message.
  QTest::keyClick(page.Base(), Qt::Key_Enter);
  QTest::mouseDClick(page.Base(), Qt::LeftButton);
  const QList<Message> expected = {Ok("1027"), Ok("1036"), Ok("Range from: 1024 to: 1036"),
                                   Ok("Range from: 1024 to: 1036")};
  QCOMPARE(page.port.Messages(), expected);
}

void TestExpertTab::bitTableTextsFollowTheKind() {
  Page page;
  page.Show();
  auto* saveGame = page.Find<QLabel>("lblBitTable_0");
  auto* options = page.Find<QLabel>("lblBitTable_1");
  // The first eight columns of the table map bytes 1024 to 1036, one row each, highest bit on the
  // left. The seven rows of C and the low half of the last give 56 + 4 = 60 cars.
  const QString saveGameText = QStringLiteral(
      "Game progress table - from byte 1024 to 1036\n\n"
      "BBBLLLLL  B - Bonus Item (unchecked - on)\n"
      "BBGGBBBB  L - League Won (unchecked - won)\n"
      "000SSSSS  G - Campaign Type Counter (max 2)\n"
      "000?????  S - Scramble Counter (max 25)\n"
      "MMMMTTTT  M - Combat Tracks Counter (max 5)\n"
      "CCCCCCCC  T - Training Counter (max 10)\n"
      "CCCCCCCC  C - Cars (unchecked - car in play)\n"
      "CCCCCCCC  W - Combat Track Won on (un. - won)\n"
      "CCCCCCCC\nCCCCCCCC\nCCCCCCCC\n"
      "CCCCCCCC  0 - always zero (unknown)\n"
      "WWWWCCCC  ? - unknown\n\n"
      "Bytes 48,49,50,51 - car 4 players (CarIndex+69)\n"
      "697,703,1037,6589,6590,6591,6618 ingame options");
  const QString optionsText = QStringLiteral(
      "Game Options Binary map\n\nCheats:\n"
      "Byte 15 bit 1 - reduce menu animation\n"
      "Byte 38       - speed illusion\n"
      "Byte 40       - team photo on loading\n"
      "Byte 41       - low gravity\n\n"
      "38,40,41 - if values are bigger than 1\n"
      "player is not able to turn off those\n"
      "cheats from game\n\n"
      "Note: bits calculated from 0");
  QCOMPARE(saveGame->text(), saveGameText);
  QCOMPARE(options->text(), optionsText);
  QVERIFY(saveGame->isVisible() && !options->isVisible());
  // The page does not watch the state: the slot is changed first, then SlotKindChanged swaps the
  // two texts.
  page.state.currentSlot = kGameOptions;
  page.tab->SlotKindChanged(0, 1);
  QVERIFY(!saveGame->isVisible() && options->isVisible());
  QCOMPARE(page.Find<QLabel>("lblWeights")->text(), QStringLiteral("128 64 32 16  8  4  2  1"));
  QCOMPARE(page.Find<QLabel>("lblWarning")->text(), QStringLiteral("Warning:"));
  QCOMPARE(page.Find<QLabel>("lblWarningMessage")->text(),
           QStringLiteral("Every modification made on this tab will immediately change loaded data without any "
                          "additional alerts!"));
}

void TestExpertTab::editorIsBuiltWhenFirstShownOrFilled() {
  AppState state;
  test::FakeDialogPort port;
  {
    ExpertTab tab(state, port);
    QVERIFY(tab.findChild<QLineEdit*>("txtBaseByte"));
    // The 13 byte fields and 104 boxes are made late, while the base field exists from the start
    // and can take a value before them.
    QVERIFY(!tab.findChild<QCheckBox*>("chk1024_0"));
    QVERIFY(!tab.findChild<QLineEdit*>("txtByte_0"));
    tab.show();
    QVERIFY(tab.EditorBuilt());
    QCOMPARE(tab.findChildren<QCheckBox*>().size(), 104);
  }
  {
    ExpertTab tab(state, port);
    // Filling must build the editor by itself, without the page ever being shown, since data can
    // be loaded while another tab is open.
    tab.FillBinaryEditor();
    QCOMPARE(tab.findChildren<QCheckBox*>().size(), 104);
    QVERIFY(tab.findChild<QLineEdit*>("txtByte_12"));
  }
}

void TestExpertTab::commandLineBaseAndPagingKeys() {
  struct Start {
    const char* commandLine;
    const char* base;
  } starts[] = {{"/tab:expert /base:12345", "8711"}, {"/tab:expert /base:-5", "0"}, {"/tab:expert /base:300", "300"}};
  for (const Start& s : starts) {
    test::FakeDialogPort port;
    frmVt2SaveMixer window(port, QString::fromLatin1(s.commandLine));
    QVERIFY2(window.findChild<QLineEdit*>("txtBaseByte")->text() == QLatin1String(s.base), s.commandLine);
  }

  test::FakeDialogPort port;
  frmVt2SaveMixer window(port, QStringLiteral("/tab:expert"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* base = window.findChild<QLineEdit*>("txtBaseByte");
  auto* slotTabs = window.findChild<QTabWidget*>("SSTabSave");
  auto* types = window.findChild<QTabWidget*>("SSTabType");
  // A button outside the page gets the focus, so the keys are seen to work across the window and
  // not just in the base field.
  QWidget* somewhere = window.findChild<QWidget*>("cmdAbout");
  struct Key {
    const char* start;
    Qt::Key key;
    const char* after;
  };
  // PageUp and PageDown move by the 13 bytes shown: 1024 + 13 = 1037, while 8700 + 13 = 8713 stops
  // at 8711 and 5 - 13 at 0. Home goes to the highest base and End to 0.
  const Key saveGameKeys[] = {{"1024", Qt::Key_PageUp, "1037"}, {"8700", Qt::Key_PageUp, "8711"},
                              {"8711", Qt::Key_Home, "8711"},   {"30", Qt::Key_End, "0"},
                              {"5", Qt::Key_PageDown, "0"}};
  const Key optionsKeys[] = {{"5870", Qt::Key_Home, "5875"}, {"5875", Qt::Key_PageUp, "5875"}, {"38", Qt::Key_End, "0"}};
  const auto run = [&](const Key& k, const QString& where) {
    base->setText(QString::fromLatin1(k.start));
    somewhere->setFocus();
    QTest::keyClick(somewhere, k.key);
    // In a lambda QVERIFY2 leaves only the lambda, so after a failed key the loop goes on with the
    // next; the message names the kind and the starting base.
    QVERIFY2(base->text() == QLatin1String(k.after), qPrintable(where + " from " + k.start + ": " + base->text()));
    // A paging key also moves the focus to the base field and selects the text, so a number can be
    // typed straight afterwards.
    QCOMPARE(QApplication::focusWidget(), base);
    QCOMPARE(base->selectedText(), base->text());
  };
  for (const Key& k : saveGameKeys) run(k, QStringLiteral("save game"));
  slotTabs->setCurrentIndex(kGameOptions);
  // Index 4 is the Expert tab; it is chosen again after the slot change so that the keys act on
  // this page with the options block's limit.
  types->setCurrentIndex(4);
  for (const Key& k : optionsKeys) run(k, QStringLiteral("options"));
}

void TestExpertTab::byteEditIsSavedToABinFile() {
  QTemporaryDir dir;
  test::FakeDialogPort port;
  frmVt2SaveMixer window(port, QStringLiteral("/tab:expert"));
  // A reference into the window's own state, so the bytes set below are the data the save writes.
  auto& row = window.State().slotData[kSaveGame1];
  for (std::size_t k = 0; k < row.bytes.size(); ++k) row.bytes[k] = static_cast<std::uint8_t>(k);
  row.loaded = true;
  // The state was filled directly, so the window has to be told to show it before any field is
  // edited.
  window.RefreshCurrentSlot();
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // At the highest base, field 12 is offset 8723, the last byte of the block, and box 0 is bit 0
  // of offset 8711; the edits thus reach both ends of the shown range.
  window.findChild<QLineEdit*>("txtBaseByte")->setText(QStringLiteral("8711"));
  auto* last = window.findChild<QLineEdit*>("txtByte_12");
  last->setFocus();
  last->selectAll();
  QTest::keyClicks(last, QStringLiteral("200"));
  QTest::mouseClick(window.findChild<QCheckBox*>("chk1024_0"), Qt::LeftButton);  // 8711: 0x07 -> 0x06

  window.findChild<QRadioButton*>("optSourceFile")->click();
  const QString path = dir.filePath(QStringLiteral("edited.bin"));
  // The save dialog's answer is queued before the button is clicked, since the dialog runs inside
  // that click.
  port.QueueSave(path, 2);
  window.findChild<QPushButton*>("cmdSaveData")->click();
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray saved = file.readAll();
  QCOMPARE(saved.size(), 8724);
  for (int k = 0; k < 8724; ++k) {
    // Two bytes differ from the pattern: the last one, 19 before, is 200, and offset 8711 drops
    // from 7 to 6. Checking all the others shows that the edits spilled nowhere.
    const int expected = k == 8723 ? 200 : k == 8711 ? (8711 & 0xFF) - 1 : (k & 0xFF);
    QVERIFY2(std::uint8_t(saved[k]) == expected, qPrintable(QStringLiteral("byte %1").arg(k)));
  }
}

void TestExpertTab::pageFitsTheWindow() {
  test::FakeDialogPort port;
  frmVt2SaveMixer window(port, QStringLiteral("/tab:expert"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* page = window.findChild<ExpertTab*>("expertTab");
  // Page and controls are both mapped to window coordinates, since a control's own position is
  // relative to its direct parent.
  const QRect inside(page->mapTo(&window, QPoint(0, 0)), page->size());
  int checked = 0;
  for (QWidget* control : page->findChildren<QWidget*>()) {
    // Skips hidden controls and those without a name, such as helper widgets Qt creates inside
    // others.
    if (!control->isVisible() || control->objectName().isEmpty()) continue;
    ++checked;
    const QRect rect(control->mapTo(&window, QPoint(0, 0)), control->size());
    QVERIFY2(inside.contains(rect), qPrintable(control->objectName() + " is clipped"));
    if (auto* label = qobject_cast<QLabel*>(control)) {
      // A wrapped label's need depends on its width, so its height is asked for at the width it
      // has; other labels must hold their full size hint.
      const QSize needed = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                             : label->sizeHint();
      QVERIFY2(label->height() >= needed.height() && label->width() >= needed.width(),
               qPrintable(control->objectName() + " is cut"));
    }
  }
  QVERIFY2(checked >= 20, qPrintable(QString::number(checked) + " controls shown"));  // the page is really shown
}

QTEST_MAIN(TestExpertTab)
#include "test_expert_tab.moc"
