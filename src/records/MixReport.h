#pragma once
// Where the rows of a mix came from: the facts behind the tool's mix report and the window's word
// after a mix. Reads the record tables only.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "records/SaveGameLayout.h"

namespace vt2 {

// One row of a mixed table: the index of the first source that holds an entry with the same name
// and time (-1 when none does), and whether the base (source 0) lacked it, so that the entry
// entered the table with this mix.
struct RowOrigin {
  int source = -1;
  bool isNew = true;
  friend bool operator==(const RowOrigin&, const RowOrigin&) = default;
};
using TableOrigins = std::array<RowOrigin, kEntriesPerTrack>;

// For every table of `mixed` (index = TrackIndex), the origin of each row. `sources` are the base
// of the mix first, then the merged saves in order. The base wins a tie, since the mix keeps the
// entry already in the table; among the others the earliest does.
// Every block must hold at least the record area; throws std::out_of_range otherwise.
std::vector<TableOrigins> MixOrigins(std::span<const std::span<const std::uint8_t>> sources,
                                     std::span<const std::uint8_t> mixed);

// What a mix brought in: the rows its base lacked, and on how many tracks they are.
struct MixNews {
  int rows = 0;
  int tracks = 0;
  friend bool operator==(const MixNews&, const MixNews&) = default;
};
MixNews CountMixNews(const std::vector<TableOrigins>& origins);

// Where an entry of a mixed table is found in the two save games it was mixed from: a row of the
// same table with the same name and time in Save Game 1, in Save Game 2, in both, or in neither
// (an entry kept from an earlier mix).
enum class EntryFoundIn { SaveGame1, SaveGame2, Both, Neither };

// Entry (track, entry) of `mixed` looked up in `save1` and `save2`; an empty span stands for a save
// game that holds no data. Blocks that are not empty must hold at least the record area; throws
// std::out_of_range otherwise, and for indexes outside the tables.
EntryFoundIn FindMixedEntry(std::span<const std::uint8_t> save1, std::span<const std::uint8_t> save2,
                            std::span<const std::uint8_t> mixed, int track, int entry);

}  // namespace vt2
