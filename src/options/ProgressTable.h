#pragma once
// The game's progress and option bytes, and the bit primitives every editor goes through.
//
// Save game block (8724 bytes, value "DataPSX"), besides its record tables:
//   48..51      car of players 1..4            CarIndex + 69 (69..128); other values: no car
//   697         difficulty                     0 Beginner, 1 Expert, 2 Master (above 2: Master)
//   703         "Turn on Mirror Mode"          1 = on, anything else off
//   1024..1036  progress table                 see below
//   1037        bonus cheat                    bit 0 set = on; written as the whole byte 1 or 0
//   6589        "Turn on Mega Speed"           1 = on
//   6590        "Turn on Weapons"              1 = on
//   6591        "Turn on Catch up"             1 = on
//   6618        number of laps minus 1         shown as value + 1, at most 99
//
// Progress table (bit 0 = value 1, bit 7 = value 128; most flags are kept inverted, a clear bit
// meaning on / won / in play):
//   1024  BBBLLLLL  bits 0-4 leagues won (bonus items 9..13, clear = won);
//                   bits 5, 6, 7 bonus items 4, 1, 0 (clear = on)
//   1025  BBGGBBBB  bits 0-3 bonus items 2, 3, 6, 7 (clear = on);
//                   bits 4-5 CampaignTypeCounter (0..2); bits 6, 7 bonus items 5, 8 (clear = on)
//   1026  000SSSSS  bits 0-4 ScrambleCounter (0..25); bits 5-7 always zero
//   1027  000?????  bits 0-4 five flags of unknown meaning, bonus items 25..29 (set = on)
//   1028  MMMMTTTT  bits 0-3 TrainingCounter (0..10); bits 4-7 CombatTracksCounter (0..5)
//   1029..1035      cars in play, CarIndex 0..55, eight per byte (clear = in play)
//   1036  WWWWCCCC  bits 0-3 cars 56..59 in play; bits 4-7 CombatWonFlags: combat tracks 2..5
//                   won, bonus items 21..24 (clear = won)
//
// Every offset is a 0-based block offset. The functions take the whole block and throw
// std::out_of_range when an offset lies outside it or a bit number outside 0..7.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "options/OptionsLayout.h"

