// The "Tracks" page on a real widget tree: what the lists show for a save game, how the twin
// lists follow each other, the edit cue, and the scramble and training availability boxes.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "../../app/FakeDialogPort.h"
#include "PinnedFonts.h"
#include "records/TrackCatalogue.h"
#include "ui/pages/TracksTab.h"

using namespace vt2;

namespace {

constexpr std::size_t EntryAt(int track, int entry) { return 1044 + 80 * track + 16 * entry; }

void PutEntry(AppState& state, int track, int entry, std::initializer_list<std::uint8_t> timeBytes,
              std::initializer_list<std::uint8_t> nameBytes) {
  auto block = state.Block(kSaveGame1);
  std::size_t at = EntryAt(track, entry);
  for (const std::uint8_t b : timeBytes) block[at++] = b;
  at = EntryAt(track, entry) + 4;
  for (const std::uint8_t b : nameBytes) block[at++] = b;
}

// Slot 0 loaded with a few entries whose bytes matter; every other entry is all zeros.
void LoadFixture(AppState& state) {
  state.slotData[kSaveGame1].loaded = true;
  // Track 20 (medals: gold 18 s, silver 20 s, bronze 22 s). Time bytes are hundredths, seconds,
  // minutes in packed BCD.
  PutEntry(state, 20, 0, {0x35, 0x17, 0x00}, {'Z', 'O', 0xCB, 0x80});  // 0:17.35 gold; "ZOË€" in 1252
  PutEntry(state, 20, 1, {0x5A, 0x20, 0x00}, {'B', 'A', 'D'});         // 0x5A is no BCD: rated as 5
  // Track 5 has no medals; a name of ten characters has no terminator in the name field.
  PutEntry(state, 5, 0, {0x01, 0x02, 0x03}, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'});
  // Track 21: 0:55.00 is slower than bronze on 21, but silver on the demo's row 32.
  PutEntry(state, 21, 0, {0x00, 0x55, 0x00}, {'D', 'E', 'M', 'O'});
  // Survivor table: byte 0 is the placing count; bytes 1 and 2 are not shown.
  PutEntry(state, 65, 1, {12, 0x99, 0x99}, {'S', 'U', 'R'});
}

struct Page {
  AppState state;
  test::FakeDialogPort port;
  std::unique_ptr<TracksTab> tab;

  Page() { tab = std::make_unique<TracksTab>(state, port); }

  template <class T>
  T* Find(const QString& name) const {
    T* found = tab->findChild<T*>(name);
    if (!found) qFatal("no control %s", qPrintable(name));
    return found;
  }
  // The lists of a page are built when first needed; asking the page for them builds them.
  QListWidget* Names(int t) const {
    tab->NameList(t);
    return Find<QListWidget>(QStringLiteral("lstName_%1").arg(t));
  }
  QListWidget* Times(int t) const {
    tab->TimeList(t);
    return Find<QListWidget>(QStringLiteral("lstTime_%1").arg(t));
  }
  QCheckBox* Box(int t) const {
    tab->TrackCheck(t);
    return Find<QCheckBox>(QStringLiteral("chkTrack_%1").arg(t));
  }
  QTabWidget* Tabs(const char* name) const { return Find<QTabWidget>(QString::fromLatin1(name)); }

  // Shows the page with the group tab (and scramble part) that holds track t.
  void ShowTrack(int t) {
    const int group = TrackGroupOf(t);
    Tabs("SSTabTrack")->setCurrentIndex(group);
    if (group == 1) Tabs("SSTabScramble")->setCurrentIndex((t - 20) / 9);
    if (!tab->isVisible()) {
      tab->show();
      QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
    }
  }
};

void ClickRow(QListWidget* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

int CheckedBoxes(const Page& page, int first, int last) {
  int n = 0;
  for (int t = first; t <= last; ++t) n += page.Box(t)->isChecked() ? 1 : 0;
  return n;
}

Message DisableQuestion(const char* caption) {
  return Message{QStringLiteral("Vt2 Save Mixer"),
                 QStringLiteral("Are you sure, You want to disable \"%1\" mode?").arg(QLatin1String(caption)),
                 MsgIcon::Question, MsgButtons::OkCancel, MsgAnswer::Cancel};
}

}  // namespace

class TestTracksTab : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void controlsComeFromTheCatalogue();
  void pageFitsTheTypeTabArea_data();
  void pageFitsTheTypeTabArea();
  void narrowerPageMovesFramesToMoreRows_data();
  void narrowerPageMovesFramesToMoreRows();
  void slotWithoutDataShowsEmptyListsAndDisabledBoxes();
  void fillShowsNamesAndTimeRows_data();
  void fillShowsNamesAndTimeRows();
  void fillSelectsTheFirstRowOfEveryTrack();
  void twinListFollowsClicksKeysAndCode();
  void doubleClickOrEnterAsksForTheEditor();
  void editedRowIsRedrawnInPlace();
  void aChangeElsewhereRewritesEveryRowKeepingTheSelection();
  void tabChangeFillsTheShownGroupsBoxes();
  void trackBoxesStoreTheOpenCount_data();
  void trackBoxesStoreTheOpenCount();
  void tabKeyReachesEveryListAndBox();
  void listsArriveWithoutMovingTheFrames();
  void aPageShownAfterTheFillReadsTheSlot();
};

void TestTracksTab::controlsComeFromTheCatalogue() {
  Page page;
  page.tab->BuildAllLists();  // every page's frames
  QTabWidget* groups = page.Tabs("SSTabTrack");
  const QStringList captions{"Main Tracks",   "Scramble Tracks", "Training Tracks", "Demolition Tracks",
                             "Pursuit Mode",  "Survivor Mode",   "All Tracks Mode", "???"};
  QCOMPARE(groups->count(), captions.size());
  for (int i = 0; i < captions.size(); ++i) QCOMPARE(groups->tabText(i), captions[i]);

  // Each tab page holds the frames of its tracks, in the catalogue's order.
  auto framesOn = [](QWidget* tabPage) {
    QList<int> tracks;
    for (QGroupBox* frame : tabPage->findChildren<QGroupBox*>())
      tracks.append(frame->objectName().section(QLatin1Char('_'), 1).toInt());
    return tracks;
  };
  auto expected = [](const TrackGroup& group) { return QList<int>(group.tracks.begin(), group.tracks.end()); };
  QTabWidget* worlds = page.Tabs("SSTabMainTrck");
  QCOMPARE(worlds->count(), 6);
  for (int i = 0; i < 6; ++i) QCOMPARE(framesOn(worlds->widget(i)), expected(kWorldTabs[i]));
  QTabWidget* parts = page.Tabs("SSTabScramble");
  QCOMPARE(parts->count(), 3);
  for (int i = 0; i < 3; ++i) {
    QCOMPARE(parts->tabText(i), QStringLiteral("Part %1").arg(i + 1));
    QCOMPARE(framesOn(parts->widget(i)), expected(kScrambleParts[i]));
  }
  for (int g = 2; g < 8; ++g) QCOMPARE(framesOn(groups->widget(g)), expected(kTrackGroups[g]));
  QVERIFY(groups->widget(1)->isAncestorOf(page.Find<QLabel>("lblDemoScramble")));
  QVERIFY(page.Find<QLabel>("lblDemoScramble")->isHidden());

  for (int t = 0; t < 67; ++t) {
    const auto frame = page.Find<QGroupBox>(QStringLiteral("frmeTrack_%1").arg(t));
    QCOMPARE(frame->title(), QString::fromLatin1(TrackCaption(t).data(), TrackCaption(t).size()));
    QVERIFY(frame->isAncestorOf(page.Names(t)) && frame->isAncestorOf(page.Times(t)) && frame->isAncestorOf(page.Box(t)));
    // Only the scramble and training tracks have an availability the game counts.
    QCOMPARE(page.Box(t)->isHidden(), t < 20 || t > 54);
  }
}

// CTest runs the layout tests once per font setup (tests/CMakeLists.txt); each runs these rows.
void FontSizeRows() {
  QTest::addColumn<qreal>("points");
  for (const qreal points : {9.0, 10.0, 11.0}) QTest::newRow(QByteArray::number(points) + " pt") << points;
  QTest::newRow("the desktop's font") << 0.0;
}

void TestTracksTab::initTestCase() {
  const QString differ = test::PinnedFontsDiffer();
  QVERIFY2(differ.isEmpty(), qPrintable(differ));
  // A platform theme applies its settings (the application font among them) once events run:
  // before the first row sets its own size.
  QCoreApplication::processEvents();
  const QString theme = test::PinnedThemeDiffers();
  QVERIFY2(theme.isEmpty(), qPrintable(theme));
}

void TestTracksTab::pageFitsTheTypeTabArea_data() { FontSizeRows(); }

void TestTracksTab::pageFitsTheTypeTabArea() {
  QFETCH(qreal, points);
  test::ScopedFontSize fontSize(points);
  Page page;
  LoadFixture(page.state);
  page.tab->FillRecordLists();
  page.ShowTrack(20);
  // At its size hint (the size the window gives it) the page shows the eight group tabs and every
  // frame of the widest and the fullest pages whole, four frames to a row.
  page.tab->resize(page.tab->sizeHint());
  QTabBar* groups = page.Tabs("SSTabTrack")->tabBar();
  for (const int shown : {14, 20, 45, 65}) {
    page.ShowTrack(shown);
    QCoreApplication::processEvents();
    QVERIFY2(groups->sizeHint().width() <= groups->width(),
             qPrintable(QStringLiteral("the eight group tabs need %1 px, have %2").arg(groups->sizeHint().width()).arg(groups->width())));
    QWidget* tabPage = page.Find<QGroupBox>(QStringLiteral("frmeTrack_%1").arg(shown))->parentWidget();
    QSet<int> rows;
    for (QGroupBox* frame : tabPage->findChildren<QGroupBox*>()) {
      QVERIFY2(tabPage->rect().contains(frame->geometry()), qPrintable(frame->objectName() + " is cut"));
      rows.insert(frame->y());
    }
    const int frames = int(tabPage->findChildren<QGroupBox*>().size());
    QCOMPARE(rows.size(), (frames + 3) / 4);
  }
  // Every tab's caption is whole where the style draws it (a style can lay the caption out in a
  // narrower room than the tab it sized), in the desktop's font.
  for (const char* strip : {"SSTabTrack", "SSTabMainTrck", "SSTabScramble"}) {
    page.ShowTrack(QByteArray(strip) == "SSTabScramble" ? 20 : 0);
    QCoreApplication::processEvents();
    QTabBar* bar = page.Tabs(strip)->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
      QStyleOptionTab option;
      option.initFrom(bar);
      option.shape = bar->shape();
      option.rect = bar->tabRect(i);
      option.text = bar->tabText(i);
      option.documentMode = bar->documentMode();
      const QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
      const int text = bar->fontMetrics().horizontalAdvance(bar->tabText(i));
      QVERIFY2(room.width() >= text, qPrintable(QStringLiteral("%1 \"%2\" is drawn in %3 px, needs %4")
                                                    .arg(QLatin1String(strip), bar->tabText(i)).arg(room.width()).arg(text)));
    }
    QCOMPARE(bar->font().pointSizeF(), QApplication::font().pointSizeF());
  }
  // Every list shows its five rows whole, and the widest texts fit.
  for (const int t : {5, 20, 65}) {
    for (QListWidget* list : {page.Names(t), page.Times(t)}) {
      const int rowHeight = list->visualItemRect(list->item(0)).height();
      QVERIFY(list->visualItemRect(list->item(4)).bottom() < list->viewport()->height());
      QVERIFY2(list->viewport()->height() < 6 * rowHeight, "exactly five rows high");
    }
    QVERIFY(page.Times(t)->viewport()->width() >= page.Times(t)->fontMetrics().horizontalAdvance("00:20:5A  B"));
    QVERIFY(page.Names(t)->viewport()->width() >= page.Names(t)->fontMetrics().horizontalAdvance("WWWWWWWWWW"));
  }
}

