#include "records/MixReport.h"

#include <algorithm>
#include <map>

#include "records/Medals.h"
#include "records/RecordEntry.h"
#include "records/TrackCatalogue.h"

namespace vt2 {

namespace {

// The tab of the tables 62..64, whose meaning is unknown.
constexpr int kUnknownGroup = 7;

}  // namespace

std::vector<TableOrigins> MixOrigins(std::span<const std::span<const std::uint8_t>> sources,
                                     std::span<const std::uint8_t> mixed) {
  std::vector<TableOrigins> origins(kTrackCount);
  for (int t = 0; t <= kLastTrack; ++t) {
    for (int e = 0; e <= kLastEntry; ++e) {
      const WorkingRecord row = ReadRecordEntry(mixed, t, e);
      RowOrigin& origin = origins[static_cast<std::size_t>(t)][static_cast<std::size_t>(e)];
      for (std::size_t s = 0; s < sources.size() && origin.source < 0; ++s) {
        for (int f = 0; f <= kLastEntry; ++f) {
          if (ReadRecordEntry(sources[s], t, f) == row) {
            origin = RowOrigin{static_cast<int>(s), s != 0};
            break;
          }
        }
      }
    }
  }
  return origins;
}

std::vector<DriverStanding> Standings(std::span<const std::uint8_t> block, bool demoEdition) {
  std::map<std::string, DriverStanding> drivers;
  for (int t = 0; t <= kLastTrack; ++t) {
    if (TrackGroupOf(t) == kUnknownGroup) continue;
    std::vector<std::string> seen;  // a driver's best row on this track is the first one found
    for (int e = 0; e <= kLastEntry; ++e) {
      const WorkingRecord row = ReadRecordEntry(block, t, e);
      if (row.name.empty()) continue;
      DriverStanding& driver = drivers[row.name];
      driver.name = row.name;
      if (std::find(seen.begin(), seen.end(), row.name) != seen.end()) continue;
      seen.push_back(row.name);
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
  std::stable_sort(table.begin(), table.end(), [](const DriverStanding& a, const DriverStanding& b) {
    if (a.first != b.first) return a.first > b.first;
    if (a.gold != b.gold) return a.gold > b.gold;
    if (a.silver != b.silver) return a.silver > b.silver;
    if (a.bronze != b.bronze) return a.bronze > b.bronze;
    return a.name < b.name;
  });
  return table;
}

}  // namespace vt2
