// vt2-save-mixer: the window program.
#include <QApplication>

#include "app/CommandLine.h"
#include "app/Version.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/OneWindow.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(vt2::kProgramTitle.data(), qsizetype(vt2::kProgramTitle.size())));
  QApplication::setApplicationVersion(
      QString::fromUtf8(vt2::kVersionText.data(), qsizetype(vt2::kVersionText.size())));

  // The arguments as the system gave them (on Windows the raw text the program was started with,
  // split as Windows programs split it).
  vt2::MainWindowSetup setup;
  setup.arguments = vt2::ProcessArguments();

  // One window per user: a window already running takes this start's files and comes to the front.
  vt2::OneWindowStart one = vt2::StartOneWindow(vt2::OneWindowServerName(), vt2::FilesToHandOver(*setup.arguments));
  if (one.handed) return 0;

  vt2::frmVt2SaveMixer window(setup);
  if (one.server) {
    QObject::connect(one.server.get(), &vt2::OpenRequestServer::openRequested, &window,
                     [&window](const QStringList& files) { window.OpenHandedFiles(files); });
  }
  window.show();
  return app.exec();
}
