// A long file read in the window: after half a second a progress dialog with Cancel shows over the
// window (the busy pointer on), Cancel stops the load with the slot as it was, and the dialog goes
// when the read ends.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include "app/AppState.h"
#include "app/LoadCommand.h"
#include "storage/RegText.h"
#include "ui/port/QtDialogPort.h"

using namespace vt2;

namespace {

QProgressDialog* Progress() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QStringLiteral("frmReadProgress") && w->isVisible()) return qobject_cast<QProgressDialog*>(w);
  return nullptr;
}

// The window's port on a slow disk: every piece takes 60 ms. Messages are kept, not shown.
class SlowDiskPort : public QtDialogPort {
 public:
  using QtDialogPort::QtDialogPort;
  bool ReadProgress(const QString& fileName, qint64 bytesRead, qint64 size) override {
    QThread::msleep(60);
    return QtDialogPort::ReadProgress(fileName, bytesRead, size);
  }
  MsgAnswer Show(const Message& message) override {
    messages.append(message);
    return MsgAnswer::Ok;
  }
  QList<Message> messages;
};

class NoHooks : public LoadHooks {
 public:
  void SlotTabChanged() override {}
  void CheckCarsAfterLoad() override {}
  void RunAutoMix() override {}
  void MixOnMixedSlot() override {}
};

}  // namespace

class TestReadProgress : public QObject {
  Q_OBJECT

 private slots:
  void theDialogComesAfterHalfASecondAndCancelStopsTheRead();
  void aSlowLoadIsCancelledFromTheDialog();
};

void TestReadProgress::theDialogComesAfterHalfASecondAndCancelStopsTheRead() {
  QWidget window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QtDialogPort port(&window);
  QVERIFY(port.ReadProgress(QStringLiteral("/games/big.reg"), 0, 1000));
  QVERIFY(port.ReadProgress(QStringLiteral("/games/big.reg"), 100, 1000));
  QVERIFY2(Progress() == nullptr, "no dialog for a read that has not taken half a second");
  QTest::qWait(DialogPort::kProgressDelayMs + 50);
  QVERIFY(port.ReadProgress(QStringLiteral("/games/big.reg"), 500, 1000));
  QProgressDialog* dialog = Progress();
  QVERIFY(dialog != nullptr);
  QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
  // The file named with the system's separators (\games\big.reg on Windows), as every message names it.
  QCOMPARE(dialog->findChild<QLabel*>()->text(),
           QStringLiteral("Reading ") + QDir::toNativeSeparators(QStringLiteral("/games/big.reg")) + QStringLiteral("..."));
  QCOMPARE(dialog->maximum(), 1000);
  QCOMPARE(dialog->value(), 500);
  auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cmdReadCancel"));
  QVERIFY(cancel != nullptr);
  QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
  QTest::mouseClick(cancel, Qt::LeftButton);
  QVERIFY2(!port.ReadProgress(QStringLiteral("/games/big.reg"), 600, 1000), "Cancel stops the read");
  port.EndProgress();
  QVERIFY(Progress() == nullptr);

  // The next read starts its half second anew; an input without a size shows a bar that only moves.
  QVERIFY(port.ReadProgress(QStringLiteral("-"), 0, -1));
  QVERIFY(Progress() == nullptr);
  QTest::qWait(DialogPort::kProgressDelayMs + 50);
  QVERIFY(port.ReadProgress(QStringLiteral("-"), 70000, -1));
  QVERIFY(Progress() != nullptr);
  QCOMPARE(Progress()->maximum(), 0);
  port.EndProgress();
}

void TestReadProgress::aSlowLoadIsCancelledFromTheDialog() {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("slow.reg"));
  const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys");
  std::vector<std::uint8_t> block(kSaveGameSize);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i * 7);
  {
    // 4 MB of other values, then the game's: 16 pieces, about a second on the slow disk.
    QByteArray text = "REGEDIT4\r\n\r\n[" + key.toLatin1() + "]\r\n";
    while (text.size() < 4 * 1024 * 1024) text += "\"Other\"=hex:" + QByteArray("00,").repeated(24) + "00\r\n";
    const std::string value = WriteRegText(block, key.toStdString(), "DataPSX");
    text += QByteArray::fromStdString(value.substr(value.find("\"DataPSX\"")));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text);
  }
  QWidget window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  for (bool cancel : {true, false}) {
    AppState state;
    state.startDirectory = QDir::currentPath();
    state.currentSlot = kSaveGame1;
    SlowDiskPort port(&window);
    NoHooks hooks;
    bool seen = false;
    bool busyWhileSeen = false;
    QElapsedTimer sinceStart;
    qint64 seenAfterMs = -1;
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, [&] {
      QProgressDialog* dialog = Progress();
      if (dialog == nullptr || seen) return;
      seen = true;
      seenAfterMs = sinceStart.elapsed();
      busyWhileSeen = QApplication::overrideCursor() != nullptr &&
                      QApplication::overrideCursor()->shape() == Qt::WaitCursor;
      if (cancel) QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdReadCancel")), Qt::LeftButton);
    });
    watcher.start();
    sinceStart.start();
    const bool loaded = LoadChosenFile(state, port, hooks, file, kLoadFilterAllSupported);
    watcher.stop();
    QVERIFY2(seen, "the dialog showed during the slow read");
    QVERIFY2(seenAfterMs >= DialogPort::kProgressDelayMs - 25, qPrintable(QString::number(seenAfterMs)));
    QVERIFY2(busyWhileSeen, "the busy pointer is on meanwhile");
    QVERIFY(Progress() == nullptr);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(port.messages.isEmpty());
    QCOMPARE(loaded, !cancel);
    QCOMPARE(state.SlotLoaded(kSaveGame1), !cancel);
    if (!cancel) QVERIFY(std::equal(block.begin(), block.end(), state.Block(kSaveGame1).begin()));
  }
}

QTEST_MAIN(TestReadProgress)
#include "test_read_progress.moc"
