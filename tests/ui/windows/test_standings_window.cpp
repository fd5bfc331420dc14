// The standings window: who leads which track over the checked slots, the same table as the
// tool's "standings", two drivers head to head, the way to a track's frame, and its manners.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "TabTestRig.h"
#include "options/OptionsLayout.h"
#include "records/RecordEntry.h"
#include "ui/windows/HelpWindow.h"
#include "ui/windows/StandingsWindow.h"

using vt2::frmStandings;
using vt2::RecordTime;
using vt2::WorkingRecord;
using vt2::test::Block;

namespace {

using Rig = vt2::test::TabRig;

// Drives the standings window through the main window of a test rig. Each test fills slots with
// save game blocks built in memory, opens the window by its menu action or key, and reads tables,
// boxes and labels back by their object names. AnnaSave and BobSave share most tracks with
// different times, so one pair of blocks gives leads, medals, a tie and tracks that only one
// driver has. The small helpers turn table rows into texts to compare and turn cells into mouse
// clicks. Every test builds its own Rig first, so nothing carries over between them.
void Put(Block& block, int track, int entry, int minutes, int seconds, int hundredths, const char* name) {
  vt2::WriteRecordEntry(block, track, entry, WorkingRecord{name, RecordTime{minutes, seconds, hundredths}});
}

// Every row nameless and slow (9:59), as a real table's unused rows; a zeroed row would hold the
// best time there is.
Block NamelessSave() {
  Block block = vt2::test::PlainSaveGame();
  // Both bounds matter: track 0 and kLastTrack are included, and all five entries of a track are
  // written, so no row of the base block can outdo the times that the tests put in.
  for (int t = 0; t <= vt2::kLastTrack; ++t)
    for (int e = 0; e < 5; ++e) Put(block, t, e, 9, 59, 0, "");
  return block;
}

// Medal limits (gold, silver, bronze): track 20 18, 20, 22 s; 21 11, 15, 20 s; 22 14, 17, 21 s;
// 23 15, 20, 22 s. Mixed, Anna leads 0 (level with Bob, hers came first), 20, 22 and 23; Bob leads
// 1, 21 and the survivor table (12 placings to 9). Anna: gold on 20, silver on 21; Bob: silver on 21.
Block AnnaSave() {
  Block b = NamelessSave();
  Put(b, 0, 0, 0, 50, 0, "Anna");
  Put(b, 20, 0, 0, 17, 0, "Anna");
  // 12.07 s misses the 11 s gold limit and lies within 15 s, so silver. Bob's 12.00 s earns the
  // same medal but takes the lead by 0.07 s.
  Put(b, 21, 0, 0, 12, 7, "Anna");
  // 30 s lies beyond the 21 s bronze limit: a lead without a medal, which keeps first places and
  // medals apart in the expected counts.
  Put(b, 22, 0, 0, 30, 0, "Anna");
  Put(b, 23, 0, 0, 30, 0, "Anna");
  // A survivor entry carries its placings in the hundredths field, and here the higher number
  // wins, the opposite of a time.
  Put(b, vt2::kSurvivorTrack, 0, 0, 0, 9, "Anna");
  return b;
}
Block BobSave() {
  Block b = NamelessSave();
  Put(b, 0, 0, 0, 50, 0, "Bob");
  Put(b, 1, 0, 0, 45, 0, "Bob");
  Put(b, 20, 0, 1, 2, 50, "Bob");
  Put(b, 21, 0, 0, 12, 0, "Bob");
  Put(b, 22, 0, 0, 31, 0, "Bob");
  Put(b, vt2::kSurvivorTrack, 0, 0, 0, 12, "Bob");
  return b;
}

// The window over the main window of `rig`, as the Tools menu opens it.
frmStandings* OpenStandings(Rig& rig) {
  // A disabled action ignores trigger(), so a slot must already hold a save game when this is
  // called.
  rig.Find<QAction>(QStringLiteral("mnuStandings"))->trigger();
  return rig.Find<frmStandings>(QStringLiteral("frmStandings"));
}

// One row of a table as texts.
QStringList RowTexts(const QTableWidget* table, int row) {
  QStringList texts;
  // A cell without an item gives an empty text instead of being left out, so the later columns
  // keep their positions in the list.
  for (int c = 0; c < table->columnCount(); ++c) texts << (table->item(row, c) ? table->item(row, c)->text() : QString());
  return texts;
}
QList<QStringList> Rows(const QTableWidget* table) {
  QList<QStringList> rows;
  for (int r = 0; r < table->rowCount(); ++r) rows << RowTexts(table, r);
  return rows;
}

// Gives the first matching row as the table shows it now, or -1. The row is looked up by text so
// that callers need not know the sort order.
int RowOf(const QTableWidget* table, int column, const QString& text) {
  for (int r = 0; r < table->rowCount(); ++r)
    if (table->item(r, column) && table->item(r, column)->text() == text) return r;
  return -1;
}

void DoubleClickCell(QTableWidget* table, int row, int column) {
  QTableWidgetItem* item = table->item(row, column);
  // A row of -1 from RowOf ends here: item() gives null for it, and the test is marked as failed
  // before the null is used.
  QVERIFY(item != nullptr);
  // visualItemRect is in viewport coordinates, so both mouse events below go to the viewport and
  // not to the table itself.
  const QPoint at = table->visualItemRect(item).center();
  // The view accepts a double click only on the cell that was pressed before it; without this
  // single click it would take the double click as a mere press.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
}

// Once a popup menu opens: `use` sees it, then it closes (so that a test cannot hang in it).
void WhenMenuOpens(const std::function<void(QMenu*)>& use, int triesLeft = 300) {
  // Looks every 10 ms and sets a new timer until the tries run out, about 3 s with 300. The timer
  // also fires inside the event loop of a menu that blocks its caller, which is why this must be
  // called before the click that opens the menu. The callback is captured by value, so it outlives
  // the call that set the timer.
  QTimer::singleShot(10, [use, triesLeft] {
    // Another kind of popup fails the cast and counts as no menu yet.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      use(menu);
      menu->close();
    } else if (triesLeft > 0) {
      WhenMenuOpens(use, triesLeft - 1);
    }
  });
}

}  // namespace

