// Every window and dialog of the program reads under the desktop's palette, dark or light: each
// is opened with data in it, painted, and every piece of text on it is read from the pixels
// against what it stands on (TextContrast.h), at 4.5:1. The palette is set on the application, as
// a desktop theme sets it; each test runs once under a dark palette and once under a light one,
// and under a platform theme (QT_QPA_PLATFORMTHEME) once more with the theme's own palette.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "ModalAction.h"
#include "Palettes.h"
#include "TabTestRig.h"
#include "TextContrast.h"
#include "app/RegistryBackup.h"
#include "records/RecordEntry.h"
#include "storage/RegistryTool.h"
#include "texts/PendingKey.h"
#include "texts/TextLines.h"
#include "ui/fields/KeyPadWindow.h"
#include "ui/pages/TextsTab.h"
#include "ui/port/QtDialogPort.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/EditEntryWindow.h"
#include "ui/windows/EditTextWindow.h"
#include "ui/windows/RestoreBackupWindow.h"

using namespace vt2;
using vt2::test::Block;
using vt2::test::RunModal;
using vt2::test::UnreadableText;

namespace {

const QString kHelpDocument = QStringLiteral(VT2_TEST_DATA_DIR "/../../HELP/Vt2Mixer.htm");

// A save game whose record tables all hold names and times (the lists show rows), with the
// players' names in `names`.
Block SaveGameWith(const QStringList& names) {
  Block block = test::PlainSaveGame();
  for (int track = 0; track < int(kTrackCount); ++track)
    for (int row = 0; row < 5; ++row)
      WriteRecordEntry(block, track, row,
                       WorkingRecord{names[row % names.size()].toStdString(), RecordTime{1 + row, 10 + track % 50, 5}});
  return block;
}

const char kPlainLine[] = "Well done, driver";
const char kRedLine[] = "Lap [2]";  // "[" and "]" the game cannot show: the field is marked red

// The options with every text line filled, every other one with characters the game cannot show.
Block OptionsWithTexts() {
  Block options(kOptionsSize, 0);
  for (int line = 1; line <= 53; ++line) StoreTextLine(options, line, line % 2 == 0 ? kRedLine : kPlainLine);
  return options;
}

// The main window with both saves, the mix and the options loaded.
struct LoadedRig : test::TabRig {
  explicit LoadedRig(const QString& commandLine = QString()) : TabRig(commandLine) {
    window->State().programDirectory = dir.path();
    Put(kSaveGame1, SaveGameWith({"ANNA", "BEN", "CARLA"}));
    Put(kSaveGame2, SaveGameWith({"DAN", "EVA"}));
    Put(kMixedSaveGame, SaveGameWith({"ANNA", "EVA", "BEN"}));
    Put(kGameOptions, OptionsWithTexts());
    SlotTabs()->setCurrentIndex(kSaveGame1);
    window->RefreshCurrentSlot();
    window->show();
    if (!QTest::qWaitForWindowActive(window.get())) qFatal("main window not active");
  }
  QAction* Action(const char* name) const { return Find<QAction>(QString::fromLatin1(name)); }
};

// What does not read in `window`, each line prefixed with `where`; fails when nothing was read.
QStringList Unreadable(QWidget* window, const QString& where) {
  int read = 0;
  QStringList bad = UnreadableText(window, &read);
  for (QString& line : bad) line.prepend(where + QStringLiteral(": "));
  if (read == 0) bad << where + QStringLiteral(": no text found");
  return bad;
}

// Shows each enabled page of `tabs` in turn, and of the tab widgets on it, and reads the window
// on each.
void EveryPage(QWidget* window, QTabWidget* tabs, const QString& where, QStringList& bad) {
  for (int i = 0; i < tabs->count(); ++i) {
    if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
    tabs->setCurrentIndex(i);
    QCoreApplication::processEvents();
    const QString here = where + QStringLiteral(" > ") + tabs->tabText(i);
    QList<QTabWidget*> inner;
    for (QTabWidget* t : tabs->widget(i)->findChildren<QTabWidget*>())
      if (t->isVisible() && t->parentWidget() != nullptr) {
        QWidget* up = t->parentWidget();
        while (up != nullptr && qobject_cast<QTabWidget*>(up) == nullptr) up = up->parentWidget();
        if (up == tabs) inner << t;
      }
    if (inner.isEmpty()) bad << Unreadable(window, here);
    for (QTabWidget* t : inner) EveryPage(window, t, here, bad);
  }
}

QString Report(const QStringList& bad) { return QStringLiteral("\n  ") + bad.join(QStringLiteral("\n  ")); }

}  // namespace