void TestTracksTab::narrowerPageMovesFramesToMoreRows_data() { FontSizeRows(); }

void TestTracksTab::narrowerPageMovesFramesToMoreRows() {
  QFETCH(qreal, points);
  test::ScopedFontSize fontSize(points);
  Page page;
  LoadFixture(page.state);
  page.tab->FillRecordLists();
  page.ShowTrack(45);  // the training tab holds the most frames: ten
  page.tab->resize(page.tab->sizeHint());
  QCoreApplication::processEvents();
  QWidget* tabPage = page.Tabs("SSTabTrack")->currentWidget();
  const QSize around = page.tab->size() - tabPage->size();  // the tab strips and frame lines
  const QSize cell = page.Find<QGroupBox>(QStringLiteral("frmeTrack_45"))->size();
  // Room for four, three, two and one frame a row (2 pixels between frames and at the edges), and
  // as many rows as they then need.
  for (const int columns : {4, 3, 2, 1}) {
    const int rows = (10 + columns - 1) / columns;
    const QSize size = around + QSize(2 + columns * (cell.width() + 2), 2 + rows * (cell.height() + 2));
    // The page is never narrower than its group tabs (where very large fonts make them wider).
    if (size.width() < page.tab->minimumSizeHint().width()) continue;
    page.tab->resize(size);
    QCoreApplication::processEvents();
    const QString where = QStringLiteral("%1 a row in %2 x %3").arg(columns).arg(tabPage->width()).arg(tabPage->height());
    QList<QRect> placed;
    QSet<int> lines;
    for (int t = 45; t <= 54; ++t) {
      const auto frame = page.Find<QGroupBox>(QStringLiteral("frmeTrack_%1").arg(t));
      const QRect rect = frame->geometry();
      QVERIFY2(tabPage->rect().contains(rect), qPrintable(QStringLiteral("track %1 is cut, %2").arg(t).arg(where)));
      for (const QRect& other : placed) QVERIFY2(!other.intersects(rect), qPrintable(QStringLiteral("track %1 overlaps").arg(t)));
      placed.append(rect);
      lines.insert(rect.y());
      QVERIFY(frame->size().expandedTo(frame->sizeHint()) == frame->size());  // never squeezed
    }
    QVERIFY2(lines.size() == rows, qPrintable(where));
  }
}

