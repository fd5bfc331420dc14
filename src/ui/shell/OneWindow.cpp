// One window per user: the running window's socket, and a second start handing over its files.
#include "ui/shell/OneWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include "app/AppState.h"
#include "app/CommandLine.h"
#include "app/OpenRequest.h"
#include "storage/Platform.h"
#include "ui/port/CommandGuard.h"

namespace vt2 {

Q_LOGGING_CATEGORY(lcOneWindow, "vt2.onewindow", QtWarningMsg)

namespace {

// How long a second start may take to send its request and the window to read it.
constexpr int kRequestTimeoutMs = 5000;
// How often waiting requests look whether the window is free again.
constexpr int kRetryMs = 200;

}  // namespace

OpenRequestServer::OpenRequestServer(QObject* parent) : QObject(parent), m_server(new QLocalServer(this)) {
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  connect(m_server, &QLocalServer::newConnection, this, &OpenRequestServer::Accept);
  m_retry = new QTimer(this);
  m_retry->setInterval(kRetryMs);
  connect(m_retry, &QTimer::timeout, this, &OpenRequestServer::Deliver);
}

OpenRequestServer::~OpenRequestServer() = default;

bool OpenRequestServer::Listen(const QString& name) { return !name.isEmpty() && m_server->listen(name); }

QString OpenRequestServer::Name() const { return m_server->fullServerName(); }

void OpenRequestServer::Accept() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    socket->setParent(this);
    auto received = std::make_shared<QByteArray>();
    // A start that sends nothing whole in time is dropped.
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, socket, &QLocalSocket::abort);
    deadline->start(kRequestTimeoutMs);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, received, deadline] {
      *received += socket->read(kMaxOpenRequestSize + 1 - received->size());
      const OpenRequestParse parse = ParseOpenRequest(*received);
      if (parse.state == OpenRequestState::Incomplete && received->size() <= kMaxOpenRequestSize) return;
      deadline->stop();
      if (parse.state != OpenRequestState::Complete) {
        qCInfo(lcOneWindow) << "Request dropped:" << received->size() << "bytes";
        socket->abort();
        return;
      }
      socket->write(kOpenRequestAnswer);
      socket->flush();
      socket->disconnectFromServer();
      qCInfo(lcOneWindow).noquote() << "Request taken:" << parse.files.join(QStringLiteral(", "));
      m_waiting.append(parse.files);
      Deliver();
    });
  }
}

void OpenRequestServer::Deliver() {
  // A command under way (its question open, the registry tool awaited) finishes first.
  while (!m_waiting.isEmpty()) {
    if (CommandRunning() || QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) {
      m_retry->start();
      return;
    }
    emit openRequested(m_waiting.takeFirst());
  }
  m_retry->stop();
}

HandOver HandToRunningWindow(const QString& name, const QStringList& files, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  auto left = [&] { return std::max(1, timeoutMs - static_cast<int>(clock.elapsed())); };
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(left())) {
    switch (socket.error()) {
      case QLocalSocket::ServerNotFoundError: return HandOver::NoWindow;
      case QLocalSocket::ConnectionRefusedError: return HandOver::LeftBehind;
      default: return HandOver::NoAnswer;
    }
  }
  socket.write(EncodeOpenRequest(files));
  const QByteArray answer(kOpenRequestAnswer);
  QByteArray got;
  while (got.size() < answer.size()) {
    if (socket.bytesToWrite() > 0) socket.waitForBytesWritten(left());
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(left())) break;
    got += socket.read(answer.size() - got.size());
    if (clock.elapsed() >= timeoutMs) break;
  }
  socket.abort();
  return got == answer ? HandOver::Handed : HandOver::NoAnswer;
}

OneWindowStart StartOneWindow(const QString& name, const QStringList& files) {
  OneWindowStart start;
  if (name.isEmpty()) return start;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const HandOver handOver = HandToRunningWindow(name, files, kRequestTimeoutMs);
    qCInfo(lcOneWindow) << "Hand over to" << name << "->" << static_cast<int>(handOver);
    if (handOver == HandOver::Handed) {
      start.handed = true;
      return start;
    }
    // A window that does not answer keeps its socket: this start runs alone.
    if (handOver == HandOver::NoAnswer) return start;
    // Nobody listens there: the socket a crashed window left goes, and only that one.
    if (handOver == HandOver::LeftBehind) QLocalServer::removeServer(name);
    auto server = std::make_unique<OpenRequestServer>();
    if (server->Listen(name)) {
      start.server = std::move(server);
      return start;
    }
    // Another start began listening at the same moment: hand over to it instead.
  }
  return start;
}

QString OneWindowServerName() {
  const bool windows = kHostPlatform == Platform::Windows;
  const QString user = qEnvironmentVariable(windows ? "USERNAME" : "USER");
  const QString runtime = windows ? QString() : QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return OpenRequestServerName(kHostPlatform, user, runtime, QDir::homePath());
}

QStringList FilesToHandOver(const QStringList& arguments) {
  AppState scratch;
  ParseCommandLine(scratch, arguments);
  QStringList files;
  for (const QString& file : scratch.commandLine.files) files.append(QFileInfo(file).absoluteFilePath());
  return files;
}

}  // namespace vt2
