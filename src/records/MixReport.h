#pragma once
// Where the rows of a mix came from, and who leads which track: the facts behind the tool's mix
// report and standings table. Both read the record tables only.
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

// One driver of the standings: the name is the game's bytes.
struct DriverStanding {
  std::string name;
  int first = 0;             // tables whose first row is the driver's
  int gold = 0;              // medal tracks on which the driver's best time earns gold
  int silver = 0;
  int bronze = 0;
  std::vector<int> leads;    // the TrackIndex of each table counted in `first`, ascending
  friend bool operator==(const DriverStanding&, const DriverStanding&) = default;
};

// The standings of one save game's record tables: every name found in a row (empty names are
// no driver), best first: most first places, then gold, silver, bronze medals, then by name. The
// uninterpreted tables ("???") count for nothing.
std::vector<DriverStanding> Standings(std::span<const std::uint8_t> block, bool demoEdition);

}  // namespace vt2