class TestStandingsWindow : public QObject {
  Q_OBJECT

 private slots:
  void theToolsMenuOpensItWhenASaveGameHoldsData();
  void standingsOfTheCheckedSlotsBestFirst();
  void windowAndToolGiveTheSameTable();
  void headToHeadInBothOrders();
  void headToHeadStartsWithThePlayersOfTheTwoSaves();
  void everyCellsWholeTextInItsTooltip();
  void aDoubleClickShowsTheTrackOnTheMainWindow();
  void sortsByAnyColumn();
  void helpEscapeAndScreen();
};

// Follows the menu entry through three states: empty slots, a slot filled with options only, then
// a save game. Only the last enables it.
void TestStandingsWindow::theToolsMenuOpensItWhenASaveGameHoldsData() {
  Rig rig;
  auto* entry = rig.Find<QAction>(QStringLiteral("mnuStandings"));
  QCOMPARE(entry->text(), QStringLiteral("&Standings..."));
  QCOMPARE(entry->shortcut(), QKeySequence(Qt::Key_F3));
  QVERIFY2(!entry->isEnabled(), "nothing to stand on yet");
  // findChild is used here because it answers null for a window that does not exist, which is the
  // very thing being checked.
  QVERIFY2(rig.window->findChild<frmStandings*>() == nullptr, "built when first opened, not at start-up");
  rig.Put(vt2::kGameOptions, Block(vt2::kOptionsSize, 0));
  QVERIFY2(!entry->isEnabled(), "the options hold no records");
  rig.Put(vt2::kSaveGame2, BobSave());
  QVERIFY(entry->isEnabled());
  rig.window->show();
  // A shortcut works only in the active window, so the key press has to wait for this.
  QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
  // The key goes to a child widget, not to the action, so the test covers the shortcut's whole way
  // to the menu entry.
  QTest::keyClick(rig.Find<QTabWidget>(QStringLiteral("SSTabType")), Qt::Key_F3);
  auto* window = rig.window->findChild<frmStandings*>();
  QVERIFY(window != nullptr && window->isVisible());
  QCOMPARE(rig.Find<QTableWidget>(QStringLiteral("tblStandings"))->item(0, frmStandings::kColDriver)->text(),
           QStringLiteral("Bob"));
  // Closed and opened again: the same window.
  window->close();
  entry->trigger();
  // Counting the children shows that the second opening reused the first window instead of
  // building another beside it.
  QCOMPARE(rig.window->findChildren<frmStandings*>().size(), 1);
  QVERIFY(window->isVisible());
}