namespace vt2 {

// --- Save game fields -------------------------------------------------------------------------

inline constexpr int kPlayerCount = 4;
inline constexpr int kPlayerCarBase = 48;      // car byte of player p is at 48 + p
inline constexpr int kPlayerCarCode = 69;      // stored value = CarIndex + 69
inline constexpr int kCarCount = 60;           // CarIndex 0..59: model = index / 3, type = index % 3
inline constexpr int kDifficultyOffset = 697;
inline constexpr int kMaxDifficulty = 2;       // 0 Beginner, 1 Expert, 2 Master
inline constexpr int kMirrorModeOffset = 703;
inline constexpr int kBonusCheatOffset = 1037;
inline constexpr int kMegaSpeedOffset = 6589;
inline constexpr int kWeaponsOffset = 6590;
inline constexpr int kCatchUpOffset = 6591;
inline constexpr int kLapsOffset = 6618;
inline constexpr int kMaxLaps = 99;

// --- Progress table ---------------------------------------------------------------------------

inline constexpr int kProgressTableBase = 1024;
inline constexpr int kProgressTableSize = 13;  // 1024..1036
inline constexpr int kBonusAndLeaguesOffset = kProgressTableBase + 0;    // 1024
inline constexpr int kBonusAndCampaignOffset = kProgressTableBase + 1;   // 1025
inline constexpr int kScrambleOffset = kProgressTableBase + 2;           // 1026
inline constexpr int kUnknownFlagsOffset = kProgressTableBase + 3;       // 1027
inline constexpr int kTrainingCombatOffset = kProgressTableBase + 4;     // 1028
inline constexpr int kCarBitsOffset = kProgressTableBase + 5;            // 1029
inline constexpr int kCombatWonOffset = kProgressTableBase + 12;         // 1036

// Counter fields: offset, bit range and the maximum the editors offer (the fields are wider and
// an editor treats a larger stored value like its maximum).
struct BitField {
  int offset;
  int from;
  int to;
  int editorMax;
};
inline constexpr BitField kScrambleCounter{kScrambleOffset, 0, 4, 25};
inline constexpr BitField kTrainingCounter{kTrainingCombatOffset, 0, 3, 10};
inline constexpr BitField kCombatTracksCounter{kTrainingCombatOffset, 4, 7, 5};
inline constexpr BitField kCampaignTypeCounter{kBonusAndCampaignOffset, 4, 5, 2};
inline constexpr int kLeagueCount = 5;       // 1024 bits 0..4
inline constexpr int kCombatTrackCount = 5;  // combat tracks 1..5; tracks 2..5 have a won flag
inline constexpr int kCombatWonFirstBit = 4; // 1036 bit 4 = combat track 2 won

// --- Bit primitives ---------------------------------------------------------------------------

// Bits from..to of the byte at offset, as an unsigned number whose lowest bit is bit `from`.
// 0 when from > to.
int ReadBits(std::span<const std::uint8_t> block, int offset, int from, int to);
// Bits from..to of the byte at offset take the low (to - from + 1) bits of value; every other
// bit keeps its value. Nothing changes when from > to.
void WriteBits(std::span<std::uint8_t> block, int offset, int from, int to, int value);

struct BitPosition {
  int offset;
  int bit;
  bool operator==(const BitPosition&) const = default;
};
// Where the in-play bit of a car lies: 1029 + carIndex / 8, bit carIndex % 8.
BitPosition CarBitPosition(int carIndex);

// --- Counters (set: only the counter's bits change) --------------------------------------------

int ScrambleCounter(std::span<const std::uint8_t> block);
void SetScrambleCounter(std::span<std::uint8_t> block, int value);
int TrainingCounter(std::span<const std::uint8_t> block);
void SetTrainingCounter(std::span<std::uint8_t> block, int value);
int CombatTracksCounter(std::span<const std::uint8_t> block);
void SetCombatTracksCounter(std::span<std::uint8_t> block, int value);
int CampaignTypeCounter(std::span<const std::uint8_t> block);
void SetCampaignTypeCounter(std::span<std::uint8_t> block, int value);

// --- Flags --------------------------------------------------------------------------------------

// Cars in play (the bit is clear for a car in play).
bool CarInPlay(std::span<const std::uint8_t> block, int carIndex);
void SetCarInPlay(std::span<std::uint8_t> block, int carIndex, bool inPlay);

// Leagues 0..4 won on the current campaign type (1024 bits 0..4, clear = won).
bool LeagueWon(std::span<const std::uint8_t> block, int league);
void SetLeagueWon(std::span<std::uint8_t> block, int league, bool won);

// The four won flags of combat tracks 2..5 as stored (1036 bits 4..7, clear = won).
int CombatWonFlags(std::span<const std::uint8_t> block);
// Combat track 2..5 won.
bool CombatTrackWon(std::span<const std::uint8_t> block, int combatTrack);
void SetCombatTrackWon(std::span<std::uint8_t> block, int combatTrack, bool won);

// --- Bonus items 0..29 (the check boxes of the bonus tab) ----------------------------------------

enum class BonusItemKind {
  InvertedBit,   // a progress bit, clear = on (items 0..13 and 21..24)
  PlainBit,      // a progress bit, set = on (items 25..29)
  ByteIsOne,     // an in-game switch byte, 1 = on (items 14..17)
  CampaignType,  // the campaign type counter: item 18 on when > 0, item 19 when > 1
  CheatByte,     // the bonus cheat byte 1037: bit 0 shown, whole byte written (item 20)
};
struct BonusItemPlace {
  BonusItemKind kind;
  int offset;
  int bit;  // for the bit kinds; 0 otherwise
};
inline constexpr int kBonusItemCount = 30;
BonusItemPlace BonusItemLayout(int item);
bool BonusItemOn(std::span<const std::uint8_t> block, int item);
// Stores one item as the bonus tab's click does. For the campaign items the counter becomes
// (item 18 on) + (item 19 on) with the other item as currently shown; switching 18 off also
// switches 19 off and switching 19 on also switches 18 on.
void SetBonusItem(std::span<std::uint8_t> block, int item, bool on);

// --- Players, difficulty, laps, in-game switches, bonus cheat -----------------------------------

// The car of player 0..3, or nothing when the byte holds no car code.
std::optional<int> PlayerCar(std::span<const std::uint8_t> block, int player);
void StorePlayerCar(std::span<std::uint8_t> block, int player, int carIndex);

// Shown difficulty 0..2 (a stored value above 2 shows as Master).
int ShownDifficulty(std::span<const std::uint8_t> block);
void SetDifficulty(std::span<std::uint8_t> block, int difficulty);

// Shown number of laps: stored value + 1, at most 99.
int ShownLaps(std::span<const std::uint8_t> block);
// Stores laps - 1; laps outside 1..99 are brought to the nearest of them.
void SetLaps(std::span<std::uint8_t> block, int laps);

// In-game switches: on exactly when the byte is 1; written as 1 or 0.
bool MirrorModeOn(std::span<const std::uint8_t> block);
void SetMirrorMode(std::span<std::uint8_t> block, bool on);
bool MegaSpeedOn(std::span<const std::uint8_t> block);
void SetMegaSpeed(std::span<std::uint8_t> block, bool on);
bool WeaponsOn(std::span<const std::uint8_t> block);
void SetWeapons(std::span<std::uint8_t> block, bool on);
bool CatchUpOn(std::span<const std::uint8_t> block);
void SetCatchUp(std::span<std::uint8_t> block, bool on);

// Bonus cheat "Game work faster": shown from bit 0, written as the whole byte.
bool BonusCheatOn(std::span<const std::uint8_t> block);
void SetBonusCheat(std::span<std::uint8_t> block, bool on);

// --- Options block cheats -------------------------------------------------------------------------

// In the order of the cheat boxes on the texts tab.
enum class OptionCheat { LowGravity = 0, SpeedIllusion = 1, TeamPhotoOnLoading = 2, ReduceMenuAnimation = 3 };
inline constexpr int kOptionCheatCount = 4;
bool OptionCheatOn(std::span<const std::uint8_t> options, OptionCheat cheat);
// The byte cheats store 1 or 0; the menu animation cheat changes only its bit.
void SetOptionCheat(std::span<std::uint8_t> options, OptionCheat cheat, bool on);

}  // namespace vt2
