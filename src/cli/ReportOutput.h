#pragma once
// What "mix --report" and "standings" print, as text for people and as JSON for scripts.
//
// Mix report, text: per track a heading "Track 20 (Scramble Tracks)", then one line per row: row
// number, name, the time row as the records view shows it, the file the row came from, and "new"
// for a row the base did not hold; a last line counts the new rows. JSON: an array of tracks
// {track, group, rows: [{row, name, time, from, new}]}.
//
// Standings, text: a header line and one line per driver, best first: name, first places, gold,
// silver, bronze, and the tracks the driver leads. JSON: an array of {name, first, gold, silver,
// bronze, leads: [track indexes]}.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "records/MixReport.h"
#include "records/Standings.h"

namespace vt2 {

// `sourceNames`: the file name of each source of `origins`, base first. With `onlyTrack` the
// report shows that table alone (the text's last line still counts the new rows of all).
QString MixReportText(std::span<const std::uint8_t> mixed, const std::vector<TableOrigins>& origins,
                      const QStringList& sourceNames, bool demoEdition, std::optional<int> onlyTrack = std::nullopt);
QString MixReportJson(std::span<const std::uint8_t> mixed, const std::vector<TableOrigins>& origins,
                      const QStringList& sourceNames, bool demoEdition, std::optional<int> onlyTrack = std::nullopt);

QString StandingsText(const std::vector<DriverStanding>& standings);
QString StandingsJson(const std::vector<DriverStanding>& standings);

}  // namespace vt2