class TestReadableEverywhere : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::ScopedPalette> m_palette;

 private slots:
  void initTestCase_data();
  void init();
  void cleanup() { m_palette.reset(); }
  void theReaderSeesTheInkThroughSmoothing();
  void textInItsGroundsColourIsSeenInEveryKindOfControl();
  void thePalettesOwnPairsRead();
  void mainWindowOnEverySlotAndPage_data();
  void mainWindowOnEverySlotAndPage();
  void recordEditor();
  void oneLineEditorAndKeyPad_data();
  void oneLineEditorAndKeyPad();
  void helpWindowEveryScreen();
  void commandLineAndCharacterHelp();
  void standings();
  void restoreFromBackup();
  void aboutAndMessageBoxes();
};

void TestReadableEverywhere::initTestCase_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::newRow("dark") << test::DarkPalette();
  QTest::newRow("light") << test::LightPalette();
  // Under a platform theme (qt6ct, a desktop's own), also with the palette it gives (some themes
  // give it once the event loop runs).
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME")) {
    QCoreApplication::processEvents();
    QTest::newRow("platform theme") << QApplication::palette();
  }
}

void TestReadableEverywhere::init() {
  QFETCH_GLOBAL(QPalette, palette);
  m_palette = std::make_unique<test::ScopedPalette>(palette);
  PendingKey() = kNoPendingKey;
}

void TestReadableEverywhere::theReaderSeesTheInkThroughSmoothing() {
  // Text painted in code, smoothed, at the sizes the windows use: the reader finds the ground it
  // was painted on, and an ink that may be a little nearer the ground than the one painted (small
  // letters may have no pixel wholly inside a stroke) but never farther; a text in its ground's
  // own colour reads 1:1.
  const std::pair<QColor, QColor> pairs[] = {
      {QColor(230, 230, 230), QColor(53, 53, 53)}, {QColor(Qt::black), QColor(239, 239, 239)},
      {QColor(Qt::white), QColor(255, 0, 0)},      {QColor(0, 0, 255), QColor(35, 35, 35)},
      {QColor(120, 120, 120), QColor(Qt::white)},
  };
  for (const auto& [ink, ground] : pairs) {
    for (const int points : {8, 9, 11}) {
      QImage image(200, 30, QImage::Format_RGB32);
      image.fill(ground);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::TextAntialiasing);
      QFont font = QApplication::font();
      font.setPointSize(points);
      painter.setFont(font);
      painter.setPen(ink);
      painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Current: il1.,"));
      painter.end();
      const test::InkAndGround read = test::ReadInkAndGround(image, image.rect());
      const QString what = QStringLiteral("%1 on %2 at %3 pt").arg(ink.name(), ground.name()).arg(points);
      QVERIFY2(read.ground == ground, qPrintable(what + QStringLiteral(": ground ") + read.ground.name()));
      const double painted = ContrastRatio(ink, ground);
      QVERIFY2(read.Ratio() <= painted && read.Ratio() >= 0.95 * painted,
               qPrintable(what + QStringLiteral(": ink ") + read.ink.name()));
    }
  }
  QImage blank(50, 20, QImage::Format_RGB32);
  blank.fill(QColor(53, 53, 53));
  QCOMPARE(test::ReadInkAndGround(blank, blank.rect()).Ratio(), 1.0);
}

