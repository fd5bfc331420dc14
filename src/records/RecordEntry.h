#pragma once
// One record entry of a track table: a driver name and a time. Every other part of the program
// reads and writes entries through ReadRecordEntry and WriteRecordEntry.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "records/SaveGameLayout.h"

namespace vt2 {

// A time as the program handles it: three decimal values 0..99 (not BCD). In the survivor table
// the three fields carry the raw bytes 2, 1 and 0; hundredths is then the placing count.
struct RecordTime {
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
  friend bool operator==(const RecordTime&, const RecordTime&) = default;
};

// The working record (CurrentRecordName / CurrentRecordTime): the entry last read, or the one to be
// written. The name is the game's bytes, one per character, never converted.
struct WorkingRecord {
  std::string name;
  RecordTime time;
  friend bool operator==(const WorkingRecord&, const WorkingRecord&) = default;
};

// A name that means "nothing to write"; longer than any stored name, so it never comes from a block.
inline constexpr std::string_view kCancelMarker = "** Cancel **";

// Offset of entry `entry` (0 = first place) of the table of `track` in the save game block.
// Throws std::out_of_range for a track outside 0..66 or an entry outside 0..4.
std::size_t EntryOffset(int track, int entry);
// EntryOffset, after checking that the whole entry lies inside a block of `blockSize` bytes.
// Throws std::out_of_range as EntryOffset does, and when the block is too short.
std::size_t CheckedEntryOffset(std::size_t blockSize, int track, int entry);

// The value of a time byte: its two hexadecimal digits read as a decimal number (0x59 gives 59).
// A byte that is not valid BCD gives the digits before its first hexadecimal letter: 0x5A gives 5,
// 0xA5 gives 0.
int BcdToValue(std::uint8_t byte);

// The byte whose hexadecimal digits are the decimal digits of `value` (59 gives 0x59, 7 gives 0x07).
// Every caller passes 0..99; anything else is clamped into that range rather than wrapped.
std::uint8_t ValueToBcd(int value);

// The number times are compared by; smaller is better. minutes*10000 + seconds*100 + hundredths,
// and for the survivor table 1000 - placing, so that a higher placing wins there.
int RecordKey(int track, const RecordTime& time);

// Reads entry (track, entry) of the block: the name bytes up to the first 0 (at most 10), and the
// time from the BCD bytes (plain bytes for the survivor table).
// Throws std::out_of_range when the indexes are out of range or the block is too short.
WorkingRecord ReadRecordEntry(std::span<const std::uint8_t> block, int track, int entry);

// Stores `rec` into entry (track, entry). Nothing is written when the name is kCancelMarker.
// Writes the time bytes 0..2 as BCD (the survivor table: only byte 0, as a plain number; bytes 1
// and 2 stay with the row), the name padded with 0 bytes into bytes 4..13, and 0 into byte 14.
// Bytes 3 and 15 are never touched. A name longer than 10 bytes is cut to 10.
// Throws std::out_of_range when the indexes are out of range or the block is too short.
void WriteRecordEntry(std::span<std::uint8_t> block, int track, int entry, const WorkingRecord& rec);

// Writes only the parts of `edited` that differ from `opened` (the entry as ReadRecordEntry gave
// it): the name field, and each of minutes, seconds and hundredths. A part left as it was keeps its
// bytes, whatever they hold (a time stored with big values, bytes behind the name's end), so an
// entry opened and closed unchanged stays byte for byte what it was.
void WriteRecordEntryChanges(std::span<std::uint8_t> block, int track, int entry, const WorkingRecord& opened,
                             const WorkingRecord& edited);

}  // namespace vt2
