// vt2-save-tool: the batch front end of Vt2 Save Mixer. See "vt2-save-tool --help".
#include <QCoreApplication>
#include <cstdio>

#include "app/Version.h"

#include "cli/ToolCommands.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The window's name: both keep their copies of registry values in the same data folder.
  QCoreApplication::setApplicationName(QString::fromUtf8(vt2::kProgramTitle.data(), qsizetype(vt2::kProgramTitle.size())));
  const int status = vt2::RunTool(QCoreApplication::arguments().mid(1), QCoreApplication::applicationDirPath(),
                                  stdout, stderr);
  std::fflush(stdout);
  std::fflush(stderr);
  return status;
}
