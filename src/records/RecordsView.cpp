/*
 * Builds the text of one record row, either straight from the block's bytes or from a time already
 * in decimal values. The block form prints the stored digits as they are and needs
 * ReadRecordEntry's reading only for the medal. Both forms branch off early for the survivor
 * table, which has a count and no medal.
 */
#include "records/RecordsView.h"

#include "records/Medals.h"

namespace vt2 {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHexByte(std::string& text, std::uint8_t byte) {
  // The high half goes first, so 0x17 gives "17", which is how packed BCD reads.
  text.push_back(kHexDigits[byte >> 4]);
  text.push_back(kHexDigits[byte & 0x0F]);
}

void AppendTwoDigits(std::string& text, int value) {
  // Only 0 to 9 are padded: 7 becomes "07", while 123 keeps its three digits.
  if (value >= 0 && value < 10) {
    text.push_back('0');
  }
  text += std::to_string(value);
}

std::string SurvivorRow(int placing) { return "Track:" + std::to_string(placing); }

}  // namespace

std::string TimeRowText(std::span<const std::uint8_t> block, int track, int entry, bool demoEdition) {
  const WorkingRecord rec = ReadRecordEntry(block, track, entry);
  const auto bytes = block.subspan(EntryOffset(track, entry), kRecordEntrySize);
  if (track == kSurvivorTrack) {
    // The count is a plain binary number here, not BCD: byte 0x10 shows as "Track:16".
    return SurvivorRow(bytes[kEntryHundredths]);
  }
  std::string text;
  AppendHexByte(text, bytes[kEntryMinutes]);
  text += ':';
  AppendHexByte(text, bytes[kEntrySeconds]);
  text += ':';
  AppendHexByte(text, bytes[kEntryHundredths]);
  text += "  ";
  text += Medal(track, RecordKey(track, rec.time), demoEdition).letter;
  return text;
}

std::string TimeRowText(int track, const RecordTime& time, bool demoEdition) {
  if (track == kSurvivorTrack) {
    return SurvivorRow(time.hundredths);
  }
  std::string text;
  AppendTwoDigits(text, time.minutes);
  text += ':';
  AppendTwoDigits(text, time.seconds);
  text += ':';
  AppendTwoDigits(text, time.hundredths);
  text += "  ";
  text += Medal(track, RecordKey(track, time), demoEdition).letter;
  return text;
}

std::string NameText(std::span<const std::uint8_t> block, int track, int entry) {
  return ReadRecordEntry(block, track, entry).name;
}

}  // namespace vt2
