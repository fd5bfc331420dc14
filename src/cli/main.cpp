// vt2-save-tool: the batch front end of Vt2 Save Mixer. See "vt2-save-tool --help".
#include <QCoreApplication>
#include <cstdio>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "app/Version.h"

#include "cli/ToolCommands.h"

int main(int argc, char** argv) {
#ifdef _WIN32
  // The standard streams carry binary blocks as well as text: no CR LF in place of LF, no end of
  // input at Ctrl+Z, the same bytes as on every other system.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  QCoreApplication app(argc, argv);
  // The window's name: both keep their copies of registry values in the same data folder.
  QCoreApplication::setApplicationName(QString::fromUtf8(vt2::kProgramTitle.data(), qsizetype(vt2::kProgramTitle.size())));
  const int status = vt2::RunTool(QCoreApplication::arguments().mid(1), QCoreApplication::applicationDirPath(),
                                  stdout, stderr);
  std::fflush(stdout);
  std::fflush(stderr);
  return status;
}
