#pragma once
// Who is better on which track: the standings of all drivers of a save game's record tables, and
// two drivers compared track by track. The window's standings and the tool's "standings" both
// read these, so that both always give the same answer for the same saves.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "records/RecordEntry.h"

namespace vt2 {

// The record tables of several saves together, as one mix of them: a copy of the first save with
// the tables of every further one merged in, in order (as the tool's "standings" and "mix" of
// several files do). No save at all gives an empty block. Every block must hold at least the record
// area; throws std::out_of_range otherwise.
std::vector<std::uint8_t> CombinedRecords(std::span<const std::span<const std::uint8_t>> saves);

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

// The order of the standings: most first places, then most gold, silver and bronze medals, then
// by name (byte order). True when `a` comes before `b`.
bool StandsBefore(const DriverStanding& a, const DriverStanding& b);

// The standings of one save game's record tables: every name found in a row (empty names are
// no driver), in StandsBefore order. A driver's best row on a track is the first of the table
// that holds the name. The uninterpreted tables ("???", 62 to 64) count for nothing; the tracks
// without medals count for first places only.
std::vector<DriverStanding> Standings(std::span<const std::uint8_t> block, bool demoEdition);

// The names Standings() would list, in its order.
std::vector<std::string> DriverNames(std::span<const std::uint8_t> block, bool demoEdition);

// The driver with the most rows in the counted tables of a save game (ties: the earlier in byte
// order): the save's own player, as far as its tables tell. Empty when no row holds a name.
std::string MostEntriesDriver(std::span<const std::uint8_t> block);

// The names of a save's drivers by their number of rows, most first (ties: byte order).
std::vector<std::string> DriversByEntries(std::span<const std::uint8_t> block);

// The player of the save game `own`, told apart from `other` (the friend's save, or the value a
// save overwrites): the driver with the most rows more in `own` than in `other` (ties: more rows
// in `own`, then byte order), so that the game's default drivers, who fill the tables of every
// save, are passed over. When no driver has more rows in `own`, MostEntriesDriver(own). An empty
// `other`: no other save (the most rows).
std::string SavePlayer(std::span<const std::uint8_t> own, std::span<const std::uint8_t> other);

// Which of two drivers is ahead on a track.
enum class Ahead { A, B, Level };

// One track of a head to head: each driver's best entry there (none when the driver has no row on
// the track).
struct HeadToHeadTrack {
  int track = 0;
  std::optional<RecordTime> a;
  std::optional<RecordTime> b;
  Ahead ahead = Ahead::Level;  // by RecordKey; meaningful when both have a time
  // How far apart the two are when both have a time: hundredths of a second, or on the survivor
  // table the number of placings.
  int margin = 0;
  friend bool operator==(const HeadToHeadTrack&, const HeadToHeadTrack&) = default;
};

struct HeadToHead {
  std::vector<HeadToHeadTrack> compared;  // tracks where both have a time, TrackIndex order
  std::vector<HeadToHeadTrack> apart;     // tracks where only one of them has a time
  int aheadA = 0;                         // tracks of `compared` that A leads
  int aheadB = 0;
  int level = 0;                          // equal times
  friend bool operator==(const HeadToHead&, const HeadToHead&) = default;
};

// Drivers `a` and `b` (the game's bytes) compared on every table of `block` but the uninterpreted
// ones. A driver's best entry on a track is the first of the table that holds the name, as for
// the standings. Survivor placings compare by placing: the higher count is ahead.
HeadToHead CompareDrivers(std::span<const std::uint8_t> block, const std::string& a, const std::string& b);

// A margin of HeadToHeadTrack in the game's time format: "00:01:25" (one second and 25
// hundredths); on the survivor table the number of placings ("3 placings", "1 placing").
std::string MarginText(int track, int margin);

}  // namespace vt2
