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
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "ui/port/ToolWaitRunner.h"

using namespace vt2;

namespace {

class PaintCounter : public QWidget {
 public:
  using QWidget::QWidget;
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

#ifdef _WIN32
// Windows has no shell that sleeps here (Wine has no timeout.exe): the slow tool is this program,
// started with this argument (TestToolWait::initMain).
constexpr char kSlowToolArgument[] = "--slow-tool";
#endif

// A tool that takes 1.3 seconds and exits with 4.
ProcessCommand SlowTool() {
#ifdef _WIN32
  return {QCoreApplication::applicationFilePath(), {QString::fromLatin1(kSlowToolArgument)}};
#else
  return {QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 1.3; exit 4")}};
#endif
}

QWidget* Note() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QStringLiteral("frmToolWait") && w->isVisible()) return w;
  return nullptr;
}

}  // namespace

class TestToolWait : public QObject {
  Q_OBJECT

 public:
  // Called before the application exists. On Windows, started as the slow tool, the program is
  // that tool and runs no test.
  static void initMain() {
#ifdef _WIN32
    if (__argc == 2 && std::strcmp(__argv[1], kSlowToolArgument) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1300));
      std::exit(4);
    }
#endif
  }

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

  int paintsBefore = -1;
  int paintsDuring = -1;
  bool closedDuring = true;
  qint64 noteSeenAt = -1;  // when the note was first seen, after the tool started
  QString noteText;
  QElapsedTimer timer;
  QTimer::singleShot(100, [&] {
    paintsBefore = canvas->paints;
    canvas->update();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Space);
    window.close();
    closedDuring = !window.isVisible();
  });
  // Watches for the note while the tool runs, instead of looking once at a fixed time.
  QTimer watch;
  watch.setInterval(10);
  connect(&watch, &QTimer::timeout, [&] {
    if (noteSeenAt >= 0) return;
    if (QWidget* note = Note()) {
      noteSeenAt = timer.elapsed();
      noteText = note->findChild<QLabel*>(QStringLiteral("lblToolWait"))->text();
      canvas->update();
      QTimer::singleShot(50, [&] { paintsDuring = canvas->paints; });
    }
  });
  watch.start();

  ToolWaitRunner runner(&window);
  timer.start();
  ToolRun run = runner.Run(SlowTool());
  watch.stop();
  QVERIFY(timer.elapsed() >= 1200);
  QVERIFY(run.Ran());
  QCOMPARE(run.exitCode, 4);

  // Qt's ordinary timers may fire up to 5% early.
  QVERIFY2(noteSeenAt >= ToolWaitRunner::kNoteDelayMs * 95 / 100, qPrintable(QString::number(noteSeenAt)));
  QVERIFY2(paintsDuring > paintsBefore, "the window repaints while the tool runs");
  QVERIFY2(!closedDuring, "the window cannot be closed while the tool runs");
  QCOMPARE(noteText, QStringLiteral("Waiting for the registry tool to export the game's key..."));
  QVERIFY2(Note() == nullptr, "the note goes when the tool ends");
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
#ifdef _WIN32
  ToolRun run = runner.Run({QStringLiteral("cmd.exe"), {QStringLiteral("/c"), QStringLiteral("exit 0")}});
#else
  ToolRun run = runner.Run({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")}});
#endif
  QVERIFY(run.Ran());
  QCOMPARE(run.exitCode, 0);
  QVERIFY(Note() == nullptr);
  ToolRun missing = runner.Run({QStringLiteral("/nonexistent/tool"), {}});
  QVERIFY(!missing.started);
  QVERIFY(QApplication::overrideCursor() == nullptr);
}

QTEST_MAIN(TestToolWait)
#include "test_tool_wait.moc"
