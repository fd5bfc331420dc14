/*
 * Lays out the mix report and the driver standings as aligned text or as JSON. A mix report takes
 * each row's name and time from the mixed block and its source and "new" mark from `origins` at
 * the same track and row, so the two must describe the same mix. Standings are printed in the
 * order given; nothing is sorted here. In both reports, names have control characters replaced for
 * text and escaped for JSON.
 */
#include "cli/ReportOutput.h"

#include <utility>

#include "app/GameText.h"
#include "cli/RecordsOutput.h"
#include "records/RecordEntry.h"
#include "records/RecordsView.h"
#include "records/TrackCatalogue.h"

namespace vt2 {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QString GroupCaption(int track) {
  return Latin1(kTrackGroups[static_cast<std::size_t>(TrackGroupOf(track))].caption);
}

// An index outside the list gives "?" and does not read past it: with three names, 0 to 2 are
// valid, and -1 or 3 print "?".
QString SourceName(const QStringList& names, int source) {
  return source >= 0 && source < names.size() ? names[source] : QStringLiteral("?");
}

// The first and the last table a report shows.
std::pair<int, int> ReportTracks(std::optional<int> onlyTrack) {
  // Both ends are included; the JSON form also compares against the last one to place its commas.
  return onlyTrack ? std::pair{*onlyTrack, *onlyTrack} : std::pair{0, kLastTrack};
}

// The longest name the game stores is 10 bytes.
constexpr int kNameWidth = 10;

}  // namespace

QString MixReportText(std::span<const std::uint8_t> mixed, const std::vector<TableOrigins>& origins,
                      const QStringList& sourceNames, bool demoEdition, std::optional<int> onlyTrack) {
  QString text;
  const auto [first, last] = ReportTracks(onlyTrack);
  for (int t = first; t <= last; ++t) {
    text += Latin1(TrackCaption(t)) + QStringLiteral(" (") + GroupCaption(t) + QStringLiteral(")\n");
    for (int e = 0; e <= kLastEntry; ++e) {
      // Indexed by the track's own number, even when one table is shown, so `origins` must reach
      // up to the last track printed and not hold that table alone.
      const RowOrigin& origin = origins[static_cast<std::size_t>(t)][static_cast<std::size_t>(e)];
      // Concatenated, not arg(): a name may hold "%1".
      text += QStringLiteral("  ") + QString::number(e + 1) + QStringLiteral("  ") +
              WithoutControls(FromGameBytes(NameText(mixed, t, e))).leftJustified(kNameWidth) + QStringLiteral("  ") +
              QString::fromStdString(TimeRowText(mixed, t, e, demoEdition)).leftJustified(11) + QStringLiteral("  ") +
              WithoutControls(SourceName(sourceNames, origin.source));
      // The mark comes after the file name, which is not padded, so "new" does not line up from
      // row to row.
      if (origin.isNew) text += QStringLiteral("  new");
      text += u'\n';
    }
  }
  // Counted from `origins` and not in the loop above, which may have passed over a single table
  // only.
  const MixNews news = CountMixNews(origins);
  // Each noun follows its own count: 3 rows on 1 track reads "3 new rows on 1 track.", and no news
  // reads "0 new rows on 0 tracks."
  text += QString::number(news.rows) + (news.rows == 1 ? QStringLiteral(" new row on ") : QStringLiteral(" new rows on ")) +
          QString::number(news.tracks) + (news.tracks == 1 ? QStringLiteral(" track.\n") : QStringLiteral(" tracks.\n"));
  return text;
}

QString MixReportJson(std::span<const std::uint8_t> mixed, const std::vector<TableOrigins>& origins,
                      const QStringList& sourceNames, bool demoEdition, std::optional<int> onlyTrack) {
  QString text = QStringLiteral("[\n");
  const auto [first, last] = ReportTracks(onlyTrack);
  for (int t = first; t <= last; ++t) {
    text += QStringLiteral("{\"track\": ") + QString::number(t) + QStringLiteral(", \"group\": ") +
            JsonString(GroupCaption(t)) + QStringLiteral(", \"rows\": [");
    for (int e = 0; e <= kLastEntry; ++e) {
      const RowOrigin& origin = origins[static_cast<std::size_t>(t)][static_cast<std::size_t>(e)];
      // Rows are separated by a leading comma, tables by a trailing one that the last table goes
      // without.
      if (e > 0) text += QStringLiteral(", ");
      text += QStringLiteral("{\"row\": ") + QString::number(e + 1) + QStringLiteral(", \"name\": ") +
              JsonString(FromGameBytes(NameText(mixed, t, e))) + QStringLiteral(", \"time\": ") +
              JsonString(QString::fromStdString(TimeRowText(mixed, t, e, demoEdition))) +
              QStringLiteral(", \"from\": ") + JsonString(SourceName(sourceNames, origin.source)) +
              QStringLiteral(", \"new\": ") + (origin.isNew ? QStringLiteral("true") : QStringLiteral("false")) + u'}';
    }
    // Compared with `last` and not kLastTrack, so a report on track 20 alone also ends without a
    // comma.
    text += t < last ? QStringLiteral("]},\n") : QStringLiteral("]}\n");
  }
  return text + QStringLiteral("]\n");
}

QString StandingsText(const std::vector<DriverStanding>& standings) {
  // The widths below follow this header: the name's 10 characters and two spaces reach "First",
  // and each number is right-aligned under its title (5, 4, 6 and 6 wide). Change them together.
  QString text = QStringLiteral("Driver      First  Gold  Silver  Bronze  Leads\n");
  for (const DriverStanding& d : standings) {
    QStringList leads;
    // The text names the tracks by caption; the JSON form gives their indexes as bare numbers.
    for (int t : d.leads) leads.append(Latin1(TrackCaption(t)));
    text += WithoutControls(FromGameBytes(d.name)).leftJustified(kNameWidth) + QStringLiteral("  ") +
            QString::number(d.first).rightJustified(5) + QStringLiteral("  ") + QString::number(d.gold).rightJustified(4) +
            QStringLiteral("  ") + QString::number(d.silver).rightJustified(6) + QStringLiteral("  ") +
            QString::number(d.bronze).rightJustified(6);
    // A driver who leads no track has a line ending at the bronze count, without trailing spaces.
    if (!leads.isEmpty()) text += QStringLiteral("  ") + leads.join(QStringLiteral(", "));
    text += u'\n';
  }
  return text;
}

QString StandingsJson(const std::vector<DriverStanding>& standings) {
  QString text = QStringLiteral("[\n");
  for (std::size_t i = 0; i < standings.size(); ++i) {
    const DriverStanding& d = standings[i];
    QStringList leads;
    for (int t : d.leads) leads.append(QString::number(t));
    text += QStringLiteral("{\"name\": ") + JsonString(FromGameBytes(d.name)) + QStringLiteral(", \"first\": ") +
            QString::number(d.first) + QStringLiteral(", \"gold\": ") + QString::number(d.gold) +
            QStringLiteral(", \"silver\": ") + QString::number(d.silver) + QStringLiteral(", \"bronze\": ") +
            QString::number(d.bronze) + QStringLiteral(", \"leads\": [") + leads.join(QStringLiteral(", ")) +
            (i + 1 < standings.size() ? QStringLiteral("]},\n") : QStringLiteral("]}\n"));
  }
  // With no drivers the loop adds nothing, and the result is still a valid, empty array.
  return text + QStringLiteral("]\n");
}

}  // namespace vt2
