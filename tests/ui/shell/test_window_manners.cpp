// The main window's manners: windows the command line opens appear centred over it, the Help
// menu shows its keys, the locked Save Game 1 tab says why, the list with the focus is plainly
// marked, and Tab keeps reading order for controls a page makes later.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "TabTestRig.h"
#include "ui/shell/MainWindow.h"
#include "ui/windows/HelpWindow.h"

using vt2::frmVt2SaveMixer;
using vt2::test::FakeDialogPort;

namespace {

using Rig = vt2::test::TabRig;

// Each modal window that opens while `open` runs: its centre and its owner's, then closed.
struct Placement {
  // Also tells one window from the next while recording, so it doubles as the key against
  // duplicates.
  QString title;
  QPoint centre;
  // Centre of the top-level window that owns the modal one, read while the modal is still open. It
  // stays a null point when there is no parent.
  QPoint ownerCentre;
};
// Polls with a chain of single-shot timers, because a modal window blocks the caller in its own
// event loop and only events delivered there can reach it. The default makes one look plus 300
// more, 10 ms apart, so watching lasts about three seconds. Call it before the code that opens the
// windows.
void RecordModals(QList<Placement>& seen, int triesLeft = 300) {
  QTimer::singleShot(10, [&seen, triesLeft] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // A window still closing at the next look is not recorded twice. Only the last title is
      // compared, so two windows in a row with the same title would count as one.
      if (seen.isEmpty() || seen.constLast().title != modal->windowTitle()) {
        seen.append({modal->windowTitle(), modal->geometry().center(),
                     modal->parentWidget() ? modal->parentWidget()->window()->geometry().center() : QPoint()});
        modal->close();
      }
    }
    // The next look is armed whether or not a window was found, so windows that open one after
    // another are each caught by the same chain.
    if (triesLeft > 0) RecordModals(seen, triesLeft - 1);
  });
}

// Renders the widget afresh, with its children, and reads one pixel in the widget's own
// coordinates. Passing a list gives access to its frame; passing its viewport starts at the rows.
QColor PixelAt(QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); }

// The style may shade a filled row a little.
bool Near(const QColor& a, const QColor& b) {
  // The limit is on the sum over the channels: (208, 112, 8) against (200, 120, 0) differs by 8 +
  // 8 + 8 = 24 and still passes, while one more step in any channel fails.
  return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= 24;
}

}  // namespace

// Qt Test runs the private slots as separate tests in the order declared. Each builds its own rig,
// so window state does not carry over; the application's palette is the one thing a test here
// changes outside its rig.
class TestWindowManners : public QObject {
  Q_OBJECT

 private slots:
  void commandLineWindowsOpenCentredOverTheMainWindow();
  void helpMenuShowsItsKeysAndTheKeysActOnce();
  void lockedSaveGame1TabSaysWhyAndHowToGetItBack();
  void theListWithTheFocusIsPlainlyMarked();
  void theMarkTakesItsColoursFromTheApplicationsPaletteWithoutAStyleSheet();
  void controlsAPageMakesLaterKeepThePagesPlaceInTheTabOrder();
};

void TestWindowManners::commandLineWindowsOpenCentredOverTheMainWindow() {
  QList<Placement> seen;
  RecordModals(seen);
  Rig rig(QStringLiteral("/about /help /asciihelp"));
  // One window per switch. The count is checked straight after construction, so all three must
  // have opened and closed while the rig was being built.
  QCOMPARE(seen.size(), 3);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint windowCentre = rig.window->geometry().center();
  // The distance is |dx| + |dy|, so 25 across and 15 down just passes. Checking this first
  // matters: the windows below are measured against the main window, not against the screen.
  QVERIFY2((windowCentre - screen.center()).manhattanLength() <= 40, "the main window is placed first");
  for (const Placement& p : seen) {
    // The owner's centre was taken while the modal was open and the main window's is read now.
    // Agreement within 2 pixels shows that the main window already stood at its final place by
    // then.
    QVERIFY2((p.ownerCentre - windowCentre).manhattanLength() <= 2, qPrintable(p.title));
    QVERIFY2((p.centre - windowCentre).manhattanLength() <= 40,
             qPrintable(QStringLiteral("%1 at %2,%3, main window centre %4,%5")
                            .arg(p.title)
                            .arg(p.centre.x())
                            .arg(p.centre.y())
                            .arg(windowCentre.x())
                            .arg(windowCentre.y())));
  }
}

void TestWindowManners::helpMenuShowsItsKeysAndTheKeysActOnce() {
  Rig rig;
  auto* help = rig.Find<QAction>("mnuHlp");
  auto* about = rig.Find<QAction>("mnuAbout");
  QCOMPARE(help->text(), QStringLiteral("Help [F1]"));
  QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
  QCOMPARE(about->shortcut(), QKeySequence(Qt::Key_F2));
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
  // The key goes to a button rather than to the window, so the shortcut must work while a child
  // control has the focus.
  QTest::keyClick(rig.Find<QPushButton>("cmdLoadData"), Qt::Key_F1);
  // A second handler for the same key would show up here as a second help window.
  QCOMPARE(rig.window->findChildren<vt2::frmHelp*>().size(), 1);
  QVERIFY(rig.window->findChild<vt2::frmHelp*>()->isVisible());
  QVERIFY(rig.opened.isEmpty());
}