void TestReadableEverywhere::textInItsGroundsColourIsSeenInEveryKindOfControl() {
  // A window of every kind of control the reader knows, under a palette whose text colours are
  // their grounds' own: every piece of text is found, and every one is reported (no frame, bevel
  // or mark inside a text's box passes for its ink).
  QPalette invisible = QApplication::palette();
  for (const auto& [text, ground] : {std::pair{QPalette::WindowText, QPalette::Window}, {QPalette::Text, QPalette::Base},
                                     {QPalette::ButtonText, QPalette::Button},
                                     {QPalette::HighlightedText, QPalette::Highlight}})
    invisible.setColor(text, invisible.color(ground));
  test::ScopedPalette scoped(invisible);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("A label")));
  auto* field = new QLineEdit(QStringLiteral("A field"));
  layout->addWidget(field);
  layout->addWidget(new QCheckBox(QStringLiteral("A check box")));
  layout->addWidget(new QRadioButton(QStringLiteral("A radio button")));
  layout->addWidget(new QPushButton(QStringLiteral("A button")));
  auto* frame = new QGroupBox(QStringLiteral("A frame"));
  (new QVBoxLayout(frame))->addWidget(new QLabel(QStringLiteral("In the frame")));
  layout->addWidget(frame);
  auto* list = new QListWidget;
  list->addItems({QStringLiteral("A row"), QStringLiteral("A selected row")});
  list->setCurrentRow(1);
  layout->addWidget(list);
  auto* table = new QTreeWidget;
  table->setHeaderLabels({QStringLiteral("A header"), QStringLiteral("Another")});
  table->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("A cell"), QStringLiteral("Another cell")}));
  layout->addWidget(table);
  auto* tabs = new QTabWidget;
  tabs->addTab(new QWidget, QStringLiteral("A tab"));
  tabs->addTab(new QWidget, QStringLiteral("Another tab"));
  layout->addWidget(tabs);
  auto* page = new QTextEdit;
  page->setHtml(QStringLiteral("<p>A paragraph</p><p>Another paragraph</p>"));
  layout->addWidget(page);
  auto* plain = new QPlainTextEdit(QStringLiteral("A line\nAnother line"));
  layout->addWidget(plain);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  field->setFocus();  // its text cursor inverts what it covers: not taken for the ink
  QVERIFY(field->hasFocus());
  int read = 0;
  const QStringList bad = UnreadableText(&window, &read);
  QCOMPARE(read, 19);
  QVERIFY2(bad.size() == read, qPrintable(QString::number(bad.size())));
  for (const QString& line : bad) {
    // Each far below ("..., 1.23:1"): what is read is the style's shading (a button's bevel
    // reaches 2:1 under some palettes), no more.
    const double ratio = line.section(QLatin1Char(' '), -1).chopped(2).toDouble();
    QVERIFY2(ratio <= 3, qPrintable(line));
  }
}

void TestReadableEverywhere::thePalettesOwnPairsRead() {
  // What the test's palettes give is readable in itself: whatever does not read below is a colour
  // the program set.
  const QPalette palette = QApplication::palette();
  const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
      {QPalette::WindowText, QPalette::Window}, {QPalette::Text, QPalette::Base},
      {QPalette::ButtonText, QPalette::Button}, {QPalette::HighlightedText, QPalette::Highlight},
      {QPalette::Text, QPalette::AlternateBase}, {QPalette::ToolTipText, QPalette::ToolTipBase},
  };
  for (const auto& [ink, ground] : pairs)
    QVERIFY2(ContrastRatio(palette.color(ink), palette.color(ground)) >= test::kReadableRatio,
             qPrintable(QStringLiteral("%1 %2 on %3 %4")
                            .arg(QLatin1String(QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(ink)),
                                 palette.color(ink).name(),
                                 QLatin1String(QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(ground)),
                                 palette.color(ground).name())));
}

void TestReadableEverywhere::mainWindowOnEverySlotAndPage_data() {
  QTest::addColumn<QString>("commandLine");
  QTest::newRow("with the Expert tab") << QStringLiteral("/binedit");
  // The demo's blue marks (captions, check boxes, labels).
  QTest::newRow("demo") << QStringLiteral("/demo /-demowarning /binedit");
}

