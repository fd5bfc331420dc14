// The status line at the bottom of the main window: what the last command did and where, shown
// without a box, cleared when the next command starts; and the window's room for it.
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>
#include <functional>

#include "PinnedFonts.h"
#include "TabTestRig.h"
#include "ui/shell/MainMenuBar.h"
#include "ui/shell/StatusLine.h"

using vt2::test::TabRig;

namespace {

// Reads what the label really shows, which can be a shortened form of the report;
// StatusLine::Text() gives the full one.
QString StatusText(const TabRig& rig) { return rig.Find<QLabel>(QStringLiteral("lblStatus"))->text(); }

}  // namespace

class TestStatusLine : public QObject {
  Q_OBJECT

 private slots:
  void lineSitsUnderTheClientAreaWhichKeepsItsRoom();
  void reportShowsOnTheLineAndReachesThePort();
  void nextCommandClearsTheLine();
  void longTextIsShortenedNotWidened();
  void fileSaveAndCancelSayWhatHappened();
  void statusTipsLeaveTheWordsAlone();
  void onlyTheNamesAreShortened();
  void lineKeepsItsHeightWhateverItShows_data();
  void lineKeepsItsHeightWhateverItShows();
};

void TestStatusLine::lineSitsUnderTheClientAreaWhichKeepsItsRoom() {
  TabRig rig;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  auto* line = rig.Find<QStatusBar>(QStringLiteral("StatusLine"));
  QCOMPARE(rig.window->statusBar(), line);
  QVERIFY(qobject_cast<vt2::MainMenuBar*>(rig.window->menuBar()) != nullptr);
  QCOMPARE(StatusText(rig), QString());
  QVERIFY2(line->height() >= line->fontMetrics().height(), "a whole line of text");
  const QRect client = rig.window->centralWidget()->geometry();
  QVERIFY2(line->geometry().top() >= client.bottom(), "below the client area, not over it");
  // The three heights must add up exactly: if the line overlapped the client area, the sum would
  // exceed the window's height, and a gap would leave it short.
  QCOMPARE(rig.window->height(), rig.window->menuBar()->height() + client.height() + line->height());
}

void TestStatusLine::reportShowsOnTheLineAndReachesThePort() {
  TabRig rig;
  rig.window->Dialogs().ReportDone(QStringLiteral("Saved to /home/anna/mix.bin"));
  QCOMPARE(StatusText(rig), QStringLiteral("Saved to /home/anna/mix.bin"));
  QCOMPARE(rig.port.reports, QStringList{QStringLiteral("Saved to /home/anna/mix.bin")});
  QVERIFY2(rig.port.events.empty(), "a report is no dialog");
}

void TestStatusLine::nextCommandClearsTheLine() {
  TabRig rig;
  rig.window->Dialogs().ReportDone(QStringLiteral("Saved to /home/anna/mix.bin"));
  rig.Find<QRadioButton>(QStringLiteral("optSourceFile"))->click();
  // The click on the option is a command too and may have cleared the line. Reporting again puts
  // text there, so the empty line at the end can only come from Load.
  rig.window->Dialogs().ReportDone(QStringLiteral("Saved to /home/anna/mix.bin"));
  // The answer must be queued before the click, because the dialog is asked for while click()
  // runs.
  rig.port.QueueCancelFile();
  rig.Find<QPushButton>(QStringLiteral("cmdLoadData"))->click();  // Load, cancelled in its dialog
  QCOMPARE(rig.port.FileRequests().size(), 1);
  QCOMPARE(StatusText(rig), QString());
}

void TestStatusLine::longTextIsShortenedNotWidened() {
  TabRig rig;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  const QSize before = rig.window->size();
  // 11 + 300 + 8 = 319 characters, nearly all of them one folder name without a space.
  const QString path = QStringLiteral("/home/anna/") + QString(300, QLatin1Char('x')) + QStringLiteral("/mix.bin");
  rig.window->Dialogs().ReportDone(QStringLiteral("Saved to ") + path);
  QCOMPARE(rig.window->size(), before);
  auto* line = rig.Find<vt2::StatusLine>(QStringLiteral("StatusLine"));
  QCOMPARE(line->Text(), QStringLiteral("Saved to ") + path);
  const QString shown = StatusText(rig);
  // The cut has to fall in the middle: the start says what happened and the end names the file, so
  // both must survive.
  QVERIFY2(shown.startsWith(QStringLiteral("Saved to /home")) && shown.endsWith(QStringLiteral("/mix.bin")), qPrintable(shown));
  QVERIFY(rig.Find<QLabel>(QStringLiteral("lblStatus"))->fontMetrics().horizontalAdvance(shown) <= line->width());
}

