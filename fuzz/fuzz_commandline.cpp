// Command lines of any content: splitting and reading the options must never crash, never give
// more than 256 arguments, and always leave a usable state behind; arguments that are no option
// and name files are kept as full paths.
#include <QFileInfo>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/AppState.h"
#include "app/CommandLine.h"
#include "app/Edition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  const QStringList entries = vt2::SplitCommandLine(text);
  if (entries.isEmpty() || entries.size() > vt2::kMaxCommandLineEntries) std::abort();

  // Arguments ending in ".bin" stand for existing files, so that the files' road is taken without
  // looking at the disk (a name with a zero character names no file on any system).
  vt2::AppState state;
  const auto namesFile = [](const QString& argument) {
    return argument.endsWith(QStringLiteral(".bin")) && !argument.contains(QChar(0));
  };
  const vt2::EditionOutcome outcome = vt2::ParseCommandLine(state, text, namesFile);
  if (state.registryKey.isEmpty() || outcome.captionMark.isEmpty()) std::abort();
  for (const auto& colour : state.commandLine.playerColours) {
    if (colour && *colour > 16842751u) std::abort();
  }
  if (state.commandLine.selectedPlayer < 0 || state.commandLine.selectedPlayer > 3) std::abort();
  // Every file is an argument of its own that no option took, made a full path.
  const QStringList& files = state.commandLine.files;
  if (files.size() > entries.size()) std::abort();
  qsizetype named = 0;
  for (const QString& entry : entries) named += namesFile(entry) ? 1 : 0;
  if (files.size() > named) std::abort();
  for (const QString& file : files) {
    if (!QFileInfo(file).isAbsolute()) std::abort();
  }

  // Every argument read on its own as a number, as the options do.
  for (const QString& entry : entries) (void)vt2::NumericValue(entry);
  return 0;
}
