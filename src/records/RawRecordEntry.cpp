#include "records/RawRecordEntry.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "records/RecordEntry.h"

namespace vt2 {

namespace {

// BcdToValue of every byte, looked up rather than worked out: mixing reads each time byte many times.
const std::array<std::uint8_t, 256> kBcdValues = [] {
  std::array<std::uint8_t, 256> values{};
  for (std::size_t b = 0; b < values.size(); ++b) values[b] = static_cast<std::uint8_t>(BcdToValue(static_cast<std::uint8_t>(b)));
  return values;
}();

int Bcd(std::uint8_t byte) { return kBcdValues[byte]; }

// ValueToBcd(BcdToValue(b)) of every byte: what a time byte becomes when its entry is read and
// written again, looked up as well (mixing moves many rows).
const std::array<std::uint8_t, 256> kRewrittenBcd = [] {
  std::array<std::uint8_t, 256> bytes{};
  for (std::size_t b = 0; b < bytes.size(); ++b) bytes[b] = ValueToBcd(BcdToValue(static_cast<std::uint8_t>(b)));
  return bytes;
}();

}  // namespace

RawRecordEntry RecordEntryBytes(std::span<const std::uint8_t> block, int track, int entry) {
  return block.subspan(CheckedEntryOffset(block.size(), track, entry)).first<kRecordEntrySize>();
}

bool SameRecordName(RawRecordEntry a, RawRecordEntry b) {
  for (std::size_t k = kEntryName; k < kEntryName + kRecordNameLength; ++k) {
    if (a[k] != b[k]) return false;
    if (a[k] == 0) return true;
  }
  return true;
}

bool RecordNameIs(RawRecordEntry e, std::string_view name) {
  if (name.size() > kRecordNameLength || name.find('\0') != std::string_view::npos) return false;
  for (std::size_t k = 0; k < name.size(); ++k)
    if (e[kEntryName + k] != static_cast<std::uint8_t>(name[k])) return false;
  return name.size() == kRecordNameLength || e[kEntryName + name.size()] == 0;
}

bool SameRecordEntry(int track, RawRecordEntry a, RawRecordEntry b) {
  for (std::size_t k : {kEntryHundredths, kEntrySeconds, kEntryMinutes}) {
    // Outside the survivor table two bytes may read as the same value (0x05 and 0x5A both give 5).
    const bool same = track == kSurvivorTrack ? a[k] == b[k] : Bcd(a[k]) == Bcd(b[k]);
    if (!same) return false;
  }
  return SameRecordName(a, b);
}

int RawRecordKey(int track, RawRecordEntry e) {
  if (track == kSurvivorTrack) return 1000 - e[kEntryHundredths];
  return Bcd(e[kEntryMinutes]) * 10000 + Bcd(e[kEntrySeconds]) * 100 + Bcd(e[kEntryHundredths]);
}

void CopyRecordEntry(std::span<std::uint8_t> block, int track, int entry, RawRecordEntry from) {
  const std::size_t offset = CheckedEntryOffset(block.size(), track, entry);
  CopyRecordEntry(track, from, block.subspan(offset).first<kRecordEntrySize>());
}

void CopyRecordEntry(int track, RawRecordEntry from, std::span<std::uint8_t, kRecordEntrySize> to) {
  std::array<std::uint8_t, kRecordEntrySize> source{};
  std::copy(from.begin(), from.end(), source.begin());  // `from` may overlap `to`
  if (track == kSurvivorTrack) {
    to[kEntryHundredths] = source[kEntryHundredths];
  } else {
    for (std::size_t k : {kEntryHundredths, kEntrySeconds, kEntryMinutes}) to[k] = kRewrittenBcd[source[k]];
  }
  // The name up to its first 0, then 0 bytes through byte 14.
  bool ended = false;
  for (std::size_t k = 0; k <= kRecordNameLength; ++k) {
    const std::uint8_t b = k < kRecordNameLength ? source[kEntryName + k] : std::uint8_t{0};
    ended = ended || b == 0;
    to[kEntryName + k] = ended ? std::uint8_t{0} : b;
  }
}

}  // namespace vt2
