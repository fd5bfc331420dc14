#pragma once
// vt2-save-tool's command line: the argument table, the parser, and the usage and help texts.
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

#include "app/BatchCommands.h"
#include "app/Edition.h"

namespace vt2 {

inline constexpr std::string_view kToolName = "vt2-save-tool";
// A file argument that stands for standard input (an input) or standard output (-o, --backup).
inline const QString kStandardStream = QStringLiteral("-");

enum class ToolCommand {
  None,  // no command: the general usage
  Help,  // "--help" without a command
  Version,
  Records,
  Mix,
  Convert,
  TextsExport,
  TextsImport,
  RegistryLoad,
  RegistrySave,
  RegistryRestore,
  RegistryPrefixes,
  Cars,
  Standings,
};

// The form of what a command prints: records, the mix report, standings.
enum class OutputFormat { Text, Json };

struct ToolArguments {
  ToolCommand command = ToolCommand::None;
  bool help = false;            // "--help" after the command: show its help, do nothing else
  QStringList files;            // the positional file names, in order
  QString output;               // -o / --output
  QString base;                 // mix --base
  QString backup;               // registry save --backup
  QString prefix;               // registry --prefix: the Wine prefix, in place of WINEPREFIX
  bool noBackup = false;        // registry save --no-backup: no automatic copy of the value overwritten
  QString edition = kEditionRetail;
  OutputFormat format = OutputFormat::Text;
  bool optionsBlock = false;    // --options: the options block instead of a save game
  bool yes = false;             // --yes: answer the window's questions with OK
  bool fix = false;             // cars --fix
  bool report = false;          // mix --report
  ReaderChoice reader = ReaderChoice::ByName;
  bool operator==(const ToolArguments&) const = default;
};

struct ToolParse {
  std::optional<ToolArguments> arguments;  // empty on a usage error
  ToolCommand command = ToolCommand::None; // the command the error belongs to, as far as known
  QString error;                           // what is wrong, one line
};

// Reads the tool's arguments (without the program's name). Options may come anywhere after the
// command words; "--name=value" and "--name value" both work; "--" ends the options.
ToolParse ParseToolArguments(const QStringList& arguments);

// The short usage of a command (one line per form; for None every command's), without a line
// break at the end.
QString ToolUsage(ToolCommand command);
// The help of a command (for None or Help: the tool's overview), ending in a line break.
QString ToolHelp(ToolCommand command);
// The notes every command's help ends with: how files are read and written, exit status.
QString ToolCommonNotes();

// Every command that has a help of its own, in the order of the general usage.
QList<ToolCommand> ToolCommandsInOrder();

// The argument table as shell completion needs it: each command's words, its options (each with
// the values it takes: a fixed list, a folder, or a file name) and whether it takes file names.
struct ToolOptionInfo {
  QString name;             // "--edition", "-o"
  bool takesValue = false;
  QStringList choices;      // the values a value must be one of; empty: a file or folder name
  bool folder = false;      // the value names a folder ("--prefix")
};
struct ToolCommandInfo {
  QStringList words;        // {"records"}, {"texts", "export"}
  QList<ToolOptionInfo> options;
  bool takesFiles = false;
};
QList<ToolCommandInfo> ToolArgumentTable();

// "Vt2 Save Mixer v0.0.291".
QString ToolVersionText();

}  // namespace vt2