void TestTracksTab::slotWithoutDataShowsEmptyListsAndDisabledBoxes() {
  Page page;
  LoadFixture(page.state);
  page.ShowTrack(20);
  page.tab->FillRecordLists();
  QVERIFY(page.Box(20)->isEnabled());
  page.state.slotData[kSaveGame1].loaded = false;  // as at the start of a load

  page.tab->FillRecordLists();

  for (int t = 0; t < 67; ++t) {
    QCOMPARE(page.Names(t)->count(), 0);
    QCOMPARE(page.Times(t)->count(), 0);
    QVERIFY(!page.Box(t)->isChecked());
    QVERIFY(!page.Box(t)->isEnabled());
  }
  QCOMPARE(page.port.events.size(), std::size_t{0});
}

void TestTracksTab::fillShowsNamesAndTimeRows_data() {
  QTest::addColumn<QString>("edition");
  QTest::addColumn<int>("track");
  QTest::addColumn<int>("entry");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("time");
  QTest::newRow("gold, Windows-1252 name") << "retail" << 20 << 0 << QString::fromUtf8("ZOË€") << "00:17:35  G";
  QTest::newRow("0x5A shown as 5A, rated as 5") << "retail" << 20 << 1 << "BAD" << "00:20:5A  B";
  QTest::newRow("empty entry earns gold") << "retail" << 20 << 4 << "" << "00:00:00  G";
  QTest::newRow("no medals: two blanks") << "retail" << 5 << 0 << "ABCDEFGHIJ" << "03:02:01  ";
  QTest::newRow("slower than bronze") << "retail" << 21 << 0 << "DEMO" << "00:55:00  -";
  QTest::newRow("demo rates on row 32") << "demo" << 21 << 0 << "DEMO" << "00:55:00  S";
  QTest::newRow("survivor count 0") << "retail" << 65 << 0 << "" << "Track:0";
  QTest::newRow("survivor count 12") << "retail" << 65 << 1 << "SUR" << "Track:12";
}

