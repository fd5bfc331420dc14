// vt2-save-tool: the batch front end of Vt2 Save Mixer. See "vt2-save-tool --help".
#include <QCoreApplication>
#include <cstdio>

#include "cli/ToolCommands.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int status = vt2::RunTool(QCoreApplication::arguments().mid(1), QCoreApplication::applicationDirPath(),
                                  stdout, stderr);
  std::fflush(stdout);
  std::fflush(stderr);
  return status;
}
