/*
 * Turns the record tables of a save block into tab-separated lines or a JSON array. Both forms run
 * through ForEachEntry, which reads a row, derives its key, medal and shown texts, and hands them
 * to a callback that appends to the output; so the two forms cannot differ in values, only in
 * layout. The choice of one table or all is made once, in TracksOf, before the walk begins.
 * WithoutControls and JsonString are the two ways of making a name fit for output, one per form.
 */
#include "cli/RecordsOutput.h"

#include <functional>

#include "app/GameText.h"
#include "records/Medals.h"
#include "records/RecordEntry.h"
#include "records/RecordsView.h"
#include "records/TrackCatalogue.h"

namespace vt2 {

namespace {

struct EntryFields {
  int track;
  QString group;
  int row;  // 1..5
  QString name;
  QString time;
  // The time as numbers for the JSON fields; `time` above is the same time as display text.
  RecordTime value;
  int key;
  QString medal;
};

// A name as the tool prints it: the window's characters, with the five codes Windows-1252 leaves
// unassigned (which come through as C1 control characters) shown as "?".
QString ShownName(std::string_view bytes) {
  // Control characters below 0x20 are left in at this point: the text form replaces them later,
  // while JSON keeps them as escapes.
  QString name = FromGameBytes(bytes);
  for (QChar& c : name)
    if (c.unicode() >= 0x80 && c.unicode() <= 0x9F) c = u'?';
  return name;
}

// The tables first..last, in order.
struct TrackRange {
  // Both ends are included, so a single track 20 is the range 20 to 20.
  int first = 0;
  int last = kLastTrack;
};

TrackRange TracksOf(std::optional<int> onlyTrack) {
  return onlyTrack ? TrackRange{*onlyTrack, *onlyTrack} : TrackRange{};
}

// Calls `take` once per row, in order of track and then row. The fields are a temporary that ends
// with the call, so `take` must copy what it wants to keep.
void ForEachEntry(std::span<const std::uint8_t> block, bool demo, TrackRange tracks,
                  const std::function<void(const EntryFields&)>& take) {
  for (int t = tracks.first; t <= tracks.last; ++t) {
    const std::string_view group = kTrackGroups[static_cast<std::size_t>(TrackGroupOf(t))].caption;
    for (int e = 0; e <= kLastEntry; ++e) {
      const WorkingRecord record = ReadRecordEntry(block, t, e);
      // The key depends on the table as well as on the time, and the medal below is worked out
      // from this key.
      const int key = RecordKey(t, record.time);
      take(EntryFields{t, QString::fromLatin1(group.data(), static_cast<qsizetype>(group.size())), e + 1,
                       ShownName(NameText(block, t, e)), QString::fromStdString(TimeRowText(block, t, e, demo)),
                       record.time, key, QString::fromStdString(Medal(t, key, demo).letter)});
    }
  }
}

QString TextOf(std::span<const std::uint8_t> block, bool demoEdition, TrackRange tracks) {
  QString text;
  ForEachEntry(block, demoEdition, tracks, [&](const EntryFields& f) {
    text += QString::number(f.track) + u'\t' + f.group + u'\t' + QString::number(f.row) + u'\t' +
            WithoutControls(f.name) + u'\t' + f.time + u'\n';
  });
  return text;
}

QString JsonOf(std::span<const std::uint8_t> block, bool demoEdition, TrackRange tracks) {
  QString text = QStringLiteral("[\n");
  bool first = true;
  ForEachEntry(block, demoEdition, tracks, [&](const EntryFields& f) {
    // The comma goes before each object but the first, because the callback is not told which row
    // is the last.
    if (!first) text += QStringLiteral(",\n");
    first = false;
    // Built by concatenation: a name may hold "%1" and the like.
    text += QStringLiteral("{\"track\": ") + QString::number(f.track) + QStringLiteral(", \"group\": ") +
            JsonString(f.group) + QStringLiteral(", \"row\": ") + QString::number(f.row) +
            QStringLiteral(", \"name\": ") + JsonString(f.name) + QStringLiteral(", \"time\": ") + JsonString(f.time) +
            QStringLiteral(", \"minutes\": ") + QString::number(f.value.minutes) + QStringLiteral(", \"seconds\": ") +
            QString::number(f.value.seconds) + QStringLiteral(", \"hundredths\": ") + QString::number(f.value.hundredths) +
            QStringLiteral(", \"key\": ") + QString::number(f.key) + QStringLiteral(", \"medal\": ") +
            JsonString(f.medal) + u'}';
  });
  return text + QStringLiteral("\n]\n");
}

}  // namespace

QString WithoutControls(QString text) {
  for (QChar& c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u'?';
  return text;
}

QString JsonString(const QString& text) {
  QString out = QStringLiteral("\"");
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'"') out += QStringLiteral("\\\"");
    else if (u == u'\\') out += QStringLiteral("\\\\");
    else if (u < 0x20 || u == 0x7F) out += QStringLiteral("\\u%1").arg(static_cast<int>(u), 4, 16, QChar(u'0'));
    else out += c;
  }
  return out + u'"';
}

QString RecordsText(std::span<const std::uint8_t> block, bool demoEdition, std::optional<int> onlyTrack) {
  return TextOf(block, demoEdition, TracksOf(onlyTrack));
}
QString RecordsJson(std::span<const std::uint8_t> block, bool demoEdition, std::optional<int> onlyTrack) {
  return JsonOf(block, demoEdition, TracksOf(onlyTrack));
}

}  // namespace vt2
