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

}  // namespace vt2
