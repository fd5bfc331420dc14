// One window per user: a second start hands its files to the window already running, which comes
// to the front and opens them as its own file arguments (free slots only), after whatever command
// is under way; a start with no files only brings it to the front. In-process with the server and
// the client as the program uses them, then with real program starts (a socket left by a window
// that was killed is replaced).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <memory>
#include <thread>

#include "../../app/FakeDialogPort.h"
#include "LoadedFiles.h"
#include "ModalAction.h"
#include "app/FileArguments.h"
#include "app/OpenRequest.h"
#include "records/SaveGameLayout.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/OneWindow.h"
#include "ui/windows/AboutWindow.h"

using namespace vt2;
using vt2::test::Bytes;
using vt2::test::FakeDialogPort;
using vt2::test::Pattern;
using vt2::test::Write;

namespace {

// The running window: the main window with a scripted port, and its server at a name of the test's own.
struct Running {
  Running() {
    MainWindowSetup setup;
    setup.dialogs = &port;
    setup.openUrl = [](const QUrl&) {};
    window = std::make_unique<frmVt2SaveMixer>(setup);
    name = OpenRequestServerName(kHostPlatform, QStringLiteral("tester"), dir.path(), dir.path());
    if (!server.Listen(name)) qFatal("cannot listen at %s", qPrintable(name));
    QObject::connect(&server, &OpenRequestServer::openRequested, window.get(),
                     [this](const QStringList& files) { window->OpenHandedFiles(files); });
    window->show();
  }
  // A second start's hand-over, run off this thread (the window must go on to answer it).
  HandOver Hand(const QStringList& files) {
    auto result = std::async(std::launch::async, [this, files] { return HandToRunningWindow(name, files, 5000); });
    while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) QTest::qWait(5);
    return result.get();
  }
  QTemporaryDir dir;
  FakeDialogPort port;
  std::unique_ptr<frmVt2SaveMixer> window;
  OpenRequestServer server;
  QString name;
};

}  // namespace

class TestOneWindow : public QObject {
  Q_OBJECT

 private slots:
  void filesGoToTheFreeSlotsOfTheRunningWindow();
  void aCommandUnderWayFinishesFirst();
  void anythingButARequestIsDropped();
  void nobodyListening();
  void realStartsShareOneWindow();
};

void TestOneWindow::filesGoToTheFreeSlotsOfTheRunningWindow() {
  Running running;
  QTemporaryDir files;
  const QString anna = Write(files, "anna day.bin", Bytes(Pattern(kSaveGameSize, 1)));
  const QString ben = Write(files, "ben.bin", Bytes(Pattern(kSaveGameSize, 2)));
  const QString cy = Write(files, "cy.bin", Bytes(Pattern(kSaveGameSize, 3)));
  AppState& state = running.window->State();

  running.window->showMinimized();
  QCOMPARE(running.Hand({anna}), HandOver::Handed);
  QTRY_VERIFY(state.SlotLoaded(kSaveGame1));
  QVERIFY2(!running.window->isMinimized(), "the window comes to the front");
  QCOMPARE(QByteArray(reinterpret_cast<const char*>(state.Block(kSaveGame1).data()), kSaveGameSize),
           Bytes(Pattern(kSaveGameSize, 1)));
  QVERIFY(!state.SlotLoaded(kSaveGame2));

  // The next start's file takes the free slot; the one loaded stays.
  QCOMPARE(running.Hand({ben}), HandOver::Handed);
  QTRY_VERIFY(state.SlotLoaded(kSaveGame2));
  QCOMPARE(QByteArray(reinterpret_cast<const char*>(state.Block(kSaveGame1).data()), kSaveGameSize),
           Bytes(Pattern(kSaveGameSize, 1)));
  QCOMPARE(QByteArray(reinterpret_cast<const char*>(state.Block(kSaveGame2).data()), kSaveGameSize),
           Bytes(Pattern(kSaveGameSize, 2)));

  // No slot left: said, nothing replaced.
  running.port.Clear();
  QCOMPARE(running.Hand({cy}), HandOver::Handed);
  QTRY_COMPARE(running.port.Messages().size(), 1);
  QCOMPARE(running.port.Messages()[0], FileNotOpenedMessage(DataFileKind::SaveGame, cy));
  QCOMPARE(QByteArray(reinterpret_cast<const char*>(state.Block(kSaveGame1).data()), kSaveGameSize),
           Bytes(Pattern(kSaveGameSize, 1)));

  // No files: only to the front.
  running.port.Clear();
  running.window->showMinimized();
  QCOMPARE(running.Hand({}), HandOver::Handed);
  QTRY_VERIFY(!running.window->isMinimized());
  QVERIFY(running.port.Messages().isEmpty());
}