void TestStatusLine::fileSaveAndCancelSayWhatHappened() {
  TabRig rig;
  rig.Put(vt2::kSaveGame1, vt2::test::PlainSaveGame());
  QVERIFY(!rig.SaveAndRead().empty());
  QCOMPARE(StatusText(rig), QStringLiteral("Saved to ") + QDir::toNativeSeparators(rig.dir.filePath("saved1.bin")));
  // A cancelled save reports its own text, which replaces the path of the save before it; a
  // cancelled Load leaves the line empty.
  rig.port.QueueCancelFile();
  rig.Find<QPushButton>(QStringLiteral("cmdSaveData"))->click();
  QCOMPARE(StatusText(rig), QStringLiteral("Nothing saved"));
}

void TestStatusLine::statusTipsLeaveTheWordsAlone() {
  TabRig rig;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  rig.window->Dialogs().ReportDone(QStringLiteral("Saved to /home/anna/mix.bin"));
  auto* label = rig.Find<QLabel>(QStringLiteral("lblStatus"));
  // A menu entry hovered sends its status tip to the window through the menu bar, and an empty
  // one when the pointer moves on; a control's tip goes up to the window from the control.
  QAction tipped(QStringLiteral("Tipped"));
  tipped.setStatusTip(QStringLiteral("Loads the data"));
  QVERIFY(tipped.showStatusText(rig.window->menuBar()));
  QCOMPARE(rig.window->statusBar()->currentMessage(), QString());
  QVERIFY2(label->isVisible(), "the words stay in view");
  QStatusTipEvent empty{QString()};
  QCoreApplication::sendEvent(rig.Find<QPushButton>(QStringLiteral("cmdLoadData")), &empty);
  QStatusTipEvent other{QStringLiteral("Saves the data")};
  QCoreApplication::sendEvent(rig.Find<QPushButton>(QStringLiteral("cmdSaveData")), &other);
  QCOMPARE(rig.window->statusBar()->currentMessage(), QString());
  QVERIFY(label->isVisible());
  QCOMPARE(StatusText(rig), QStringLiteral("Saved to /home/anna/mix.bin"));
}

void TestStatusLine::onlyTheNamesAreShortened() {
  TabRig rig;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  auto* label = rig.Find<QLabel>(QStringLiteral("lblStatus"));
  const QString prefix = QStringLiteral("~/Games/") + QString(120, QLatin1Char('p')) + QStringLiteral("/pfx");
  const QString text = QStringLiteral("Mixed Save Game saved to the registry (HKEY_LOCAL_MACHINE\\Software\\Orvex\\"
                                      "Veltrane\\BootSys, Wine prefix ") +
                       prefix + QStringLiteral(")");
  rig.window->Dialogs().ReportDone(text);
  const QString shown = StatusText(rig);
  QVERIFY2(shown != text, "too long for the line");
  QVERIFY2(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width(), qPrintable(shown));
  // The words that say what was done are whole; the names keep their ends.
  QVERIFY2(shown.startsWith(QStringLiteral("Mixed Save Game saved to the registry (HKEY")), qPrintable(shown));
  QVERIFY2(shown.contains(QStringLiteral("Sys, Wine prefix ~/")), qPrintable(shown));
  QVERIFY2(shown.endsWith(QStringLiteral("/pfx)")), qPrintable(shown));
  QCOMPARE(label->toolTip(), text);

  // Too long even with the names at their shortest: the end gives way, marked, never the middle.
  const QString longer = text + QStringLiteral(" (copy of the earlier value: ~/.local/share/Vt2 Save Mixer/backups/"
                                               "retail-DataPSX-20261216-190502Z.reg)") +
                         QString(40, QLatin1Char('!'));
  // The text with every name at its shortest (a few characters at each end).
  const QString shortest = QStringLiteral("Mixed Save Game saved to the registry (HKEY\u2026tSys, Wine prefix ~/Ga\u2026/pfx) "
                                          "(copy of the earlier value: ~/.l\u2026.reg)") +
                           QString(40, QLatin1Char('!'));
  QVERIFY2(label->fontMetrics().horizontalAdvance(shortest) > label->contentsRect().width(),
           "the text is meant to be too long for the line even at its shortest");
  rig.window->Dialogs().ReportDone(longer);
  const QString cut = StatusText(rig);
  // However wide the line: what shows is the start of that shortest text, whole up to where its end
  // gave way, and the "…" there.
  QVERIFY2(cut.endsWith(QStringLiteral("\u2026")), qPrintable(cut));
  QVERIFY2(shortest.startsWith(cut.chopped(1)), qPrintable(cut));
  QVERIFY2(cut.startsWith(QStringLiteral("Mixed Save Game saved to the registry (HKEY")), qPrintable(cut));
  QVERIFY2(label->fontMetrics().horizontalAdvance(cut) <= label->contentsRect().width(), qPrintable(cut));
  QCOMPARE(label->toolTip(), longer);
}

