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

  // The command line as one text (on Windows the raw text the program was started with).
  vt2::MainWindowSetup setup;
  setup.commandLine = vt2::ProcessCommandLineText();
  vt2::frmVt2SaveMixer window(setup);
  window.show();
  return app.exec();
}
