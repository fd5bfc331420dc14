// Writes the bash, zsh and fish completion of vt2-save-tool from the tool's own argument table,
// so that completion offers exactly the commands, options and values the tool takes.
//   make_completions OUTDIR   ->  OUTDIR/vt2-save-tool (bash), OUTDIR/_vt2-save-tool (zsh),
//                                 OUTDIR/vt2-save-tool.fish
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "cli/ToolArguments.h"

namespace {

using vt2::ToolCommandInfo;
using vt2::ToolOptionInfo;

const QString kGenerated = QStringLiteral("generated from vt2-save-tool's argument table; do not edit");

QStringList FirstWords(const QList<ToolCommandInfo>& table) {
  QStringList words;
  for (const ToolCommandInfo& command : table)
    if (!words.contains(command.words[0])) words.append(command.words[0]);
  return words;
}

// The second words of `first` ("export import" for "texts"); empty for one-word commands.
QStringList SecondWords(const QList<ToolCommandInfo>& table, const QString& first) {
  QStringList words;
  for (const ToolCommandInfo& command : table)
    if (command.words[0] == first && command.words.size() > 1) words.append(command.words[1]);
  return words;
}

QStringList OptionNames(const ToolCommandInfo& command) {
  QStringList names;
  for (const ToolOptionInfo& option : command.options) names.append(option.name);
  return names;
}

// Every option that takes a value, once, with its choices.
QList<ToolOptionInfo> ValueOptions(const QList<ToolCommandInfo>& table) {
  QList<ToolOptionInfo> options;
  QStringList seen;
  for (const ToolCommandInfo& command : table)
    for (const ToolOptionInfo& option : command.options)
      if (option.takesValue && !seen.contains(option.name)) {
        seen.append(option.name);
        options.append(option);
      }
  return options;
}

QString Bash(const QList<ToolCommandInfo>& table) {
  QString s = QStringLiteral("# bash completion for vt2-save-tool (") + kGenerated + QStringLiteral(")\n");
  s += QStringLiteral(
      "_vt2_save_tool()\n{\n"
      "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      "    local first=${COMP_WORDS[1]} command opts files=0\n"
      "    if (( COMP_CWORD == 1 )); then\n"
      "        COMPREPLY=($(compgen -W '");
  s += FirstWords(table).join(u' ') + QStringLiteral(" --help --version' -- \"$cur\"))\n        return\n    fi\n");
  s += QStringLiteral("    case $first in\n");
  for (const QString& first : FirstWords(table)) {
    const QStringList second = SecondWords(table, first);
    if (second.isEmpty()) continue;
    s += QStringLiteral("        ") + first + QStringLiteral(")\n            if (( COMP_CWORD == 2 )); then\n"
                                                "                COMPREPLY=($(compgen -W '") +
         second.join(u' ') +
         QStringLiteral("' -- \"$cur\"))\n                return\n            fi\n"
                        "            command=\"$first ${COMP_WORDS[2]}\" ;;\n");
  }
  s += QStringLiteral("        *) command=$first ;;\n    esac\n");
  s += QStringLiteral("    case $prev in\n");
  for (const ToolOptionInfo& option : ValueOptions(table)) {
    s += QStringLiteral("        ") + option.name + QStringLiteral(")\n            ");
    if (option.folder)
      s += QStringLiteral("compopt -o filenames 2>/dev/null\n            mapfile -t COMPREPLY < <(compgen -d -- \"$cur\")\n");
    else if (option.choices.isEmpty())
      s += QStringLiteral("compopt -o filenames 2>/dev/null\n            mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n");
    else
      s += QStringLiteral("COMPREPLY=($(compgen -W '") + option.choices.join(u' ') +
           QStringLiteral("' -- \"$cur\"))\n");
    s += QStringLiteral("            return ;;\n");
  }
  s += QStringLiteral("    esac\n    case $command in\n");
  for (const ToolCommandInfo& command : table) {
    s += QStringLiteral("        \"") + command.words.join(u' ') + QStringLiteral("\") opts='") +
         OptionNames(command).join(u' ') + QStringLiteral("' files=") + (command.takesFiles ? u'1' : u'0') +
         QStringLiteral(" ;;\n");
  }
  s += QStringLiteral("        *) return ;;\n    esac\n");
  s += QStringLiteral(
      "    if [[ $cur == -* ]]; then\n"
      "        COMPREPLY=($(compgen -W \"$opts\" -- \"$cur\"))\n"
      "    elif (( files )); then\n"
      "        compopt -o filenames 2>/dev/null\n"
      "        mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
      "    fi\n"
      "}\n"
      "complete -F _vt2_save_tool vt2-save-tool\n");
  return s;
}

QString Zsh(const QList<ToolCommandInfo>& table) {
  QString s = QStringLiteral("#compdef vt2-save-tool\n# zsh completion for vt2-save-tool (") + kGenerated +
              QStringLiteral(")\n");
  s += QStringLiteral(
      "local first=${words[2]} command\n"
      "local -a opts\n"
      "integer files=0\n"
      "if (( CURRENT == 2 )); then\n"
      "  compadd -- ");
  s += FirstWords(table).join(u' ') + QStringLiteral(" --help --version\n  return\nfi\ncase $first in\n");
  for (const QString& first : FirstWords(table)) {
    const QStringList second = SecondWords(table, first);
    if (second.isEmpty()) continue;
    s += QStringLiteral("  ") + first + QStringLiteral(")\n    if (( CURRENT == 3 )); then\n      compadd -- ") +
         second.join(u' ') + QStringLiteral("\n      return\n    fi\n    command=\"$first ${words[3]}\" ;;\n");
  }
  s += QStringLiteral("  *) command=$first ;;\nesac\ncase ${words[CURRENT-1]} in\n");
  for (const ToolOptionInfo& option : ValueOptions(table)) {
    s += QStringLiteral("  ") + option.name + QStringLiteral(")\n    ");
    if (option.folder)
      s += QStringLiteral("_files -/\n");
    else
      s += option.choices.isEmpty() ? QStringLiteral("_files\n")
                                    : QStringLiteral("compadd -- ") + option.choices.join(u' ') + u'\n';
    s += QStringLiteral("    return ;;\n");
  }
  s += QStringLiteral("esac\ncase $command in\n");
  for (const ToolCommandInfo& command : table) {
    s += QStringLiteral("  \"") + command.words.join(u' ') + QStringLiteral("\") opts=(") +
         OptionNames(command).join(u' ') + QStringLiteral(") files=") + (command.takesFiles ? u'1' : u'0') +
         QStringLiteral(" ;;\n");
  }
  s += QStringLiteral(
      "  *) return 1 ;;\n"
      "esac\n"
      "if [[ $PREFIX == -* ]]; then\n"
      "  compadd -- $opts\n"
      "elif (( files )); then\n"
      "  _files\n"
      "fi\n");
  return s;
}

QString Fish(const QList<ToolCommandInfo>& table) {
  QString s = QStringLiteral("# fish completion for vt2-save-tool (") + kGenerated + QStringLiteral(")\n");
  const QString c = QStringLiteral("complete -c vt2-save-tool");
  s += c + QStringLiteral(" -f\n");
  s += c + QStringLiteral(" -n __fish_use_subcommand -a '") + FirstWords(table).join(u' ') + QStringLiteral("'\n");
  s += c + QStringLiteral(" -n __fish_use_subcommand -l help -l version\n");
  for (const QString& first : FirstWords(table)) {
    const QStringList second = SecondWords(table, first);
    if (second.isEmpty()) continue;
    s += c + QStringLiteral(" -n '__fish_seen_subcommand_from ") + first +
         QStringLiteral("; and not __fish_seen_subcommand_from ") + second.join(u' ') + QStringLiteral("' -a '") +
         second.join(u' ') + QStringLiteral("'\n");
  }
  for (const ToolCommandInfo& command : table) {
    QString when = QStringLiteral("__fish_seen_subcommand_from ") + command.words[0];
    if (command.words.size() > 1) when += QStringLiteral("; and __fish_seen_subcommand_from ") + command.words[1];
    when = u'\'' + when + u'\'';
    if (command.takesFiles) s += c + QStringLiteral(" -n ") + when + QStringLiteral(" -F\n");
    for (const ToolOptionInfo& option : command.options) {
      s += c + QStringLiteral(" -n ") + when;
      s += option.name.startsWith(QStringLiteral("--")) ? QStringLiteral(" -l ") + option.name.mid(2)
                                                         : QStringLiteral(" -s ") + option.name.mid(1);
      if (option.takesValue && option.folder) {
        s += QStringLiteral(" -x -a '(__fish_complete_directories)'");
      } else if (option.takesValue) {
        s += option.choices.isEmpty() ? QStringLiteral(" -r -F")
                                      : QStringLiteral(" -x -a '") + option.choices.join(u' ') + u'\'';
      }
      s += u'\n';
    }
  }
  return s;
}

bool WriteFile(const QString& path, const QString& text) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0) return true;
  std::fprintf(stderr, "make_completions: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: make_completions OUTDIR\n");
    return 2;
  }
  const QDir out(args[1]);
  const QList<ToolCommandInfo> table = vt2::ToolArgumentTable();
  const bool written = WriteFile(out.filePath(QStringLiteral("vt2-save-tool")), Bash(table)) &&
                       WriteFile(out.filePath(QStringLiteral("_vt2-save-tool")), Zsh(table)) &&
                       WriteFile(out.filePath(QStringLiteral("vt2-save-tool.fish")), Fish(table));
  return written ? 0 : 1;
}