void TestStatusLine::lineKeepsItsHeightWhateverItShows_data() {
  QTest::addColumn<qreal>("points");
  // 10 pt is 13.33 pixels, whose line the layout rounds up and the font's height to nearest.
  for (const qreal points : {9.0, 10.0, 11.0}) QTest::newRow(QByteArray::number(points) + " pt") << points;
}

void TestStatusLine::lineKeepsItsHeightWhateverItShows() {
  QFETCH(qreal, points);
  vt2::test::ScopedFontSize fontSize(points);
  // A window of its own: the main window shows a place at once where the registry road runs Wine,
  // and none on Windows until there is one.
  QMainWindow window;
  auto* line = new vt2::StatusLine(&window);
  window.setStatusBar(line);
  window.setCentralWidget(new QWidget);
  window.resize(800, 400);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The heights of the window and the line, once their layouts have run.
  const auto settled = [&window, line] {
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
    return QSize(window.height(), line->height());
  };
  const QSize empty = settled();
  QVERIFY2(line->findChild<QLabel*>(QStringLiteral("lblStatus"))->height() >= line->fontMetrics().height(),
           "a whole line of text");
  const QString shortened = QStringLiteral("Saved to /home/anna/") + QString(300, QLatin1Char('x')) + QStringLiteral("/mix.bin");
  const QList<std::function<void()>> shows{
      [&] { line->ShowText(QStringLiteral("Saved to /home/anna/mix.bin")); },
      [&] { line->ShowPlace(QStringLiteral("Wine prefix: /home/anna/.wine")); },  // the place's first
      [&] { line->ShowText(shortened); },
      [&] { line->ShowPlace(QString(400, QLatin1Char('W'))); },
      [&] { line->Clear(); },
  };
  for (qsizetype i = 0; i < shows.size(); ++i) {
    shows[i]();
    const QSize now = settled();
    QVERIFY2(now == empty, qPrintable(QStringLiteral("show %1: the window %2 and the line %3 high, were %4 and %5")
                                          .arg(i).arg(now.width()).arg(now.height()).arg(empty.width()).arg(empty.height())));
  }

  // The font the desktop sets after start is followed: a taller line, which then keeps its height.
  vt2::test::ScopedFontSize larger(2 * points);
  const QSize large = settled();
  QVERIFY2(large.height() > empty.height(), qPrintable(QString::number(large.height())));
  for (auto* label : line->findChildren<QLabel*>())
    QVERIFY2(label->height() >= label->fontMetrics().height(), qPrintable(label->objectName() + ": a whole line of text"));
  line->ShowText(shortened);
  line->ShowPlace(QStringLiteral("Wine prefix: /home/anna/.wine"));
  QCOMPARE(settled(), large);
}

QTEST_MAIN(TestStatusLine)
#include "test_status_line.moc"