void TestWindowManners::lockedSaveGame1TabSaysWhyAndHowToGetItBack() {
  Rig rig;
  auto& data = rig.window->State().slotData;
  data[vt2::kSaveGame1].loaded = data[vt2::kSaveGame2].loaded = data[vt2::kMixedSaveGame].loaded = true;
  // The loaded flags were set directly in the state, so the window is told by hand to work out
  // again which tabs are locked.
  rig.window->KeepMixedDataChanged();
  auto* tabs = rig.Find<QTabWidget>("SSTabSave");
  QVERIFY(!tabs->isTabEnabled(0));
  const QString tip = tabs->tabToolTip(0);
  QVERIFY2(tip.contains(QStringLiteral("\"Keep mixed data\" is checked")), qPrintable(tip));
  QVERIFY2(tip.contains(QStringLiteral("Clear \"Keep mixed data\"")), qPrintable(tip));
  // The box starts out checked, as the tip has just said, so one click clears it; that must both
  // unlock the tab and remove the tip.
  rig.Find<QCheckBox>("chkKeepMixedData")->click();
  QVERIFY(tabs->isTabEnabled(0));
  QCOMPARE(tabs->tabToolTip(0), QString());
}

void TestWindowManners::theListWithTheFocusIsPlainlyMarked() {
  Rig rig;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
  QList<QListWidget*> lists;
  // Lists on pages not shown are left out, since a hidden widget cannot take the focus.
  for (QListWidget* list : rig.window->findChildren<QListWidget*>())
    if (list->isVisible()) lists << list;
  QVERIFY(lists.size() >= 2);
  QListWidget* focused = lists[0];
  QListWidget* other = lists[1];
  for (QListWidget* list : {focused, other}) {
    // Row 0 must exist before it can be made current. Both lists get a current row, so any
    // difference between them comes from the focus alone.
    if (list->count() == 0) list->addItem(QStringLiteral("X"));
    list->setCurrentRow(0);
  }
  focused->setFocus(Qt::TabFocusReason);
  QVERIFY(focused->hasFocus());
  const QPalette palette = rig.window->palette();  // the lists' own palettes follow the marking
  const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
  // x = 0 at half height falls on the left edge of the frame, away from the corners.
  QCOMPARE(PixelAt(focused, QPoint(0, focused->height() / 2)), highlight);
  QVERIFY(PixelAt(other, QPoint(0, other->height() / 2)) != highlight);
  QVERIFY2(Near(PixelAt(focused->viewport(), QPoint(1, 1)), highlight), "the focused list's row is highlighted");
  QVERIFY2(!Near(PixelAt(other->viewport(), QPoint(1, 1)), highlight), "no highlighted row without the focus");
  // Two pixels above the bottom edge, which shows bare background as long as the rows do not fill
  // the list.
  const QPoint belowRows(1, focused->viewport()->height() - 2);
  QVERIFY2(PixelAt(focused->viewport(), belowRows) != PixelAt(other->viewport(), belowRows),
           "the focused list's background is tinted");
  // The frame is as wide either way: nothing moves when the focus goes.
  QCOMPARE(focused->viewport()->geometry().topLeft(), other->viewport()->geometry().topLeft());
}

