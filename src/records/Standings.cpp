/*
 * Ranks the drivers found in a save's record tables, counts their rows and compares two of them
 * track by track. Each walk takes the tables in index order and passes over those that Counted
 * rejects. Tables are taken to be sorted best first, so the first row with a name stands for that
 * driver's best. Standings supplies DriverNames, while RowsByDriver supplies SavePlayer and
 * DriversByEntries; their maps keep names in byte order, which settles ties.
 */
#include "records/Standings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "records/Medals.h"
#include "records/Mixing.h"
#include "records/RawRecordEntry.h"
#include "records/TrackCatalogue.h"

namespace vt2 {

namespace {

// The tab of the tables 62..64, whose meaning is unknown.
constexpr int kUnknownGroup = 7;

// kUnknownGroup is a position in kTrackGroups, so reordering those tabs means changing it too.
bool Counted(int track) { return TrackGroupOf(track) != kUnknownGroup; }

// The first row of the table of `track` that holds `name`, or none.
std::optional<RecordTime> BestOf(std::span<const std::uint8_t> block, int track, const std::string& name) {
  // Names are compared on the raw bytes, and only the matching row is read in full.
  for (int e = 0; e <= kLastEntry; ++e)
    if (RecordNameIs(RecordEntryBytes(block, track, e), name)) return ReadRecordEntry(block, track, e).time;
  return std::nullopt;
}

// A true duration, unlike RecordKey: 1:00:00 and 0:59:50 give 6000 and 5950, a margin of 50, where
// their keys differ by 4050.
int Hundredths(const RecordTime& time) { return time.minutes * 6000 + time.seconds * 100 + time.hundredths; }

}  // namespace

std::vector<std::uint8_t> CombinedRecords(std::span<const std::span<const std::uint8_t>> saves) {
  if (saves.empty()) return {};
  std::vector<std::uint8_t> combined(saves[0].begin(), saves[0].end());
  // Starts at 1 because the first save is already in the copy.
  for (std::size_t s = 1; s < saves.size(); ++s) MergeRecordTables(saves[s], combined);
  return combined;
}

bool StandsBefore(const DriverStanding& a, const DriverStanding& b) {
  if (a.first != b.first) return a.first > b.first;
  if (a.gold != b.gold) return a.gold > b.gold;
  if (a.silver != b.silver) return a.silver > b.silver;
  if (a.bronze != b.bronze) return a.bronze > b.bronze;
  // Names are unique in the standings, so this last step leaves no ties and the unstable std::sort
  // still gives one fixed order.
  return a.name < b.name;
}

std::vector<DriverStanding> Standings(std::span<const std::uint8_t> block, bool demoEdition) {
  std::map<std::string, DriverStanding> drivers;
  for (int t = 0; t <= kLastTrack; ++t) {
    if (!Counted(t)) continue;
    std::vector<std::string> seen;  // a driver's best row on this track is the first one found
    for (int e = 0; e <= kLastEntry; ++e) {
      const WorkingRecord row = ReadRecordEntry(block, t, e);
      if (row.name.empty()) continue;
      // The driver is entered before the check for repeats and before any medal is rated, so a
      // name with neither medals nor first places is still listed.
      DriverStanding& driver = drivers[row.name];
      driver.name = row.name;
      if (std::find(seen.begin(), seen.end(), row.name) != seen.end()) continue;
      seen.push_back(row.name);
      // If row 0 has no name, nobody gets the first place of this table; the next named row
      // doesn't move up.
      if (e == 0) {
        ++driver.first;
        driver.leads.push_back(t);
      }
      const std::string letter = Medal(t, RecordKey(t, row.time), demoEdition).letter;
      if (letter == "G") ++driver.gold;
      else if (letter == "S") ++driver.silver;
      else if (letter == "B") ++driver.bronze;
    }
  }
  std::vector<DriverStanding> table;
  for (auto& [name, driver] : drivers) table.push_back(std::move(driver));
  std::sort(table.begin(), table.end(), StandsBefore);
  return table;
}

namespace {

// Counts every named row, so a driver who appears twice in one table counts twice, unlike in
// Standings.
std::map<std::string, int> RowsByDriver(std::span<const std::uint8_t> block) {
  std::map<std::string, int> rows;
  for (int t = 0; t <= kLastTrack; ++t) {
    if (!Counted(t)) continue;
    for (int e = 0; e <= kLastEntry; ++e) {
      const WorkingRecord row = ReadRecordEntry(block, t, e);
      if (!row.name.empty()) ++rows[row.name];
    }
  }
  return rows;
}

}  // namespace

std::string SavePlayer(std::span<const std::uint8_t> own, std::span<const std::uint8_t> other) {
  const std::map<std::string, int> mine = RowsByDriver(own);
  // An empty block has to be caught here, since ReadRecordEntry would throw on it.
  const std::map<std::string, int> theirs = other.empty() ? std::map<std::string, int>{} : RowsByDriver(other);
  std::string best;
  int bestMore = 0;
  int bestRows = 0;
  for (const auto& [name, rows] : mine) {  // byte order: the first of equals stays
    const auto found = theirs.find(name);
    const int more = rows - (found == theirs.end() ? 0 : found->second);
    // With 10 rows against 8 and 5 against 3, both drivers have 2 more, and the one with 10 rows
    // wins. A driver with 4 rows against none beats both. The test for more > 0 keeps drivers
    // without a surplus from being chosen while bestMore is still 0.
    if (more > bestMore || (more == bestMore && more > 0 && rows > bestRows)) {
      best = name;
      bestMore = more;
      bestRows = rows;
    }
  }
  return bestMore > 0 ? best : MostEntriesDriver(own);
}

std::vector<std::string> DriversByEntries(std::span<const std::uint8_t> block) {
  const std::map<std::string, int> rows = RowsByDriver(block);
  std::vector<std::pair<std::string, int>> counted(rows.begin(), rows.end());
  // The sort must be stable: the rows arrive from the map in byte order, and equals have to keep
  // it.
  std::stable_sort(counted.begin(), counted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<std::string> names;
  for (auto& [name, count] : counted) names.push_back(name);
  return names;
}

std::string MostEntriesDriver(std::span<const std::uint8_t> block) {
  std::vector<std::string> names = DriversByEntries(block);
  return names.empty() ? std::string() : names.front();
}

std::vector<std::string> DriverNames(std::span<const std::uint8_t> block, bool demoEdition) {
  std::vector<std::string> names;
  for (DriverStanding& driver : Standings(block, demoEdition)) names.push_back(std::move(driver.name));
  return names;
}

HeadToHead CompareDrivers(std::span<const std::uint8_t> block, const std::string& a, const std::string& b) {
  HeadToHead result;
  for (int t = 0; t <= kLastTrack; ++t) {
    if (!Counted(t)) continue;
    HeadToHeadTrack row;
    row.track = t;
    row.a = BestOf(block, t, a);
    row.b = BestOf(block, t, b);
    if (!row.a && !row.b) continue;
    // With only one time there is nothing to compare, so the row keeps its default Level and
    // margin 0 and isn't counted in result.level.
    if (!row.a || !row.b) {
      result.apart.push_back(row);
      continue;
    }
    const int keyA = RecordKey(t, *row.a);
    const int keyB = RecordKey(t, *row.b);
    // The smaller key leads on every table. Survivor counts 7 and 3 give keys 993 and 997, so 7 is
    // ahead, with a margin of 4.
    row.ahead = keyA < keyB ? Ahead::A : keyB < keyA ? Ahead::B : Ahead::Level;
    // On the survivor table the count is the placing; elsewhere the times count in hundredths.
    row.margin = t == kSurvivorTrack ? std::abs(row.a->hundredths - row.b->hundredths)
                                     : std::abs(Hundredths(*row.a) - Hundredths(*row.b));
    switch (row.ahead) {
      case Ahead::A: ++result.aheadA; break;
      case Ahead::B: ++result.aheadB; break;
      case Ahead::Level: ++result.level; break;
    }
    result.compared.push_back(row);
  }
  return result;
}

std::string MarginText(int track, int margin) {
  if (track == kSurvivorTrack) return std::to_string(margin) + (margin == 1 ? " placing" : " placings");
  char text[16];
  // 7325 gives 1 minute, 73 % 60 = 13 seconds and 25 hundredths: "01:13:25". Minutes aren't
  // wrapped, so from 100 on they take a third digit.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", margin / 6000, margin / 100 % 60, margin % 100);
  return text;
}

}  // namespace vt2