// Checks the table for both slots, for one slot, for both again, and after a slot's content is
// replaced.
void TestStandingsWindow::standingsOfTheCheckedSlotsBestFirst() {
  Rig rig;
  rig.Put(vt2::kSaveGame1, AnnaSave());
  rig.Put(vt2::kSaveGame2, BobSave());
  frmStandings* window = OpenStandings(rig);
  auto* table = rig.Find<QTableWidget>(QStringLiteral("tblStandings"));
  QVERIFY(rig.Find<QCheckBox>("chkSlot", 0)->isEnabled());
  QVERIFY(rig.Find<QCheckBox>("chkSlot", 0)->isChecked());
  QVERIFY2(!rig.Find<QCheckBox>("chkSlot", 2)->isEnabled(), "the Mixed Save Game holds nothing yet");
  // Medals count a driver's own times, not the leads: Anna's silver is from track 21, where Bob is
  // first. Her leads on 22 and 23 bring no medal, since 30 s is past both bronze limits. Bob's
  // 1:02.50 on track 20 earns nothing. The nameless rows never appear, nor do tracks that only
  // they fill.
  const QList<QStringList> both = {
      {"1", "Anna", "4", "1", "1", "0", "Track 0, Track 20, Track 22, Track 23"},
      {"2", "Bob", "3", "0", "1", "0", "Track 1, Track 21, Track 65"},
  };
  QCOMPARE(Rows(table), both);
  QVERIFY2(rig.Find<QLabel>(QStringLiteral("lblTieOrder"))->text().contains(
               QStringLiteral("most first places, then most gold, silver and bronze medals, then by name")),
           "the window states its order");

  // Save Game 1 alone: Anna leads every track she has a time on.
  rig.Find<QCheckBox>("chkSlot", 1)->click();
  QCOMPARE(Rows(table),
           (QList<QStringList>{{"1", "Anna", "6", "1", "1", "0", "Track 0, Track 20, Track 21, Track 22, Track 23, Track 65"}}));
  // The driver boxes follow the checked slots too, so Bob is no longer offered.
  QCOMPARE(rig.Find<QComboBox>(QStringLiteral("cboDriverA"))->count(), 1);
  rig.Find<QCheckBox>("chkSlot", 1)->click();
  QCOMPARE(Rows(table), both);

  // Save Game 2 loaded again with something else while the window is open: the window follows
  // the main window's refresh.
  Block carl = NamelessSave();
  Put(carl, 1, 0, 0, 40, 0, "Carl");
  rig.Put(vt2::kSaveGame2, carl);
  QVERIFY(window->isVisible());
  // With Bob gone, Anna again leads six tracks and stays in row 0; Carl has only his 40 s on track
  // 1.
  QCOMPARE(RowTexts(table, 1), (QStringList{"2", "Carl", "1", "0", "0", "0", "Track 1"}));
}

