#pragma once
// Small save game blocks built in code for the records tests.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "records/RecordEntry.h"
#include "records/SaveGameLayout.h"

namespace vt2::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes EmptySaveGame() { return Bytes(kSaveGameSize, 0); }

// Puts raw entry bytes: the time bytes as stored (0 = hundredths, 1 = seconds, 2 = minutes) and the
// name bytes padded with 0 to the 10-byte field. Bytes 3, 14 and 15 are left as they are.
inline void PutEntry(Bytes& block, int track, int entry, std::uint8_t minutes, std::uint8_t seconds,
                     std::uint8_t hundredths, std::string_view name) {
  const std::size_t o = EntryOffset(track, entry);
  block[o + kEntryHundredths] = hundredths;
  block[o + kEntrySeconds] = seconds;
  block[o + kEntryMinutes] = minutes;
  for (std::size_t k = 0; k < kRecordNameLength; ++k) {
    block[o + kEntryName + k] = k < name.size() ? static_cast<std::uint8_t>(name[k]) : 0;
  }
}

// A time given as decimal values, stored as BCD.
inline void PutTime(Bytes& block, int track, int entry, int minutes, int seconds, int hundredths,
                    std::string_view name) {
  PutEntry(block, track, entry, ValueToBcd(minutes), ValueToBcd(seconds), ValueToBcd(hundredths), name);
}

inline std::span<const std::uint8_t> EntryBytes(const Bytes& block, int track, int entry) {
  return std::span<const std::uint8_t>(block).subspan(EntryOffset(track, entry), kRecordEntrySize);
}

}  // namespace vt2::test
