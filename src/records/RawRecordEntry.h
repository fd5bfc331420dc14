#pragma once
// Record entries compared and moved as the bytes they are: the same answers as reading the entries
// with ReadRecordEntry and comparing or writing what was read, without building a name.
#include <cstdint>
#include <span>
#include <string_view>

#include "records/SaveGameLayout.h"

namespace vt2 {

// The 16 bytes of one entry as they lie in a block. Comparing and moving entries works on these,
// so that a row that is only compared or moved never has its name built.
using RawRecordEntry = std::span<const std::uint8_t, kRecordEntrySize>;

// The bytes of entry (track, entry) of the block. Throws as ReadRecordEntry does.
RawRecordEntry RecordEntryBytes(std::span<const std::uint8_t> block, int track, int entry);

// Whether two entries have the same name: the bytes up to the first 0 (at most 10).
bool SameRecordName(RawRecordEntry a, RawRecordEntry b);

// Whether the entry's name is `name`, as ReadRecordEntry would read it.
bool RecordNameIs(RawRecordEntry e, std::string_view name);

// Whether two entries of the table of `track` read as the same WorkingRecord: the same name and
// the same time as ReadRecordEntry gives them.
bool SameRecordEntry(int track, RawRecordEntry a, RawRecordEntry b);

// RecordKey of the entry's time, as ReadRecordEntry reads it.
int RawRecordKey(int track, RawRecordEntry e);

// Stores the entry `from` (of this or another block) into (track, entry) exactly as
// WriteRecordEntry(block, track, entry, <from as ReadRecordEntry reads it>) does.
// Throws std::out_of_range when the indexes are out of range or the block is too short.
void CopyRecordEntry(std::span<std::uint8_t> block, int track, int entry, RawRecordEntry from);
// The same into `to`, the 16 bytes of an entry of the table of `track` (no checks: the caller has
// made sure both lie in their blocks).
void CopyRecordEntry(int track, RawRecordEntry from, std::span<std::uint8_t, kRecordEntrySize> to);

}  // namespace vt2