// Writes the same two blocks to files, runs the command line tool on them and compares its JSON
// with the window row by row.
void TestStandingsWindow::windowAndToolGiveTheSameTable() {
  Rig rig;
  rig.Put(vt2::kSaveGame1, AnnaSave());
  rig.Put(vt2::kSaveGame2, BobSave());
  OpenStandings(rig);

  for (const auto& [name, block] : {std::pair{"anna.bin", AnnaSave()}, std::pair{"bob.bin", BobSave()}}) {
    QFile file(rig.dir.filePath(QLatin1String(name)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size()));
  }
  QProcess tool;
  tool.setWorkingDirectory(rig.dir.path());
  // The files are named in the order of the slots. That matters for track 0, where both drivers
  // have 50.00 s and the earlier one counts as first.
  tool.start(QStringLiteral(VT2_TOOL_PATH), {"standings", "anna.bin", "bob.bin", "--format", "json"});
  QVERIFY(tool.waitForFinished(60000));
  QCOMPARE(tool.exitCode(), 0);
  const QJsonArray drivers = QJsonDocument::fromJson(tool.readAllStandardOutput()).array();

  auto* table = rig.Find<QTableWidget>(QStringLiteral("tblStandings"));
  QCOMPARE(table->rowCount(), drivers.size());
  // Two empty results would agree and skip the loop, so at least one row is required.
  QVERIFY(table->rowCount() > 0);
  for (int row = 0; row < table->rowCount(); ++row) {
    const QJsonObject d = drivers[row].toObject();
    QStringList leads;
    for (const QJsonValue& t : d[QStringLiteral("leads")].toArray()) leads << QStringLiteral("Track %1").arg(t.toInt());
    // The place comes from the position in the array, so a different order of drivers fails as
    // surely as a different count.
    const QStringList fromTool = {QString::number(row + 1), d[QStringLiteral("name")].toString(),
                                  QString::number(d[QStringLiteral("first")].toInt()),
                                  QString::number(d[QStringLiteral("gold")].toInt()),
                                  QString::number(d[QStringLiteral("silver")].toInt()),
                                  QString::number(d[QStringLiteral("bronze")].toInt()), leads.join(QStringLiteral(", "))};
    QCOMPARE(RowTexts(table, row), fromTool);
  }
}

// Anna and Bob are compared as the boxes first stand, then with the two exchanged.
void TestStandingsWindow::headToHeadInBothOrders() {
  Rig rig;
  rig.Put(vt2::kSaveGame1, AnnaSave());
  rig.Put(vt2::kSaveGame2, BobSave());
  OpenStandings(rig);
  auto* a = rig.Find<QComboBox>(QStringLiteral("cboDriverA"));
  auto* b = rig.Find<QComboBox>(QStringLiteral("cboDriverB"));
  auto* table = rig.Find<QTableWidget>(QStringLiteral("tblHeadToHead"));
  auto* apart = rig.Find<QTableWidget>(QStringLiteral("tblOnlyOne"));
  auto* summary = rig.Find<QLabel>(QStringLiteral("lblSummary"));
  QCOMPARE(a->currentText(), QStringLiteral("Anna"));
  QCOMPARE(b->currentText(), QStringLiteral("Bob"));

  // Anna is ahead on 20 and 22, Bob on 21 and 65, and track 0 is level. Tracks 1 and 23 have a
  // time from one driver only, so they are left out of the sum and listed in the second table.
  QCOMPARE(summary->text(), QStringLiteral("Anna ahead on 2 tracks, Bob on 2, level on 1"));
  QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Anna"));
  // The last column is the gap without a sign: on track 20, 1:02.50 less 17.00 s is 45.50 s; on
  // track 65, 12 less 9 is 3 placings. The mark after a time is its medal, with a dash for none;
  // tracks 0, 1 and 65 show no mark at all.
  QCOMPARE(Rows(table), (QList<QStringList>{
                            {"Track 0", "00:50:00", "00:50:00", "level", "00:00:00"},
                            {"Track 20", "00:17:00  G", "01:02:50  -", "Anna", "00:45:50"},
                            {"Track 21", "00:12:07  S", "00:12:00  S", "Bob", "00:00:07"},
                            {"Track 22", "00:30:00  -", "00:31:00  -", "Anna", "00:01:00"},
                            {"Track 65", "Track:9", "Track:12", "Bob", "3 placings"},
                        }));
  QCOMPARE(Rows(apart), (QList<QStringList>{{"Track 1", "Bob", "00:45:00"}, {"Track 23", "Anna", "00:30:00  -"}}));

  // The other way round: the same tracks, the columns and the word swapped.
  a->setCurrentIndex(a->findText(QStringLiteral("Bob")));
  b->setCurrentIndex(b->findText(QStringLiteral("Anna")));
  QCOMPARE(summary->text(), QStringLiteral("Bob ahead on 2 tracks, Anna on 2, level on 1"));
  QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Bob"));
  // The times change columns, but the winner and the gap stay the same.
  QCOMPARE(RowTexts(table, 1), (QStringList{"Track 20", "01:02:50  -", "00:17:00  G", "Anna", "00:45:50"}));
  // This table names the driver in a column of its own, so the exchange leaves it untouched.
  QCOMPARE(Rows(apart), (QList<QStringList>{{"Track 1", "Bob", "00:45:00"}, {"Track 23", "Anna", "00:30:00  -"}}));
}

