// vt2-save-tool's argument parser on any argument list: the input is split at zero bytes into
// arguments (read as UTF-8). Whatever it gets, the parser gives arguments or a usage error, and
// the usage and help of the command it names can be built.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "cli/ToolArguments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QStringList arguments;
  const char* text = reinterpret_cast<const char*>(data);
  size_t start = 0;
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == 0) {
      if (i > start || i < size) arguments.append(QString::fromUtf8(text + start, static_cast<qsizetype>(i - start)));
      start = i + 1;
    }
  }
  const vt2::ToolParse parse = vt2::ParseToolArguments(arguments);
  // Either arguments or an error, never both or neither.
  if (parse.arguments.has_value() != parse.error.isEmpty()) std::abort();
  if (parse.arguments) {
    const vt2::ToolArguments& args = *parse.arguments;
    // Only the commands that read the registry, or nothing at all, do without a file.
    const bool needsFiles = args.command != vt2::ToolCommand::Help && args.command != vt2::ToolCommand::Version &&
                            args.command != vt2::ToolCommand::RegistryLoad &&
                            args.command != vt2::ToolCommand::RegistryPrefixes;
    if (!args.help && needsFiles && args.files.isEmpty()) std::abort();
    // A mix writes a file, unless it only reports what it would change.
    if (!args.help && args.command == vt2::ToolCommand::Mix && args.output.isEmpty() && !args.report) std::abort();
  }
  (void)vt2::ToolUsage(parse.command);
  (void)vt2::ToolHelp(parse.command);
  return 0;
}
