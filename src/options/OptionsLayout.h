#pragma once
// Where the game keeps things in its options block (registry value "DataPC").
// Offsets are 0-based positions in the block as the game stores it.
#include <cstddef>

namespace vt2 {

// The options block: four cheats and the 53 in-game text lines.
inline constexpr std::size_t kOptionsSize = 5888;

}  // namespace vt2