// The game's default driver fills the tables of both saves where the players have no time, and
// leads the standings with 25 tracks.
Block WithDefaults(Block b) {
  for (int t = 2; t <= 30; ++t)
    if (t < 20 || t > 23)
      for (int e = 0; e < 4; ++e) Put(b, t, e, 0, 5, e, "CPU");
  return b;
}

void TestStandingsWindow::headToHeadStartsWithThePlayersOfTheTwoSaves() {
  Rig rig;
  rig.Put(vt2::kSaveGame2, WithDefaults(BobSave()));
  OpenStandings(rig);
  auto* a = rig.Find<QComboBox>(QStringLiteral("cboDriverA"));
  auto* b = rig.Find<QComboBox>(QStringLiteral("cboDriverB"));
  QCOMPARE(rig.Find<QTableWidget>(QStringLiteral("tblStandings"))->item(0, frmStandings::kColDriver)->text(),
           QStringLiteral("CPU"));
  // One save: nothing tells its player from the default driver; the two with the most rows.
  QCOMPARE(a->currentText(), QStringLiteral("CPU"));
  QCOMPARE(b->currentText(), QStringLiteral("Bob"));
  // Both saves: the two players, not the default driver who leads.
  rig.Put(vt2::kSaveGame1, WithDefaults(AnnaSave()));
  rig.Find<frmStandings>(QStringLiteral("frmStandings"))->Refresh();
  QCOMPARE(a->currentText(), QStringLiteral("Anna"));
  QCOMPARE(b->currentText(), QStringLiteral("Bob"));
  QCOMPARE(rig.Find<QLabel>(QStringLiteral("lblSummary"))->text().section(QLatin1Char(' '), 0, 0), QStringLiteral("Anna"));
  // The user's choice stays through a refresh.
  b->setCurrentIndex(b->findText(QStringLiteral("CPU")));
  rig.Find<QCheckBox>(QStringLiteral("chkSlot_2"))->toggle();
  QCOMPARE(a->currentText(), QStringLiteral("Anna"));
  QCOMPARE(b->currentText(), QStringLiteral("CPU"));
}

void TestStandingsWindow::everyCellsWholeTextInItsTooltip() {
  Rig rig;
  rig.Put(vt2::kSaveGame1, WithDefaults(AnnaSave()));
  rig.Put(vt2::kSaveGame2, WithDefaults(BobSave()));
  OpenStandings(rig);
  int cells = 0;
  for (const char* name : {"tblStandings", "tblHeadToHead", "tblOnlyOne"}) {
    auto* table = rig.Find<QTableWidget>(QLatin1String(name));
    QVERIFY2(table->rowCount() > 0, name);
    for (int r = 0; r < table->rowCount(); ++r)
      for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem* item = table->item(r, c);
        QVERIFY(item != nullptr);
        QVERIFY2(item->toolTip().startsWith(item->text()),
                 qPrintable(QStringLiteral("%1 (%2, %3): \"%4\" / \"%5\"").arg(name).arg(r).arg(c).arg(item->text(), item->toolTip())));
        ++cells;
      }
  }
  QVERIFY(cells > 20);
  // CPU leads 25 tracks: the list is longer than its column, the tooltip holds it whole.
  auto* standings = rig.Find<QTableWidget>(QStringLiteral("tblStandings"));
  const QTableWidgetItem* led = standings->item(0, frmStandings::kColLeads);
  QVERIFY2(led->text().startsWith(QStringLiteral("Track 2, Track 3, ")) && led->text().count(QLatin1Char(',')) == 24,
           qPrintable(led->text()));
  QCOMPARE(led->toolTip(), led->text() + QStringLiteral("\nDouble-click to show a track on the Tracks tab"));
}

