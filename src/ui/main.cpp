// vt2-save-mixer: the window program.
#include <QApplication>

#include "app/CommandLine.h"
#include "app/Version.h"
#include "ui/shell/MainWindow.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(vt2::kProgramTitle.data(), qsizetype(vt2::kProgramTitle.size())));
  QApplication::setApplicationVersion(
      QString::fromUtf8(vt2::kVersionText.data(), qsizetype(vt2::kVersionText.size())));

  // The arguments as the system gave them (on Windows the raw text the program was started with,
  // split as Windows programs split it).
  vt2::MainWindowSetup setup;
  setup.arguments = vt2::ProcessArguments();
  vt2::frmVt2SaveMixer window(setup);
  window.show();
  return app.exec();
}