// The mark is each list's own palette, from the application's palette as it is now: a dark
// palette set while the window is open reaches the lists, lists a page builds later get the mark
// too, and no style sheet is involved anywhere in the window.
void TestWindowManners::theMarkTakesItsColoursFromTheApplicationsPaletteWithoutAStyleSheet() {
  const QPalette before = QApplication::palette();
  Rig rig;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
  QPalette dark = before;
  dark.setColor(QPalette::Base, QColor(20, 20, 20));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Mid, QColor(90, 90, 90));
  dark.setColor(QPalette::Highlight, QColor(200, 120, 0));
  dark.setColor(QPalette::HighlightedText, QColor(0, 0, 0));
  // Set only after the window is up, so lists that already exist have to follow a change instead
  // of just starting with these colours.
  QApplication::setPalette(dark);
  // A page shown for the first time builds its lists now, under the dark palette.
  rig.Find<QTabWidget>("SSTabTrack")->setCurrentIndex(3);
  QListWidget* focused = rig.Find<QListWidget>("lstName", 55);
  QListWidget* other = rig.Find<QListWidget>("lstTime", 14);  // built at start-up
  QListWidget* later = rig.Find<QListWidget>("lstTime", 56);
  for (QListWidget* list : {focused, other, later}) {
    if (list->count() == 0) list->addItem(QStringLiteral("X"));
    list->setCurrentRow(0);
  }
  focused->setFocus(Qt::TabFocusReason);
  QVERIFY(focused->hasFocus());

  // Four parts Base to one part Highlight, channel by channel: (80 + 200) / 5 = 56, (80 + 120) / 5
  // = 40 and 80 / 5 = 16, giving (56, 40, 16).
  const QColor tint((20 * 4 + 200) / 5, (20 * 4 + 120) / 5, (20 * 4 + 0) / 5);
  struct Look {
    QListWidget* list;
    const char* what;
    QColor frame, background, highlight, highlightedText;
  };
  // Without the focus, the frame takes Mid, while Highlight equals Base and HighlightedText equals
  // Text, so the current row looks like any other row.
  const Look looks[] = {
      {focused, "focused", QColor(200, 120, 0), tint, QColor(200, 120, 0), QColor(0, 0, 0)},
      {other, "built at start", QColor(90, 90, 90), QColor(20, 20, 20), QColor(20, 20, 20), QColor(230, 230, 230)},
      {later, "built later", QColor(90, 90, 90), QColor(20, 20, 20), QColor(20, 20, 20), QColor(230, 230, 230)},
  };
  for (const Look& look : looks) {
    const QPalette palette = look.list->palette();
    QVERIFY2(palette.color(QPalette::Active, QPalette::Base) == look.background, look.what);
    QVERIFY2(palette.color(QPalette::Active, QPalette::Highlight) == look.highlight, look.what);
    QVERIFY2(palette.color(QPalette::Active, QPalette::HighlightedText) == look.highlightedText, look.what);
    // The palette checks above show what was set; the pixels show that it is really what gets
    // painted.
    QVERIFY2(PixelAt(look.list, QPoint(0, look.list->height() / 2)) == look.frame, look.what);
    const QPoint belowRows(1, look.list->viewport()->height() - 2);
    QVERIFY2(PixelAt(look.list->viewport(), belowRows) == look.background, look.what);
  }
  QVERIFY2(Near(PixelAt(focused->viewport(), QPoint(1, 1)), QColor(200, 120, 0)), "the focused row is highlighted");
  QVERIFY2(!Near(PixelAt(later->viewport(), QPoint(1, 1)), QColor(200, 120, 0)), "no highlighted row without focus");

  // The focus moves: the looks change places.
  later->setFocus(Qt::TabFocusReason);
  QCOMPARE(PixelAt(later, QPoint(0, later->height() / 2)), QColor(200, 120, 0));
  QCOMPARE(PixelAt(focused, QPoint(0, focused->height() / 2)), QColor(90, 90, 90));

  // Puts the shared palette back for later tests and also checks the way back: the list with the
  // focus regains the old Highlight, and the one without it the plain, untinted Base.
  QApplication::setPalette(before);
  QCOMPARE(later->palette().color(QPalette::Active, QPalette::Highlight),
           before.color(QPalette::Active, QPalette::Highlight));
  QCOMPARE(focused->palette().color(QPalette::Active, QPalette::Base), before.color(QPalette::Active, QPalette::Base));

  // The search returns descendants only, so the window itself is checked separately afterwards.
  for (QWidget* widget : rig.window->findChildren<QWidget*>())
    QVERIFY2(widget->styleSheet().isEmpty(),
             qPrintable(widget->objectName()));
  QVERIFY(rig.window->styleSheet().isEmpty());
}

void TestWindowManners::controlsAPageMakesLaterKeepThePagesPlaceInTheTabOrder() {
  Rig rig;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
  auto* typeTabs = rig.Find<QTabWidget>("SSTabType");
  // Qt puts a new widget at the end of the window's focus chain, so without reordering Tab would
  // reach this button after the controls of the other pages. It also needs an explicit show,
  // because a child added to a visible parent stays hidden and Tab skips it.
  auto* late = new QPushButton(QStringLiteral("Late"), typeTabs->currentWidget());
  late->setObjectName(QStringLiteral("cmdLate"));
  late->show();
  rig.Find<QTabWidget>("SSTabSave")->tabBar()->setFocus(Qt::TabFocusReason);
  QStringList reached;
  // Stops at the Exit button, or after 60 presses if Tab never gets there, so a broken chain ends
  // in a failed check and not an endless loop.
  for (int i = 0; i < 60 && !reached.contains(QStringLiteral("cmdExit")); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached << QApplication::focusWidget()->objectName();
  }
  const qsizetype lateAt = reached.indexOf(QStringLiteral("cmdLate"));
  QVERIFY2(lateAt >= 0, qPrintable(reached.join(',')));
  // A name never reached has index -1, so a missing optSourceReg fails here too; the next check
  // does the same for cmdAbout.
  QVERIFY2(lateAt < reached.indexOf(QStringLiteral("optSourceReg")), qPrintable(reached.join(',')));
  QVERIFY2(reached.indexOf(QStringLiteral("optSourceReg")) < reached.indexOf(QStringLiteral("cmdAbout")),
           qPrintable(reached.join(',')));
  // Shift+Tab walks back the same way.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdAbout"));
}

// Supplies a main function with a QApplication, which widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWindowManners)
#include "test_window_manners.moc"