void TestReadableEverywhere::mainWindowOnEverySlotAndPage() {
  QFETCH(QString, commandLine);
  LoadedRig rig(commandLine);
  QStringList bad;
  QTabWidget* slotTabs = rig.SlotTabs();
  for (int slot = 0; slot < slotTabs->count(); ++slot) {
    if (!slotTabs->isTabEnabled(slot)) continue;
    slotTabs->setCurrentIndex(slot);
    EveryPage(rig.window.get(), rig.TypeTabs(), slotTabs->tabText(slot), bad);
  }
  QVERIFY2(bad.isEmpty(), qPrintable(Report(bad)));
}

void TestReadableEverywhere::recordEditor() {
  // A plain name, and one with a character the game cannot show (the name field turns red).
  for (const char* name : {"ANNA", "AB]"}) {
    Block block = SaveGameWith({QString::fromLatin1(name)});
    LoadedRig rig;
    rig.Put(kSaveGame1, block);
    rig.Find<QListWidget>("lstName", 3)->setCurrentRow(0);
    QStringList bad;
    RunModal<frmEditEntry>([&] { rig.window->EditRecord(3); },
                           [&](frmEditEntry* w) { bad = Unreadable(w, QString::fromLatin1(name)); });
    QVERIFY2(bad.isEmpty(), qPrintable(Report(bad)));
  }
}

void TestReadableEverywhere::oneLineEditorAndKeyPad_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("a plain line") << QString::fromLatin1(kPlainLine);
  QTest::newRow("a line the game cannot show (Current and Output red)") << QString::fromLatin1(kRedLine);
}

void TestReadableEverywhere::oneLineEditorAndKeyPad() {
  QFETCH(QString, text);
  LoadedRig rig;
  rig.SlotTabs()->setCurrentIndex(kGameOptions);
  for (int i = 0; i < rig.TypeTabs()->count(); ++i)
    if (rig.TypeTabs()->tabText(i).contains(QStringLiteral("Text"))) rig.TypeTabs()->setCurrentIndex(i);
  rig.window->RefreshCurrentSlot();
  auto* texts = rig.window->findChild<TextsTab*>();
  QVERIFY(texts != nullptr);
  // The first field that shows the line.
  auto fieldAt = [&](int f) { return rig.window->findChild<QLineEdit*>(QStringLiteral("txtSMS_%1").arg(f)); };
  int field = 1;
  QStringList shown;
  for (; fieldAt(field) != nullptr && fieldAt(field)->text() != text; ++field) shown << fieldAt(field)->text();
  QVERIFY2(fieldAt(field) != nullptr, qPrintable(shown.join(QStringLiteral(" | "))));
  QStringList bad;
  bool padOpened = false;
  RunModal<frmEditText>([&] { texts->OpenTextEditor(field, kKeyNothing); }, [&](frmEditText* editor) {
    bad << Unreadable(editor, QStringLiteral("one-line editor"));
    // The key pad, from "In Edit:" (F4), with its current cell marked.
    auto* inEdit = editor->findChild<QLineEdit*>(QStringLiteral("txtEdit_2"));
    padOpened = RunModal<frmKeyPad>([&] { QTest::keyClick(inEdit, Qt::Key_F4); }, [&](frmKeyPad* pad) {
                  bad << Unreadable(pad, QStringLiteral("key pad"));
                  auto* grid = pad->findChild<QWidget*>(QStringLiteral("picTable"));
                  grid->setFocus();
                  QTest::keyClick(grid, Qt::Key_Right);
                  bad << Unreadable(pad, QStringLiteral("key pad, a cell marked"));
                  pad->reject();
                }).opened;
    editor->reject();
  });
  QVERIFY(padOpened);
  QVERIFY2(bad.isEmpty(), qPrintable(Report(bad)));
}