// Takes all three ways to a track: a head to head row, the menu of a driver's leads, and a direct
// call of ShowTrack.
void TestStandingsWindow::aDoubleClickShowsTheTrackOnTheMainWindow() {
  Rig rig;
  rig.Put(vt2::kSaveGame1, AnnaSave());
  rig.Put(vt2::kSaveGame2, BobSave());
  rig.window->show();
  // The frame's isVisible() below is true only if the main window itself is shown.
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  frmStandings* window = OpenStandings(rig);
  QVERIFY(QTest::qWaitForWindowExposed(window));
  auto* trackTabs = rig.Find<QTabWidget>(QStringLiteral("SSTabTrack"));
  // Starting on tab 0 makes the later change of tab proof that the double click caused it.
  QCOMPARE(trackTabs->currentIndex(), 0);

  // A track of the head to head: the scramble tab, its first part, the frame in view.
  auto* table = rig.Find<QTableWidget>(QStringLiteral("tblHeadToHead"));
  DoubleClickCell(table, RowOf(table, 0, QStringLiteral("Track 21")), 3);
  QCOMPARE(trackTabs->currentIndex(), 1);
  QCOMPARE(rig.Find<QTabWidget>(QStringLiteral("SSTabScramble"))->currentIndex(), 0);
  QVERIFY(rig.Find<QGroupBox>("frmeTrack", 21)->isVisible());
  // the slot on show holds the track
  QCOMPARE(rig.window->State().currentSlot, vt2::kSaveGame2);
  // The main window is asked for its own focus widget because it remembers that child even while
  // the standings window is the active one.
  QCOMPARE(rig.window->focusWidget(), rig.Find<QListWidget>("lstName", 21));

  // A driver who leads several tracks: the tracks to choose from.
  auto* standings = rig.Find<QTableWidget>(QStringLiteral("tblStandings"));
  QStringList offered;
  // Set before the double click, because `offered` is read straight after it and the menu has to
  // be handled by then.
  WhenMenuOpens([&offered](QMenu* menu) {
    for (QAction* action : menu->actions()) offered << action->text();
    for (QAction* action : menu->actions())
      if (action->text() == QStringLiteral("Track 65")) action->trigger();
  });
  DoubleClickCell(standings, RowOf(standings, frmStandings::kColDriver, QStringLiteral("Bob")), frmStandings::kColLeads);
  QCOMPARE(offered, (QStringList{"Track 1", "Track 21", "Track 65"}));
  // Survivor Mode
  QCOMPARE(trackTabs->currentIndex(), 5);

  // From the options slot the way leads back to a save game slot.
  rig.SlotTabs()->setCurrentIndex(vt2::kGameOptions);
  // Called directly, since only the choice of slot matters here: Save Game 2, which was on show
  // before the options, comes back.
  window->ShowTrack(12);
  QCOMPARE(rig.window->State().currentSlot, vt2::kSaveGame2);
  QCOMPARE(trackTabs->currentIndex(), 0);
  // World 4 holds track 12
  QCOMPARE(rig.Find<QTabWidget>(QStringLiteral("SSTabMainTrck"))->currentIndex(), 3);
}

