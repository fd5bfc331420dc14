#pragma once
// The texts the records view shows for one entry, shared by the window and the command-line tool.
#include <cstdint>
#include <span>
#include <string>

#include "records/RecordEntry.h"

namespace vt2 {

// The time row of entry (track, entry) as the records view lists it: "MM:SS:CC", two blanks and the
// medal letter ("00:17:35  G"; the row ends in the two blanks on a track without medals). Each time
// byte is shown as its two hexadecimal digits, so an invalid BCD byte such as 0x5A shows as "5A",
// while the medal is rated with the value ReadRecordEntry reads (5). The survivor table shows
// "Track:" and the placing count in decimal ("Track:7").
std::string TimeRowText(std::span<const std::uint8_t> block, int track, int entry, bool demoEdition);

// The time row for a time given as decimal values, as the view shows an entry just edited: each
// value as two decimal digits, two blanks and the medal letter; "Track:" and the placing count for
// the survivor table.
std::string TimeRowText(int track, const RecordTime& time, bool demoEdition);

// The name bytes of entry (track, entry) up to the first 0 byte (at most 10), unconverted.
std::string NameText(std::span<const std::uint8_t> block, int track, int entry);

}  // namespace vt2
