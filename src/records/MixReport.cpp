/*
 * Traces mixed rows back to their source tables by content, since a mix leaves no origin mark.
 * Both lookups go through TableHolds, which compares a row with every entry of the same track, so
 * a row that moved down is still found. CountMixNews then sums up what MixOrigins returned.
 */
#include "records/MixReport.h"

#include <algorithm>

#include "records/RawRecordEntry.h"
#include "records/RecordEntry.h"

namespace vt2 {

namespace {

bool TableHolds(std::span<const std::uint8_t> block, int track, RawRecordEntry row) {
  // An empty block holds no rows to read, so it counts as no match instead of reaching
  // RecordEntryBytes.
  if (block.empty()) return false;
  for (int e = 0; e <= kLastEntry; ++e)
    if (SameRecordEntry(track, RecordEntryBytes(block, track, e), row)) return true;
  return false;
}

}  // namespace

std::vector<TableOrigins> MixOrigins(std::span<const std::span<const std::uint8_t>> sources,
                                     std::span<const std::uint8_t> mixed) {
  std::vector<TableOrigins> origins(kTrackCount);
  for (int t = 0; t <= kLastTrack; ++t) {
    for (int e = 0; e <= kLastEntry; ++e) {
      const RawRecordEntry row = RecordEntryBytes(mixed, t, e);
      RowOrigin& origin = origins[static_cast<std::size_t>(t)][static_cast<std::size_t>(e)];
      for (std::size_t s = 0; s < sources.size(); ++s) {
        if (TableHolds(sources[s], t, row)) {
          // With no match the defaults stay: source -1, isNew true. A match in source 2 gives {2,
          // true}, one in the base {0, false}.
          origin = RowOrigin{static_cast<int>(s), s != 0};
          break;
        }
      }
    }
  }
  return origins;
}

MixNews CountMixNews(const std::vector<TableOrigins>& origins) {
  MixNews news;
  for (const TableOrigins& table : origins) {
    const auto rows = std::count_if(table.begin(), table.end(), [](const RowOrigin& row) { return row.isNew; });
    news.rows += static_cast<int>(rows);
    // Tables with 2, 0 and 1 new rows give rows 3, tracks 2.
    if (rows > 0) ++news.tracks;
  }
  return news;
}

EntryFoundIn FindMixedEntry(std::span<const std::uint8_t> save1, std::span<const std::uint8_t> save2,
                            std::span<const std::uint8_t> mixed, int track, int entry) {
  // Read first, so a bad track or entry throws even when both saves are empty.
  const RawRecordEntry row = RecordEntryBytes(mixed, track, entry);
  const bool in1 = TableHolds(save1, track, row);
  const bool in2 = TableHolds(save2, track, row);
  if (in1 && in2) return EntryFoundIn::Both;
  if (in1) return EntryFoundIn::SaveGame1;
  if (in2) return EntryFoundIn::SaveGame2;
  return EntryFoundIn::Neither;
}

}  // namespace vt2
