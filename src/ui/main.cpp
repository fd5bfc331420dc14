// vt2-save-mixer: the window program.
#include <QApplication>
#include <QStringList>

#include "app/Version.h"
#include "ui/MainWindow.h"

namespace {

// The arguments as one text, quoted where they hold blanks, so the command line is read the
// same way whatever split it on the way in.
QString ArgumentsText(const QStringList& arguments) {
  QStringList parts;
  for (const QString& argument : arguments) {
    parts << ((argument.contains(QLatin1Char(' ')) || argument.contains(QLatin1Char('\t')) || argument.isEmpty())
                  ? QLatin1Char('"') + argument + QLatin1Char('"')
                  : argument);
  }
  return parts.join(QLatin1Char(' '));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(vt2::kProgramTitle.data(), qsizetype(vt2::kProgramTitle.size())));
  QApplication::setApplicationVersion(
      QString::fromUtf8(vt2::kVersionText.data(), qsizetype(vt2::kVersionText.size())));

  QStringList arguments = QApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();

  vt2::MainWindowSetup setup;
  setup.commandLine = ArgumentsText(arguments);
  vt2::frmVt2SaveMixer window(setup);
  window.show();
  return app.exec();
}
