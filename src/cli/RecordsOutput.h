#pragma once
// The record tables of a save game block as vt2-save-tool prints them: all 67 tables, track
// index 0 to 66, each with its five entries best first.
//
// Text: one line per entry, fields separated by a tab: track index, group caption, row 1 to 5,
// name, time row as the records view shows it. A name is the game's bytes as the window shows
// them; control characters (a tab or a line break in a name would break the line) print as "?".
// JSON: an array of objects with track, group, row, name, time (the time row), minutes, seconds,
// hundredths (as the program reads the time; the raw bytes in the survivor table), key (the
// number times are compared by) and medal ("G", "S", "B", "-" or empty).
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace vt2 {

// A name for a line of text: control characters (a tab, a line break) as "?".
QString WithoutControls(QString text);
// A JSON string literal, quotes included.
QString JsonString(const QString& text);

// With `onlyTrack` the table of that track (0..66) alone.
QString RecordsText(std::span<const std::uint8_t> block, bool demoEdition, std::optional<int> onlyTrack = std::nullopt);
QString RecordsJson(std::span<const std::uint8_t> block, bool demoEdition, std::optional<int> onlyTrack = std::nullopt);

}  // namespace vt2
