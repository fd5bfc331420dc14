/*
 * Turns the 16-byte rows of the record tables into names and decimal times, and back again.
 * Reading and writing both get their position from CheckedEntryOffset before they touch a byte, so
 * a bad index or a short block throws while the block is still unchanged. The survivor table takes
 * its own branch wherever a time is read, written or turned into a key, because its byte 0 is a
 * plain count. Nothing is kept between calls; the caller owns the block.
 */
#include "records/RecordEntry.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace vt2 {

std::size_t EntryOffset(int track, int entry) {
  if (track < 0 || track > kLastTrack) {
    throw std::out_of_range("track index " + std::to_string(track) + " outside 0.." + std::to_string(kLastTrack));
  }
  if (entry < 0 || entry > kLastEntry) {
    throw std::out_of_range("entry " + std::to_string(entry) + " outside 0.." + std::to_string(kLastEntry));
  }
  // Both indexes are known to be non-negative here, so the casts can't wrap. Track 1, entry 2
  // gives 1044 + 80 + 32 = 1156.
  return kRecordAreaStart + static_cast<std::size_t>(track) * kTrackTableSize +
         static_cast<std::size_t>(entry) * kRecordEntrySize;
}

std::size_t CheckedEntryOffset(std::size_t blockSize, int track, int entry) {
  const std::size_t offset = EntryOffset(track, entry);
  // Adding to the offset, rather than subtracting from blockSize, keeps the unsigned arithmetic
  // from wrapping for a block under 16 bytes.
  if (blockSize < offset + kRecordEntrySize) {
    throw std::out_of_range("save game block too short for record entry at offset " + std::to_string(offset));
  }
  return offset;
}

int BcdToValue(std::uint8_t byte) {
  const int high = byte >> 4;
  const int low = byte & 0x0F;
  // Reading the hexadecimal form as a decimal number stops at the first letter digit.
  if (high > 9) {
    return 0;
  }
  if (low > 9) {
    return high;
  }
  return high * 10 + low;
}

std::uint8_t ValueToBcd(int value) {
  // Each digit must fit in four bits: unclamped, 120 would become 12 << 4 = 0xC0, which BcdToValue
  // reads as 0.
  value = std::clamp(value, 0, 99);
  return static_cast<std::uint8_t>(((value / 10) << 4) | (value % 10));
}

int RecordKey(int track, const RecordTime& time) {
  if (track == kSurvivorTrack) {
    return 1000 - time.hundredths;
  }
  // 1:02:03 gives 10203. The key only orders times: 0:59:99 and 1:00:00 are one hundredth apart,
  // but their keys are 5999 and 10000.
  return time.minutes * 10000 + time.seconds * 100 + time.hundredths;
}

WorkingRecord ReadRecordEntry(std::span<const std::uint8_t> block, int track, int entry) {
  const std::size_t offset = CheckedEntryOffset(block.size(), track, entry);
  const auto bytes = block.subspan(offset, kRecordEntrySize);

  WorkingRecord rec;
  const auto nameBytes = bytes.subspan(kEntryName, kRecordNameLength);
  const auto nameEnd = std::find(nameBytes.begin(), nameBytes.end(), std::uint8_t{0});
  rec.name.assign(nameBytes.begin(), nameEnd);

  if (track == kSurvivorTrack) {
    // Plain numbers: byte 0 is the placing count; bytes 1 and 2 are carried but mean nothing.
    rec.time = {bytes[kEntryMinutes], bytes[kEntrySeconds], bytes[kEntryHundredths]};
  } else {
    rec.time = {BcdToValue(bytes[kEntryMinutes]), BcdToValue(bytes[kEntrySeconds]),
                BcdToValue(bytes[kEntryHundredths])};
  }
  return rec;
}

void WriteRecordEntry(std::span<std::uint8_t> block, int track, int entry, const WorkingRecord& rec) {
  const std::size_t offset = CheckedEntryOffset(block.size(), track, entry);
  // Tested after the offset check, so bad indexes throw even for a cancelled record.
  if (rec.name == kCancelMarker) {
    return;
  }
  const auto bytes = block.subspan(offset, kRecordEntrySize);

  if (track == kSurvivorTrack) {
    // Only the placing count moves; bytes 1 and 2 stay with the row.
    bytes[kEntryHundredths] = static_cast<std::uint8_t>(rec.time.hundredths & 0xFF);
  } else {
    bytes[kEntryHundredths] = ValueToBcd(rec.time.hundredths);
    bytes[kEntrySeconds] = ValueToBcd(rec.time.seconds);
    bytes[kEntryMinutes] = ValueToBcd(rec.time.minutes);
  }

  // The name padded with 0 bytes to 11 characters fills bytes 4..14, so byte 14 is always 0.
  for (std::size_t k = 0; k <= kRecordNameLength; ++k) {
    bytes[kEntryName + k] =
        k < kRecordNameLength && k < rec.name.size() ? static_cast<std::uint8_t>(rec.name[k]) : std::uint8_t{0};
  }
}

void WriteRecordEntryChanges(std::span<std::uint8_t> block, int track, int entry, const WorkingRecord& opened,
                             const WorkingRecord& edited) {
  const std::size_t offset = CheckedEntryOffset(block.size(), track, entry);
  if (edited.name == kCancelMarker) return;
  const auto bytes = block.subspan(offset, kRecordEntrySize);
  // The row is saved, written in full by WriteRecordEntry, and then the unchanged parts are put
  // back from this copy.
  std::array<std::uint8_t, kRecordEntrySize> before{};
  std::copy(bytes.begin(), bytes.end(), before.begin());
  WriteRecordEntry(block, track, entry, edited);
  const auto keep = [&](std::size_t from, std::size_t to) { std::copy(before.begin() + from, before.begin() + to, bytes.begin() + from); };
  if (edited.name == opened.name) keep(kEntryName, kEntryNameEnd + 1);
  // The comparison is by value, not by byte: a stored 0x5A reads as 5, would be rewritten as 0x05,
  // and gets its 0x5A back here.
  if (edited.time.minutes == opened.time.minutes) keep(kEntryMinutes, kEntryMinutes + 1);
  if (edited.time.seconds == opened.time.seconds) keep(kEntrySeconds, kEntrySeconds + 1);
  if (edited.time.hundredths == opened.time.hundredths) keep(kEntryHundredths, kEntryHundredths + 1);
}

}  // namespace vt2