void TestTracksTab::fillShowsNamesAndTimeRows() {
  QFETCH(QString, edition);
  QFETCH(int, track);
  QFETCH(int, entry);
  QFETCH(QString, name);
  QFETCH(QString, time);
  Page page;
  page.state.gameEdition = edition;
  LoadFixture(page.state);

  page.tab->FillRecordLists();

  QCOMPARE(page.Names(track)->count(), 5);
  QCOMPARE(page.Times(track)->count(), 5);
  QCOMPARE(page.Names(track)->item(entry)->text(), name);
  QCOMPARE(page.Times(track)->item(entry)->text(), time);
}

void TestTracksTab::fillSelectsTheFirstRowOfEveryTrack() {
  Page page;
  LoadFixture(page.state);
  page.tab->FillRecordLists();
  page.Names(30)->setCurrentRow(3);  // a selection left from before is not kept

  page.tab->FillRecordLists();

  for (int t = 0; t < 67; ++t) {
    QCOMPARE(page.Names(t)->currentRow(), 0);
    QCOMPARE(page.Times(t)->currentRow(), 0);
    QVERIFY(page.Names(t)->item(0)->isSelected() && page.Times(t)->item(0)->isSelected());
  }
}

void TestTracksTab::twinListFollowsClicksKeysAndCode() {
  Page page;
  LoadFixture(page.state);
  page.tab->FillRecordLists();
  page.ShowTrack(20);
  QListWidget* names = page.Names(20);
  QListWidget* times = page.Times(20);

  ClickRow(names, 3);
  QCOMPARE(times->currentRow(), 3);
  ClickRow(times, 1);
  QCOMPARE(names->currentRow(), 1);
  QTest::mousePress(names->viewport(), Qt::LeftButton, {}, names->visualItemRect(names->item(2)).center());
  QCOMPARE(times->currentRow(), 2);
  QTest::mouseRelease(names->viewport(), Qt::LeftButton, {}, names->visualItemRect(names->item(2)).center());
  QTest::keyClick(times, Qt::Key_Down);
  QCOMPARE(names->currentRow(), 3);
  names->setCurrentRow(4);
  QCOMPARE(times->currentRow(), 4);
  QVERIFY(times->item(4)->isSelected());
  // Another track's lists are left alone.
  QCOMPARE(page.Names(21)->currentRow(), 0);
  QCOMPARE(page.Times(21)->currentRow(), 0);
}

