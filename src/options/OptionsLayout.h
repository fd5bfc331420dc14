#pragma once
// Where the game keeps things in its options block (registry value "DataPC").
// Offsets are 0-based positions in the block as the game stores it.
#include <cstddef>

namespace vt2 {

// The options block: four cheats and the 53 in-game text lines.
inline constexpr std::size_t kOptionsSize = 5888;

// Cheats that do not count as game progress. The game keeps three of them as whole bytes
// (0 off, nonzero on; a value above 1 keeps the cheat on in a way the player cannot undo
// from within the game) and one as an inverted bit.
inline constexpr std::size_t kCheatReduceMenuAnimationOffset = 15;  // bit 1: clear = on, set = off
inline constexpr int kCheatReduceMenuAnimationBit = 1;
inline constexpr std::size_t kCheatSpeedIllusionOffset = 38;     // byte: 0 off, nonzero on
inline constexpr std::size_t kCheatTeamPhotoOffset = 40;         // byte: team photo on loading
inline constexpr std::size_t kCheatLowGravityOffset = 41;        // byte: low gravity

// Text region. Each text line owns a field of (maximum length + 1) bytes, the text ending at
// its first zero byte.
// System message sets 1 and 2 are interleaved: 20 records of 102 bytes, each the 51-byte field
// of a Set 1 message followed by the 51-byte field of the Set 2 message of the same number.
inline constexpr std::size_t kSystemMessagesStart = 183;
inline constexpr std::size_t kSystemMessageRecordSize = 102;
inline constexpr std::size_t kSystemMessageCount = 20;  // per set
// Ten chat messages of 51 bytes directly after the system messages.
inline constexpr std::size_t kChatMessagesStart = 2223;
inline constexpr std::size_t kChatMessageCount = 10;
inline constexpr std::size_t kPlayerNameOffset = 2784;    // 10 characters + terminator
inline constexpr std::size_t kPlayerHandleOffset = 2992;  // 10 characters + terminator
inline constexpr std::size_t kGameNameOffset = 3003;      // 50 characters + terminator
inline constexpr std::size_t kShortTextLength = 10;       // player name and handle
inline constexpr std::size_t kLongTextLength = 50;        // every other text line
inline constexpr std::size_t kTextLineCount = 53;

static_assert(kSystemMessagesStart + kSystemMessageCount * kSystemMessageRecordSize == kChatMessagesStart);
static_assert(kSystemMessageRecordSize == 2 * (kLongTextLength + 1));
static_assert(kPlayerHandleOffset + kShortTextLength + 1 == kGameNameOffset);
static_assert(kGameNameOffset + kLongTextLength + 1 <= kOptionsSize);

}  // namespace vt2
