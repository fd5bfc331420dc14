// Writes the manual page of vt2-save-tool (troff, section 1) from the tool's own help texts, so
// that the two never disagree.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "app/Version.h"
#include "cli/ToolArguments.h"

namespace {

// Text as troff shows it literally: backslashes doubled, a leading dot or quote escaped.
QString Troff(const QString& text) {
  QString out;
  for (const QString& line : text.split(u'\n')) {
    QString escaped = line;
    escaped.replace(u'\\', QStringLiteral("\\e"));
    escaped.replace(u'-', QStringLiteral("\\-"));
    if (escaped.startsWith(u'.') || escaped.startsWith(u'\'')) escaped.prepend(QStringLiteral("\\&"));
    out += escaped + u'\n';
  }
  return out;
}

// A help text as a block kept as written (the texts are laid out in columns).
QString Block(QString text) {
  while (text.endsWith(u'\n')) text.chop(1);
  return QStringLiteral(".nf\n") + Troff(text) + QStringLiteral(".fi\n");
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: make_manpage OUTFILE\n");
    return 2;
  }
  using vt2::ToolCommand;
  const QString version = QString::fromLatin1(vt2::kVersionText.data(), static_cast<qsizetype>(vt2::kVersionText.size()));
  QString page = QStringLiteral(".TH VT2-SAVE-TOOL 1 \"\" \"Vt2 Save Mixer %1\" \"User Commands\"\n").arg(version);
  page += QStringLiteral(".SH NAME\nvt2\\-save\\-tool \\- batch work on Veltrane save games and options\n");
  page += QStringLiteral(".SH SYNOPSIS\n") + Block(vt2::ToolUsage(ToolCommand::None));
  page += QStringLiteral(".SH DESCRIPTION\n");
  page += Troff(QStringLiteral(
      "vt2-save-tool is the command-line companion of the Vt2 Save Mixer window. It reads, mixes, "
      "converts and writes the save games and options of the racing game Veltrane with the same code "
      "and the same messages as the window, and exchanges them with the game's registry key through "
      "the registry tool (Wine's reg under WINEPREFIX on Linux)."));
  page += QStringLiteral(".SH COMMANDS\n");
  QString previousUsage;
  for (ToolCommand command : vt2::ToolCommandsInOrder()) {
    QString help = vt2::ToolHelp(command);
    // Each command's help ends in the common notes; they get a section of their own.
    const QString notes = vt2::ToolCommonNotes();
    if (help.endsWith(notes)) help.chop(notes.size());
    if (help == previousUsage) continue;  // "texts" and "registry" show both forms in one help
    previousUsage = help;
    page += QStringLiteral(".PP\n") + Block(help);
  }
  page += QStringLiteral(".SH FILES AND EXIT STATUS\n") + Block(vt2::ToolCommonNotes());
  page += QStringLiteral(".SH SEE ALSO\nvt2\\-save\\-mixer, the window, whose help document (F1) describes the game's data.\n");
  QFile file(args[1]);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(page.toUtf8()) < 0) {
    std::fprintf(stderr, "make_manpage: cannot write %s\n", qPrintable(args[1]));
    return 1;
  }
  return 0;
}
