// Waiting for the registry tool: the window keeps painting, drops the user's input (it does not
// deliver it later), refuses to close, and after about half a second shows a note that says what
// it waits for; when the tool ends everything is as before.
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "ui/ToolWaitRunner.h"

using namespace vt2;

namespace {

// Counts its paint events instead of drawing, so two readings of `paints` taken at different times
// tell whether the event loop delivered a repaint between them.
class PaintCounter : public QWidget {
 public:
  using QWidget::QWidget;
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// Searches all top-level widgets by object name, since the runner hands out no pointer to its
// note. A note that exists but is hidden counts as none, so nullptr means that nothing is on view.
QWidget* Note() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QStringLiteral("frmToolWait") && w->isVisible()) return w;
  return nullptr;
}

}  // namespace

class TestToolWait : public QObject {
  Q_OBJECT

 private slots:
  void windowStaysPaintedWithItsInputBlockedAndANote();
  void quickToolShowsNoNote();
};

void TestToolWait::windowStaysPaintedWithItsInputBlockedAndANote() {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* button = new QPushButton(QStringLiteral("&Load"), &window);
  auto* canvas = new PaintCounter(&window);
  canvas->setMinimumSize(50, 50);
  layout->addWidget(button);
  layout->addWidget(canvas);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  int clicks = 0;
  connect(button, &QPushButton::clicked, [&] { ++clicks; });

  // The start values are the ones that fail the checks below: if a timer never fired, noteEarly
  // and closedDuring would stay true and paintsDuring would be no greater than paintsBefore.
  bool noteEarly = true;
  int paintsBefore = -1;
  int paintsDuring = -1;
  bool closedDuring = true;
  QString noteText;
  // Run() does not return until the tool ends, so both timers are set before it and fire while it
  // waits: one at 100 ms, well before the note is due, the other at 900 ms, after the note is due
  // but before the 1.3 s tool ends.
  QTimer::singleShot(100, [&] {
    noteEarly = Note() != nullptr;
    paintsBefore = canvas->paints;
    // update() only asks for a paint, which comes once this function has returned to the event
    // loop. The count is therefore read first and compared with the one taken at 900 ms.
    canvas->update();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Space);
    window.close();
    closedDuring = !window.isVisible();
  });
  QTimer::singleShot(900, [&] {
    paintsDuring = canvas->paints;
    // The text is copied out here because the note is expected to be gone by the time Run()
    // returns and the checks begin.
    if (QWidget* note = Note()) noteText = note->findChild<QLabel*>(QStringLiteral("lblToolWait"))->text();
  });

  ToolWaitRunner runner(&window);
  QElapsedTimer timer;
  timer.start();
  ToolRun run = runner.Run({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 1.3; exit 4")}});
  // The tool sleeps for 1.3 s; 1.2 s leaves some room for timer accuracy and still proves that
  // Run() waited for the end.
  QVERIFY(timer.elapsed() >= 1200);
  QVERIFY(run.Ran());
  QCOMPARE(run.exitCode, 4);

  QVERIFY2(!noteEarly, "no note in the first half second");
  QVERIFY2(paintsDuring > paintsBefore, "the window repaints while the tool runs");
  QVERIFY2(!closedDuring, "the window cannot be closed while the tool runs");
  QCOMPARE(noteText, QStringLiteral("Waiting for the registry tool to export the game's key..."));
  QVERIFY2(Note() == nullptr, "the note goes when the tool ends");
  // Gives any click or key press still waiting in the queue its chance to arrive; without this the
  // count could be 0 merely because nothing had been delivered yet.
  QApplication::processEvents();
  QCOMPARE(clicks, 0);  // dropped, not delivered late
  QVERIFY(QApplication::overrideCursor() == nullptr);

  // Input works again afterwards.
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(clicks, 1);
}

void TestToolWait::quickToolShowsNoNote() {
  QWidget window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  ToolWaitRunner runner(&window);
  ToolRun run = runner.Run({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")}});
  QVERIFY(run.Ran());
  QCOMPARE(run.exitCode, 0);
  QVERIFY(Note() == nullptr);
  // The same runner is used a second time, now with a program that cannot be started. This path
  // too must give back the normal cursor.
  ToolRun missing = runner.Run({QStringLiteral("/nonexistent/tool"), {}});
  QVERIFY(!missing.started);
  QVERIFY(QApplication::overrideCursor() == nullptr);
}

QTEST_MAIN(TestToolWait)
#include "test_tool_wait.moc"
