#pragma once
// The bytes that tell an older game version's default record tables from the current ones.
// A save game converted from the older 8736-byte file form still carries the older version's
// default records; where it does, they are swapped for the current defaults.
//
// All three tables are digit texts, as the program keeps them:
//  - positions: 51 block positions of four decimal digits each (position = offset + 1): the first
//    name characters of single entries of the tracks 0, 2, 8, 22, 24, 26, 29, 30, 48, 50, 54, 58,
//    63 and 65, and time and name bytes of the entries of track 66;
//  - expected and replacement values: 51 bytes of two decimal digits each, one per position.
//
// The values must be taken from the game itself: the expected values are the bytes at these
// positions in the default record tables of the older game version (the one whose save games come
// in the 8736-byte form), the replacement values the bytes at the same positions in the current
// version's default record tables. They are not known yet, so both texts are empty; an empty or
// malformed table makes ReplaceOldDefaultRecords change nothing.
#include <cstddef>
#include <string_view>

namespace vt2 {

inline constexpr std::size_t kOldDefaultCount = 51;

inline constexpr std::string_view kOldDefaultPositions =
    "111311141115125712581259170517072841284228433001"
    "300230033177317831793433343434353513351435154937"
    "493950655066506753695370537157375739615361546155"
    "628162826283632663276342634363586359636163626363"
    "637563906391";
static_assert(kOldDefaultPositions.size() == 4 * kOldDefaultCount);

// Older game version's default bytes at the positions above (102 digits once known).
inline constexpr std::string_view kOldDefaultExpected = "";
// Current game version's default bytes at the positions above (102 digits once known).
inline constexpr std::string_view kOldDefaultReplacement = "";

}  // namespace vt2