void TestOneWindow::aCommandUnderWayFinishesFirst() {
  Running running;
  QTemporaryDir files;
  const QString anna = Write(files, "anna.bin", Bytes(Pattern(kSaveGameSize, 1)));
  AppState& state = running.window->State();
  bool answered = false;
  test::RunModal<frmAbout>([&] { running.window->ShowAbout(); },
                           [&](frmAbout* about) {
                             answered = running.Hand({anna}) == HandOver::Handed;
                             QTest::qWait(300);
                             QVERIFY2(!state.SlotLoaded(kSaveGame1), "not while the About window is open");
                             about->reject();
                           });
  QVERIFY(answered);
  QTRY_VERIFY(state.SlotLoaded(kSaveGame1));
}

void TestOneWindow::anythingButARequestIsDropped() {
  Running running;
  QSignalSpy asked(&running.server, &OpenRequestServer::openRequested);
  for (const QByteArray& bytes : {QByteArray("hello\n\n"), QByteArray("vt2-open\nrelative.bin\n\n")}) {
    auto sent = std::async(std::launch::async, [&] {
      QLocalSocket socket;
      socket.connectToServer(running.name);
      if (!socket.waitForConnected(3000)) return QByteArray("no connection");
      socket.write(bytes);
      socket.waitForBytesWritten(3000);
      socket.waitForReadyRead(1000);
      return socket.readAll();
    });
    while (sent.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) QTest::qWait(5);
    QCOMPARE(sent.get(), QByteArray());
  }
  QTest::qWait(50);
  QCOMPARE(asked.count(), 0);
  QVERIFY(!running.window->State().SlotLoaded(kSaveGame1));
}

void TestOneWindow::nobodyListening() {
  QTemporaryDir dir;
  const QString name = OpenRequestServerName(kHostPlatform, QStringLiteral("tester"), dir.path(), dir.path());
  QCOMPARE(HandToRunningWindow(name, {}, 2000), HandOver::NoWindow);
  // The first start becomes the window; the next hands over to it.
  OneWindowStart first = StartOneWindow(name, {});
  QVERIFY(!first.handed);
  QVERIFY(first.server != nullptr);
#ifndef _WIN32
  QCOMPARE(first.server->Name(), dir.filePath("vt2-save-mixer.socket"));
#endif
  QSignalSpy asked(first.server.get(), &OpenRequestServer::openRequested);
  auto second = std::async(std::launch::async, [&] { return StartOneWindow(name, {dir.filePath("x.bin")}).handed; });
  while (second.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) QTest::qWait(5);
  QVERIFY(second.get());
  QTRY_COMPARE(asked.count(), 1);
  QCOMPARE(asked[0][0].toStringList(), QStringList{dir.filePath("x.bin")});
}

void TestOneWindow::realStartsShareOneWindow() {
#ifdef _WIN32
  QSKIP("starts the program built for this system; the Windows program's starts are checked by test-windows.sh");
#else
  QTemporaryDir home;
  QDir().mkpath(home.filePath("runtime"));
  QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString socket = home.filePath("runtime/vt2-save-mixer.socket");
  const QString anna = Write(home, "anna day.bin", Bytes(Pattern(kSaveGameSize, 1)));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home.path());
  environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
  environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
  environment.insert("XDG_DATA_HOME", home.filePath(".local/share"));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("QT_LOGGING_RULES", "vt2.onewindow.info=true");
  std::vector<std::unique_ptr<QProcess>> started;
  auto start = [&](const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(home.path());
    process->start(QStringLiteral(VT2_WINDOW_PATH), arguments);
    if (!process->waitForStarted(10000)) qFatal("the program did not start");
    started.push_back(std::move(process));
    return started.back().get();
  };
  auto log = [](QProcess* process) { return QString::fromLocal8Bit(process->readAllStandardError()); };

  QProcess* first = start({});
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 20000);
  QString firstLog;
  // A second start with a file (named relative to its folder) hands it over and ends.
  QProcess* second = start({"anna day.bin"});
  QVERIFY(second->waitForFinished(20000));
  QCOMPARE(second->exitCode(), 0);
  QTRY_VERIFY_WITH_TIMEOUT((firstLog += log(first)).contains("Request taken: " + anna), 10000);
  QCOMPARE(first->state(), QProcess::Running);

  // The window is killed: its socket stays behind. The next start removes it and is the window.
  first->kill();
  QVERIFY(first->waitForFinished(10000));
  QVERIFY(QFile::exists(socket));
  QProcess* third = start({});
  QString thirdLog;
  QTRY_VERIFY_WITH_TIMEOUT((thirdLog += log(third)).contains("-> 2"), 20000);  // HandOver::LeftBehind
  QProcess* fourth = start({});
  QVERIFY(fourth->waitForFinished(20000));
  QCOMPARE(fourth->exitCode(), 0);
  QTRY_VERIFY_WITH_TIMEOUT((thirdLog += log(third)).contains("Request taken: "), 10000);
  QCOMPARE(third->state(), QProcess::Running);
  third->kill();
  third->waitForFinished(10000);
#endif
}

QTEST_MAIN(TestOneWindow)
#include "test_one_window.moc"