void TestReadableEverywhere::helpWindowEveryScreen() {
  QVERIFY2(QFileInfo::exists(kHelpDocument), qPrintable(kHelpDocument));
  LoadedRig rig;
  rig.window->State().helpFilePath = kHelpDocument;
  rig.window->mnuHlp_Click();
  auto* help = rig.window->findChild<QWidget*>(QStringLiteral("frmHelp"));
  QVERIFY(help != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(help));
  auto* page = help->findChild<QTextEdit*>();
  QVERIFY(page != nullptr);
  QStringList bad;
  QScrollBar* bar = page->verticalScrollBar();
  int screens = 0;
  for (int at = 0;; at += bar->pageStep()) {
    bar->setValue(at);
    bad << Unreadable(help, QStringLiteral("help, screen %1").arg(++screens));
    if (at >= bar->maximum()) break;
  }
  QVERIFY2(screens > 3, qPrintable(QString::number(screens)));
  QVERIFY2(bad.isEmpty(), qPrintable(Report(bad)));
}

void TestReadableEverywhere::commandLineAndCharacterHelp() {
  LoadedRig rig;
  QStringList bad;
  for (const char* entry : {"mnuCmdLnHlp", "mnuAsciiHlp"}) {
    RunModal<QDialog>([&] { rig.Action(entry)->trigger(); }, [&](QDialog* w) {
      bad << Unreadable(w, QString::fromLatin1(entry));
      w->reject();
    });
  }
  QVERIFY2(bad.isEmpty(), qPrintable(Report(bad)));
}

void TestReadableEverywhere::standings() {
  LoadedRig rig;
  rig.Action("mnuStandings")->trigger();
  auto* standings = rig.window->findChild<QWidget*>(QStringLiteral("frmStandings"));
  QVERIFY(standings != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(standings));
  QStringList bad = Unreadable(standings, QStringLiteral("standings"));
  QVERIFY2(bad.isEmpty(), qPrintable(Report(bad)));
}

void TestReadableEverywhere::restoreFromBackup() {
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("backups"));
  const QDateTime may1(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC);
  const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys");
  QVERIFY(WriteRegistryBackup(folder, "retail", key, kSaveGame1, SaveGameWith({"ANNA", "BEN"}), may1, dir.filePath("pfx"))
              .Written());
  const BackupOutcome cut =
      WriteRegistryBackup(folder, "retail", key, kSaveGame1, SaveGameWith({"ZED"}), may1.addSecs(60), dir.filePath("pfx"));
  QVERIFY(cut.Written());
  QFile file(cut.fileName);
  QVERIFY(file.resize(file.size() - 9));  // a copy that is not whole: its row cannot be chosen
  AppState state;
  state.registryKey = key;
  state.gameEdition = "retail";
  test::FakeDialogPort port;
  RegistryTool tool;
  frmRestoreBackup window(state, port, tool, folder);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QStringList bad = Unreadable(&window, QStringLiteral("restore from backup"));
  QVERIFY2(bad.isEmpty(), qPrintable(Report(bad)));
}

void TestReadableEverywhere::aboutAndMessageBoxes() {
  LoadedRig rig;
  QStringList bad;
  RunModal<frmAbout>([&] { rig.Find<QPushButton>(QStringLiteral("cmdAbout"))->click(); }, [&](frmAbout* w) {
    bad << Unreadable(w, QStringLiteral("about"));
    w->reject();
  });
  // The program's messages and questions are Qt's message boxes over the window.
  QtDialogPort port(rig.window.get());
  const Message messages[] = {
      {QStringLiteral("Vt2 Save Mixer"), QStringLiteral("Vt2 save game data NOT Found!"), MsgIcon::Critical,
       MsgButtons::Ok, MsgAnswer::Ok},
      {QStringLiteral("Vt2 Save Mixer"), QStringLiteral("Overwrite the data?"), MsgIcon::Question,
       MsgButtons::OkCancel, MsgAnswer::Cancel},
  };
  for (const Message& message : messages) {
    RunModal<QMessageBox>([&] { port.Show(message); }, [&](QMessageBox* box) {
      bad << Unreadable(box, QStringLiteral("message \"%1\"").arg(message.text));
      box->reject();
    });
  }
  QVERIFY2(bad.isEmpty(), qPrintable(Report(bad)));
}

QTEST_MAIN(TestReadableEverywhere)
#include "test_readable_everywhere.moc"
