#pragma once
// One window per user: a second start of the program hands the files named on its command line to
// the window already running and ends; the running window comes to the front and opens them as
// its own file arguments (with no files it only comes to the front). The two meet at a local
// socket (QLocalServer) whose name app/OpenRequest.h chooses; the request and its answer are
// app/OpenRequest.h's too.
//
// A start first tries to hand over. Nobody listening: it becomes the window and listens, only
// this user may connect. A socket left by a window that crashed (a connection refused) is
// removed, and only then. A window that takes the connection but never answers: the start opens
// a window of its own with its files, so that nothing named is lost.
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;
class QTimer;

namespace vt2 {

// "vt2.onewindow" (off by default): what a start did, and each request taken.
Q_DECLARE_LOGGING_CATEGORY(lcOneWindow)

// The running window's end: listens at a name and tells of each whole request, when the window
// is free for it (no command running and no modal window open; until then requests wait, in order).
class OpenRequestServer : public QObject {
  Q_OBJECT

 public:
  explicit OpenRequestServer(QObject* parent = nullptr);
  ~OpenRequestServer() override;

  // Listens at `name`, for this user only. False when the name is taken or cannot be used.
  bool Listen(const QString& name);
  QString Name() const;

 signals:
  // A second start's files (full paths; empty: only come to the front).
  void openRequested(const QStringList& files);

 private:
  void Accept();
  void Deliver();

  QLocalServer* m_server = nullptr;
  QList<QStringList> m_waiting;
  QTimer* m_retry = nullptr;
};

// What handing the files to a running window came to.
enum class HandOver {
  Handed,       // the running window took them
  NoWindow,     // nobody listens at the name (no socket there)
  LeftBehind,   // a socket is there but nobody listens: left by a window that ended unexpectedly
  NoAnswer,     // a window took the connection but did not answer in time
};
HandOver HandToRunningWindow(const QString& name, const QStringList& files, int timeoutMs = 5000);

// A start's way: hand the files over (`handed`), or be the window with `server` listening (null
// when it could not listen: the window runs alone).
struct OneWindowStart {
  bool handed = false;
  std::unique_ptr<OpenRequestServer> server;
};
OneWindowStart StartOneWindow(const QString& name, const QStringList& files);

// The socket's name for this user and home on this system (empty: none, every start is a window).
QString OneWindowServerName();

// The files among the program's arguments (as the window's command line takes them), with full paths.
QStringList FilesToHandOver(const QStringList& arguments);

}  // namespace vt2
