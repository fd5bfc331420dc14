#pragma once
// Where the game keeps things in its save game block (registry value "DataPSX").
// Offsets are 0-based positions in the block as the game stores it.
#include <cstddef>

namespace vt2 {

// The save game block: progress, the players' cars and 67 record tables.
inline constexpr std::size_t kSaveGameSize = 8724;

// Record area: 67 tables of five 16-byte entries, best first.
inline constexpr std::size_t kRecordAreaStart = 1044;
inline constexpr std::size_t kTrackCount = 67;
inline constexpr std::size_t kEntriesPerTrack = 5;
inline constexpr std::size_t kRecordEntrySize = 16;
inline constexpr std::size_t kTrackTableSize = kEntriesPerTrack * kRecordEntrySize;  // 80
inline constexpr std::size_t kRecordAreaEnd = kRecordAreaStart + kTrackCount * kTrackTableSize;  // one past 6403
inline constexpr std::size_t kRecordNameLength = 10;
static_assert(kRecordAreaEnd == 6404);
static_assert(kRecordAreaEnd <= kSaveGameSize);

// One 16-byte record entry. The time is packed BCD, hundredths first, so bytes 0..2 read as the
// little-endian number MMSSCC.
inline constexpr std::size_t kEntryHundredths = 0;   // BCD; the placing count in the survivor table
inline constexpr std::size_t kEntrySeconds = 1;      // BCD
inline constexpr std::size_t kEntryMinutes = 2;      // BCD
inline constexpr std::size_t kEntrySpare3 = 3;       // not interpreted; only clearing sets it (to 0)
inline constexpr std::size_t kEntryName = 4;         // 10 name bytes, 0-terminated when shorter
inline constexpr std::size_t kEntryNameEnd = 14;     // always written as 0
inline constexpr std::size_t kEntrySpare15 = 15;     // not interpreted; only clearing sets it (to 0)
static_assert(kEntryName + kRecordNameLength == kEntryNameEnd);
static_assert(kEntrySpare15 + 1 == kRecordEntrySize);

// Tables with a meaning of their own. 62..64 are not interpreted and handled like track tables.
inline constexpr int kSurvivorTrack = 65;   // best placings of the survivor mode, not times
inline constexpr int kAllTracksTrack = 66;  // best overall times of the all-tracks mode
inline constexpr int kLastTrack = static_cast<int>(kTrackCount) - 1;
inline constexpr int kLastEntry = static_cast<int>(kEntriesPerTrack) - 1;

}  // namespace vt2
