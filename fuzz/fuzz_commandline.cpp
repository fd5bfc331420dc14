// Command lines of any content: splitting and reading the options must never crash, never give
// more than 256 arguments, and always leave a usable state behind.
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

  vt2::AppState state;
  const vt2::EditionOutcome outcome = vt2::ParseCommandLine(state, text);
  if (state.registryKey.isEmpty() || outcome.captionMark.isEmpty()) std::abort();
  for (const auto& colour : state.commandLine.playerColours) {
    if (colour && *colour > 16842751u) std::abort();
  }
  if (state.commandLine.selectedPlayer < 0 || state.commandLine.selectedPlayer > 3) std::abort();

  // Every argument read on its own as a number, as the options do.
  for (const QString& entry : entries) (void)vt2::NumericValue(entry);
  return 0;
}
