// The records of one table shown as the tool prints them, text and JSON, for any bytes: the input
// fills the table of the track its first byte picks (the second byte picks the demo edition).
// The text has one line per row with five fields, whatever the names hold.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "cli/RecordsOutput.h"
#include "records/SaveGameLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int track = data[0] % static_cast<int>(vt2::kTrackCount);
  const bool demo = (data[1] & 1) != 0;
  static std::vector<std::uint8_t> block(vt2::kSaveGameSize);
  const std::size_t table = vt2::kRecordAreaStart + static_cast<std::size_t>(track) * vt2::kTrackTableSize;
  for (std::size_t i = 0; i < vt2::kTrackTableSize; ++i) block[table + i] = size > 2 ? data[2 + i % (size - 2)] : 0;

  const QString text = vt2::RecordsText(block, demo, track);
  if (text.count(u'\n') != static_cast<qsizetype>(vt2::kEntriesPerTrack)) std::abort();
  if (text.count(u'\t') != 4 * static_cast<qsizetype>(vt2::kEntriesPerTrack)) std::abort();
  const QString json = vt2::RecordsJson(block, demo, track);
  if (!json.startsWith(QStringLiteral("[\n{\"track\": ")) || !json.endsWith(QStringLiteral("}\n]\n"))) std::abort();
  return 0;
}