// Two drivers are enough, because each sort that is checked turns their order round or would do so
// under a wrong comparison.
void TestStandingsWindow::sortsByAnyColumn() {
  Rig rig;
  Block anna = AnnaSave();
  Put(anna, 24, 0, 0, 17, 0, "Cy");  // Cy: one first place with gold (24: 17, 22, 28 s)
  rig.Put(vt2::kSaveGame1, anna);
  OpenStandings(rig);
  auto* table = rig.Find<QTableWidget>(QStringLiteral("tblStandings"));
  // Reads the names by visible row, so each call reports the order after the latest sort.
  auto names = [table] {
    QStringList list;
    for (int r = 0; r < table->rowCount(); ++r) list << table->item(r, frmStandings::kColDriver)->text();
    return list;
  };
  QCOMPARE(names(), (QStringList{"Anna", "Cy"}));
  // Cy has 1 first place and Anna 6, so ascending puts Cy on top.
  table->sortByColumn(frmStandings::kColFirst, Qt::AscendingOrder);
  QCOMPARE(names(), (QStringList{"Cy", "Anna"}));
  // Compared as text, "Track 24" would rank above "Track 0, ..." and put Cy first in descending
  // order.
  table->sortByColumn(frmStandings::kColLeads, Qt::DescendingOrder);
  // the tracks led sort by their number
  QCOMPARE(names(), (QStringList{"Anna", "Cy"}));
  table->sortByColumn(frmStandings::kColDriver, Qt::DescendingOrder);
  QCOMPARE(names(), (QStringList{"Cy", "Anna"}));
  table->sortByColumn(frmStandings::kColPlace, Qt::AscendingOrder);
  QCOMPARE(names(), (QStringList{"Anna", "Cy"}));
}

void TestStandingsWindow::helpEscapeAndScreen() {
  Rig rig;
  rig.Put(vt2::kSaveGame1, AnnaSave());
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  frmStandings* window = OpenStandings(rig);
  QVERIFY(QTest::qWaitForWindowActive(window));

  QTest::keyClick(rig.Find<QTableWidget>(QStringLiteral("tblStandings")), Qt::Key_F1);
  auto* help = rig.Find<vt2::frmHelp>(QStringLiteral("frmHelp"));
  QVERIFY(help->isVisible());
  QVERIFY(help->DocumentPath().endsWith(QStringLiteral("Vt2Mixer.htm")));
  QVERIFY2(rig.opened.isEmpty(), "no outside program opens the help");
  help->close();
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));

  // Wholly on the main window's screen, at any scaling; the counts are not cut off.
  const QRect screen = rig.window->screen()->availableGeometry();
  QVERIFY2(screen.contains(window->frameGeometry()), "the window is on the main window's screen");
  auto* table = rig.Find<QTableWidget>(QStringLiteral("tblStandings"));
  int counts = 0;
  for (int c = 0; c < frmStandings::kColLeads; ++c) {
    QVERIFY(table->columnWidth(c) >= table->horizontalHeader()->sectionSizeHint(c));
    counts += table->columnWidth(c);
  }
  QVERIFY2(counts <= table->viewport()->width(), "every count column shows whole without scrolling");
  // The two head-to-head lists show more than three rows, also at 150 % on a screen 1000 pixels high.
  for (const char* name : {"tblHeadToHead", "tblOnlyOne"}) {
    auto* list = rig.Find<QTableWidget>(QLatin1String(name));
    QVERIFY2(list->viewport()->height() >= 4 * list->verticalHeader()->defaultSectionSize(),
             qPrintable(QStringLiteral("%1: %2 pixels for rows of %3 on a screen %4 high")
                            .arg(QLatin1String(name))
                            .arg(list->viewport()->height())
                            .arg(list->verticalHeader()->defaultSectionSize())
                            .arg(screen.height())));
  }
  QVERIFY2(window->height() <= screen.height(), "the window fits the screen");

  QTest::keyClick(rig.Find<QComboBox>(QStringLiteral("cboDriverA")), Qt::Key_Escape);
  QVERIFY(!window->isVisible());
}

// Supplies main() with an application object. The .moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestStandingsWindow)
#include "test_standings_window.moc"