void TestTracksTab::doubleClickOrEnterAsksForTheEditor() {
  Page page;
  LoadFixture(page.state);
  page.tab->FillRecordLists();
  page.ShowTrack(46);
  QSignalSpy spy(page.tab.get(), &TracksTab::editRecordRequested);

  QListWidget* times = page.Times(46);
  QTest::mouseDClick(times->viewport(), Qt::LeftButton, {}, times->visualItemRect(times->item(2)).center());
  QCOMPARE(spy.count(), 1);
  QCOMPARE(spy.takeFirst().at(0).toInt(), 46);
  QCOMPARE(page.Names(46)->currentRow(), 2);

  QTest::keyClick(page.Names(47), Qt::Key_Return);
  QTest::keyClick(page.Times(48), Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(page.Names(48), Qt::Key_Down);  // other keys are the list's own
  QCOMPARE(spy.count(), 2);
  QCOMPARE(spy.at(0).at(0).toInt(), 47);
  QCOMPARE(spy.at(1).at(0).toInt(), 48);
}

void TestTracksTab::editedRowIsRedrawnInPlace() {
  Page page;
  LoadFixture(page.state);
  page.tab->FillRecordLists();
  PutEntry(page.state, 20, 3, {0x00, 0x21, 0x00}, {'N', 'E', 'W'});  // 0:21.00 earns bronze

  page.tab->ShowRecordRow(20, 3);

  QCOMPARE(page.Names(20)->item(3)->text(), QStringLiteral("NEW"));
  QCOMPARE(page.Times(20)->item(3)->text(), QStringLiteral("00:21:00  B"));
  QCOMPARE(page.Names(20)->item(0)->text(), QString::fromUtf8("ZOË€"));
  QCOMPARE(page.Names(20)->currentRow(), 3);
  QCOMPARE(page.Times(20)->currentRow(), 3);
}

// The block changed under the page (the Expert page, an import): every row of a built list shows
// the block again, names and times, and each track keeps its selected row.
void TestTracksTab::aChangeElsewhereRewritesEveryRowKeepingTheSelection() {
  Page page;
  LoadFixture(page.state);
  page.tab->FillRecordLists();
  page.Names(20)->setCurrentRow(3);
  PutEntry(page.state, 20, 1, {0x00, 0x21, 0x00}, {'N', 'E', 'W', 0});  // 0:21.00 earns bronze
  PutEntry(page.state, 5, 4, {0x00, 0x00, 0x07}, {'L', 'A', 'S', 'T', 0});

  page.tab->RefreshFromBlock();

  QCOMPARE(page.Names(20)->item(1)->text(), QStringLiteral("NEW"));
  QCOMPARE(page.Times(20)->item(1)->text(), QStringLiteral("00:21:00  B"));
  QCOMPARE(page.Names(5)->item(4)->text(), QStringLiteral("LAST"));
  QCOMPARE(page.Times(5)->item(4)->text(), QStringLiteral("07:00:00  "));
  QCOMPARE(page.Names(20)->item(0)->text(), QString::fromUtf8("ZOË€"));
  QCOMPARE(page.Names(20)->count(), 5);
  QCOMPARE(page.Names(20)->currentRow(), 3);
  QCOMPARE(page.Times(20)->currentRow(), 3);
  QCOMPARE(page.Names(5)->currentRow(), 0);
}

void TestTracksTab::tabChangeFillsTheShownGroupsBoxes() {
  Page page;
  LoadFixture(page.state);
  auto block = page.state.Block(kSaveGame1);
  block[1026] = 3;     // three scramble tracks open
  block[1028] = 0x52;  // two training tracks open; the combat counter (bits 4-7) is 5
  page.tab->FillRecordLists();
  QVERIFY2(!page.Box(20)->isEnabled(), "on the main tracks tab no group is filled");

  page.Tabs("SSTabTrack")->setCurrentIndex(1);
  for (int t = 20; t <= 44; ++t) {
    QVERIFY(page.Box(t)->isEnabled());
    QCOMPARE(page.Box(t)->isChecked(), t < 23);
  }
  page.Tabs("SSTabTrack")->setCurrentIndex(2);
  for (int t = 45; t <= 54; ++t) {
    QVERIFY(page.Box(t)->isEnabled());
    QCOMPARE(page.Box(t)->isChecked(), t < 47);
  }
  QCOMPARE(block[1026], 3);
  QCOMPARE(block[1028], 0x52);
  QCOMPARE(page.port.events.size(), std::size_t{0});

  // While the slot holds nothing, a tab change leaves the reset boxes alone.
  page.state.slotData[kSaveGame1].loaded = false;
  page.tab->FillRecordLists();
  page.Tabs("SSTabTrack")->setCurrentIndex(1);
  QVERIFY(!page.Box(20)->isEnabled() && !page.Box(20)->isChecked());
}

void TestTracksTab::trackBoxesStoreTheOpenCount_data() {
  QTest::addColumn<int>("offset");
  QTest::addColumn<int>("before");   // the whole byte before the click
  QTest::addColumn<int>("track");    // the box clicked
  QTest::addColumn<int>("answer");   // 0: nothing asked, else the MsgAnswer given
  QTest::addColumn<QString>("mode");  // the caption named in the question
  QTest::addColumn<int>("after");
  // Scramble counter: 1026 bits 0-4; bits 5-7 are set here to show that they stay.
  QTest::newRow("counter 3, check 30") << 1026 << 0xE3 << 30 << 0 << "" << 0xEB;
  QTest::newRow("counter 10, uncheck 22") << 1026 << 0x0A << 22 << 0 << "" << 0x02;
  QTest::newRow("counter 10, uncheck 25") << 1026 << 0x0A << 25 << 0 << "" << 0x05;
  QTest::newRow("uncheck 20, OK") << 1026 << 0xEA << 20 << int(MsgAnswer::Ok) << "Scramble Tracks" << 0xE0;
  QTest::newRow("uncheck 20, Cancel") << 1026 << 0x0A << 20 << int(MsgAnswer::Cancel) << "Scramble Tracks" << 0x0A;
  QTest::newRow("counter 0, check 20") << 1026 << 0x00 << 20 << 0 << "" << 0x01;
  QTest::newRow("counter 31, uncheck 44") << 1026 << 0x1F << 44 << 0 << "" << 0x18;
  // Training counter: 1028 bits 0-3; bits 4-7 hold the combat counter.
  QTest::newRow("training 4, uncheck 45, OK") << 1028 << 0xA4 << 45 << int(MsgAnswer::Ok) << "Training Tracks" << 0xA0;
  QTest::newRow("training 3, check 50") << 1028 << 0xF3 << 50 << 0 << "" << 0xF6;
}

void TestTracksTab::trackBoxesStoreTheOpenCount() {
  QFETCH(int, offset);
  QFETCH(int, before);
  QFETCH(int, track);
  QFETCH(int, answer);
  QFETCH(QString, mode);
  QFETCH(int, after);
  const bool scramble = offset == 1026;
  const int first = scramble ? 20 : 45;
  const int last = scramble ? 44 : 54;
  const int mask = scramble ? 0x1F : 0x0F;
  Page page;
  LoadFixture(page.state);
  auto block = page.state.Block(kSaveGame1);
  block[offset] = static_cast<std::uint8_t>(before);
  page.tab->FillRecordLists();
  page.ShowTrack(track);
  // Shown before the click: the stored count, at most the whole group; nothing written by showing.
  QCOMPARE(CheckedBoxes(page, first, last), std::min(before & mask, last - first + 1));
  QCOMPARE(int(block[offset]), before);
  if (answer != 0) page.port.QueueAnswer(MsgAnswer(answer));

  QTest::mouseClick(page.Box(track), Qt::LeftButton);

  QCOMPARE(int(block[offset]), after);
  QCOMPARE(CheckedBoxes(page, first, last), std::min(after & mask, last - first + 1));
  for (int t = first; t <= last; ++t) QCOMPARE(page.Box(t)->isChecked(), t - first < (after & mask));
  if (mode.isEmpty()) {
    QCOMPARE(page.port.events.size(), std::size_t{0});
  } else {
    QCOMPARE(page.port.Messages(), QList<Message>{DisableQuestion(qPrintable(mode))});
  }
}

void TestTracksTab::tabKeyReachesEveryListAndBox() {
  Page page;
  LoadFixture(page.state);
  page.tab->FillRecordLists();
  page.ShowTrack(45);
  page.tab->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(page.tab.get()));
  page.Names(45)->setFocus();

  QStringList reached;
  for (int i = 0; i < 30; ++i) {
    reached.append(QApplication::focusWidget()->objectName());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  for (int t = 45; t <= 54; ++t) {
    const QStringList three{QStringLiteral("lstName_%1").arg(t), QStringLiteral("lstTime_%1").arg(t),
                            QStringLiteral("chkTrack_%1").arg(t)};
    QCOMPARE(reached.mid((t - 45) * 3, 3), three);
  }
}

void TestTracksTab::listsArriveWithoutMovingTheFrames() {
  Page page;
  // Fifteen pages of frames: six worlds, three scramble parts and six further groups. The first
  // world's lists exist from the start.
  QCOMPARE(page.tab->PagesWithoutLists(), 14);
  QVERIFY(page.tab->findChild<QListWidget*>("lstName_14"));
  QVERIFY(!page.tab->findChild<QListWidget*>("lstName_55"));
  const QSize before = page.tab->TrackFrame(55)->sizeHint();

  page.Tabs("SSTabTrack")->setCurrentIndex(3);  // "Demolition Tracks" shows tracks 55..59

  QCOMPARE(page.tab->PagesWithoutLists(), 13);
  QVERIFY(page.tab->findChild<QListWidget*>("lstName_59"));
  QCOMPARE(page.tab->TrackFrame(55)->sizeHint(), before);
  QVERIFY(page.tab->TrackFrame(55)->isAncestorOf(page.tab->NameList(55)));

  // Shown and painted, the page builds nothing it does not show, filled or not.
  page.tab->show();
  QVERIFY(QTest::qWaitForWindowExposed(page.tab.get()));
  QTest::qWait(200);
  QCOMPARE(page.tab->PagesWithoutLists(), 13);
  LoadFixture(page.state);
  page.tab->FillRecordLists();
  QCOMPARE(page.tab->PagesWithoutLists(), 13);
  QVERIFY(!page.tab->findChild<QListWidget*>("lstName_20"));
}

// A page first shown after the fill reads the slot as it is built: its rows, the first selected,
// and its boxes; a fill of the same slot again rewrites nothing that is already right.
void TestTracksTab::aPageShownAfterTheFillReadsTheSlot() {
  Page page;
  LoadFixture(page.state);
  auto block = page.state.Block(kSaveGame1);
  block[1026] = 3;  // three scramble tracks open
  page.tab->FillRecordLists();
  QVERIFY(!page.tab->findChild<QListWidget*>("lstName_20"));

  page.Tabs("SSTabTrack")->setCurrentIndex(1);  // "Scramble Tracks", Part 1: tracks 20..28

  auto* names = page.tab->findChild<QListWidget*>("lstName_20");
  QVERIFY(names);
  QCOMPARE(names->count(), 5);
  QCOMPARE(names->item(0)->text(), QString::fromUtf8("ZOË€"));
  QCOMPARE(names->currentRow(), 0);
  QCOMPARE(page.tab->findChild<QListWidget*>("lstTime_20")->currentRow(), 0);
  QVERIFY(page.Box(22)->isChecked() && !page.Box(23)->isChecked());

  // The same slot filled again: rows already right are not touched, the first row is selected.
  names->setCurrentRow(2);
  QSignalSpy changed(names->model(), &QAbstractItemModel::dataChanged);
  QSignalSpy reset(names->model(), &QAbstractItemModel::rowsRemoved);
  page.tab->FillRecordLists();
  QCOMPARE(changed.count(), 0);
  QCOMPARE(reset.count(), 0);
  QCOMPARE(names->currentRow(), 0);
  QCOMPARE(page.tab->findChild<QListWidget*>("lstTime_20")->currentRow(), 0);
}

QTEST_MAIN(TestTracksTab)
#include "test_tracks_tab.moc"
