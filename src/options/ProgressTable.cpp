/*
 * Reads and writes single settings inside a save game or options block that the caller owns;
 * nothing is cached, so a change shows at the next read. Bits go through ReadBits and WriteBits,
 * whole bytes through ByteAt and StoreByte, and these four check the offset before touching the
 * block. The accessors above them turn the stored form, often an inverted bit or a shifted number,
 * into the value callers use. BonusItemLayout maps an item to its place, and BonusItemOn and
 * SetBonusItem act on the kind found there. Several items share storage with named accessors, so
 * both views stay in step.
 */
#include "options/ProgressTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vt2 {
namespace {

// Span indexing does no check of its own, so this has to run before each access. An empty block
// fails for every offset.
void CheckOffset(std::size_t size, int offset) {
  if (offset < 0 || static_cast<std::size_t>(offset) >= size) {
    throw std::out_of_range("offset " + std::to_string(offset) + " outside a block of " +
                            std::to_string(size) + " bytes");
  }
}

void CheckBit(int bit) {
  if (bit < 0 || bit > 7) throw std::out_of_range("bit " + std::to_string(bit) + " outside 0..7");
}

void CheckIndex(int value, int first, int last, const char* what) {
  if (value < first || value > last) {
    throw std::out_of_range(std::string(what) + " " + std::to_string(value) + " outside " +
                            std::to_string(first) + ".." + std::to_string(last));
  }
}

std::uint8_t ByteAt(std::span<const std::uint8_t> block, int offset) {
  CheckOffset(block.size(), offset);
  return block[static_cast<std::size_t>(offset)];
}

void StoreByte(std::span<std::uint8_t> block, int offset, int value) {
  CheckOffset(block.size(), offset);
  block[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value);
}

bool Bit(std::span<const std::uint8_t> block, int offset, int bit) {
  return ReadBits(block, offset, bit, bit) != 0;
}

void SetBit(std::span<std::uint8_t> block, int offset, int bit, bool set) {
  WriteBits(block, offset, bit, bit, set ? 1 : 0);
}

int ReadField(std::span<const std::uint8_t> block, const BitField& f) {
  return ReadBits(block, f.offset, f.from, f.to);
}

void WriteField(std::span<std::uint8_t> block, const BitField& f, int value) {
  WriteBits(block, f.offset, f.from, f.to, value);
}

}  // namespace

// The offset and both bit numbers are checked before the empty range test, so a bad offset throws
// even when from > to. Example: byte 0x53 with bits 4..7 gives width 4, 0x53 >> 4 = 5, and 5 & 15
// = 5.
int ReadBits(std::span<const std::uint8_t> block, int offset, int from, int to) {
  CheckOffset(block.size(), offset);
  CheckBit(from);
  CheckBit(to);
  if (from > to) return 0;
  const int width = to - from + 1;
  return (block[static_cast<std::size_t>(offset)] >> from) & ((1 << width) - 1);
}

void WriteBits(std::span<std::uint8_t> block, int offset, int from, int to, int value) {
  CheckOffset(block.size(), offset);
  CheckBit(from);
  CheckBit(to);
  if (from > to) return;
  const int width = to - from + 1;
  // The mask covers the target bits in place. Storing 3 in bits 4..7 of 0x5A gives mask 0xF0,
  // keeps 0x0A, adds 0x30 and leaves 0x3A. Masking the shifted value stops an oversized one from
  // spilling into neighbouring bits.
  const int mask = ((1 << width) - 1) << from;
  std::uint8_t& byte = block[static_cast<std::size_t>(offset)];
  byte = static_cast<std::uint8_t>((byte & ~mask) | ((value << from) & mask));
}

// Does no range check; the car accessors check the index first. Car 59 lands at 1029 + 7 = 1036,
// bit 3, directly below the combat won flags that start at bit 4 of the same byte.
BitPosition CarBitPosition(int carIndex) {
  return {kCarBitsOffset + carIndex / 8, carIndex % 8};
}

// The counter setters do not apply editorMax. A value too wide for its field loses its high bits
// without an error: 33 in the five-bit scramble counter is stored as 1.
int ScrambleCounter(std::span<const std::uint8_t> block) { return ReadField(block, kScrambleCounter); }
void SetScrambleCounter(std::span<std::uint8_t> block, int value) { WriteField(block, kScrambleCounter, value); }
int TrainingCounter(std::span<const std::uint8_t> block) { return ReadField(block, kTrainingCounter); }
void SetTrainingCounter(std::span<std::uint8_t> block, int value) { WriteField(block, kTrainingCounter, value); }
int CombatTracksCounter(std::span<const std::uint8_t> block) { return ReadField(block, kCombatTracksCounter); }
void SetCombatTracksCounter(std::span<std::uint8_t> block, int value) {
  WriteField(block, kCombatTracksCounter, value);
}
int CampaignTypeCounter(std::span<const std::uint8_t> block) { return ReadField(block, kCampaignTypeCounter); }
void SetCampaignTypeCounter(std::span<std::uint8_t> block, int value) {
  WriteField(block, kCampaignTypeCounter, value);
}

bool CarInPlay(std::span<const std::uint8_t> block, int carIndex) {
  CheckIndex(carIndex, 0, kCarCount - 1, "car");
  const BitPosition p = CarBitPosition(carIndex);
  return !Bit(block, p.offset, p.bit);
}

void SetCarInPlay(std::span<std::uint8_t> block, int carIndex, bool inPlay) {
  CheckIndex(carIndex, 0, kCarCount - 1, "car");
  const BitPosition p = CarBitPosition(carIndex);
  SetBit(block, p.offset, p.bit, !inPlay);
}

bool LeagueWon(std::span<const std::uint8_t> block, int league) {
  CheckIndex(league, 0, kLeagueCount - 1, "league");
  return !Bit(block, kBonusAndLeaguesOffset, league);
}

void SetLeagueWon(std::span<std::uint8_t> block, int league, bool won) {
  CheckIndex(league, 0, kLeagueCount - 1, "league");
  SetBit(block, kBonusAndLeaguesOffset, league, !won);
}

// Returns the raw bits, still inverted: 15 means no track won, 0 means all four won.
int CombatWonFlags(std::span<const std::uint8_t> block) {
  return ReadBits(block, kCombatWonOffset, kCombatWonFirstBit, 7);
}

bool CombatTrackWon(std::span<const std::uint8_t> block, int combatTrack) {
  CheckIndex(combatTrack, 2, kCombatTrackCount, "combat track");
  // Track 2 uses bit 4 and track 5 bit 7. Track 1 has no flag, so the index check rejects it.
  return !Bit(block, kCombatWonOffset, kCombatWonFirstBit + combatTrack - 2);
}

void SetCombatTrackWon(std::span<std::uint8_t> block, int combatTrack, bool won) {
  CheckIndex(combatTrack, 2, kCombatTrackCount, "combat track");
  SetBit(block, kCombatWonOffset, kCombatWonFirstBit + combatTrack - 2, !won);
}

BonusItemPlace BonusItemLayout(int item) {
  CheckIndex(item, 0, kBonusItemCount - 1, "bonus item");
  using K = BonusItemKind;
  // Items 0..8: game modes and specials, scattered over 1024 and 1025.
  static constexpr BonusItemPlace kFirstNine[9] = {
      {K::InvertedBit, kBonusAndLeaguesOffset, 7},   // 0 "Pursuit Mode"
      {K::InvertedBit, kBonusAndLeaguesOffset, 6},   // 1 "Race All Tracks"
      {K::InvertedBit, kBonusAndCampaignOffset, 0},  // 2 "Demolition 1 Player"
      {K::InvertedBit, kBonusAndCampaignOffset, 1},  // 3 "Demolition 2 Player"
      {K::InvertedBit, kBonusAndLeaguesOffset, 5},   // 4 "Survivor Mode"
      {K::InvertedBit, kBonusAndCampaignOffset, 6},  // 5 the ball-game mode
      {K::InvertedBit, kBonusAndCampaignOffset, 2},  // 6 "Mirror Mode"
      {K::InvertedBit, kBonusAndCampaignOffset, 3},  // 7 "Mega Speed"
      {K::InvertedBit, kBonusAndCampaignOffset, 7},  // 8 best-lap cars
  };
  if (item <= 8) return kFirstNine[item];
  if (item <= 13) return {K::InvertedBit, kBonusAndLeaguesOffset, item - 9};  // leagues won
  switch (item) {
    case 14: return {K::ByteIsOne, kMirrorModeOffset, 0};
    case 15: return {K::ByteIsOne, kMegaSpeedOffset, 0};
    case 16: return {K::ByteIsOne, kWeaponsOffset, 0};
    case 17: return {K::ByteIsOne, kCatchUpOffset, 0};
    // Both campaign items share one counter and get the same place, so callers must also look at
    // the item number to tell them apart.
    case 18:
    case 19: return {K::CampaignType, kCampaignTypeCounter.offset, 0};
    case 20: return {K::CheatByte, kBonusCheatOffset, 0};
    default: break;
  }
  // Items 21..24 map to bits 4..7, for example item 23 to 4 + 23 - 21 = 6.
  if (item <= 24) return {K::InvertedBit, kCombatWonOffset, kCombatWonFirstBit + item - 21};
  return {K::PlainBit, kUnknownFlagsOffset, item - 25};  // 25..29: 1027 bits 0..4
}

bool BonusItemOn(std::span<const std::uint8_t> block, int item) {
  const BonusItemPlace p = BonusItemLayout(item);
  switch (p.kind) {
    case BonusItemKind::InvertedBit: return !Bit(block, p.offset, p.bit);
    case BonusItemKind::PlainBit: return Bit(block, p.offset, p.bit);
    case BonusItemKind::ByteIsOne: return ByteAt(block, p.offset) == 1;
    // The two-bit field can also hold 3, which shows both items as on, just like 2.
    case BonusItemKind::CampaignType: return CampaignTypeCounter(block) > (item == 18 ? 0 : 1);
    case BonusItemKind::CheatByte: return Bit(block, p.offset, 0);
  }
  return false;
}

void SetBonusItem(std::span<std::uint8_t> block, int item, bool on) {
  const BonusItemPlace p = BonusItemLayout(item);
  switch (p.kind) {
    case BonusItemKind::InvertedBit: SetBit(block, p.offset, p.bit, !on); return;
    case BonusItemKind::PlainBit: SetBit(block, p.offset, p.bit, on); return;
    case BonusItemKind::ByteIsOne:
    case BonusItemKind::CheatByte: StoreByte(block, p.offset, on ? 1 : 0); return;
    case BonusItemKind::CampaignType: {
      // Both states are read before the counter is written, since the new value is built from the
      // pair.
      bool typeTwo = BonusItemOn(block, 18);
      bool masters = BonusItemOn(block, 19);
      if (item == 18) {
        typeTwo = on;
        if (!on) masters = false;
      } else {
        masters = on;
        if (on) typeTwo = true;
      }
      // With the counter at 2, switching 18 off gives 0 and switching 19 off gives 1. From 0,
      // switching 19 on gives 2.
      SetCampaignTypeCounter(block, (typeTwo ? 1 : 0) + (masters ? 1 : 0));
      return;
    }
  }
}

std::optional<int> PlayerCar(std::span<const std::uint8_t> block, int player) {
  CheckIndex(player, 0, kPlayerCount - 1, "player");
  const int v = ByteAt(block, kPlayerCarBase + player);
  // Codes 69..128 stand for cars 0..59; a byte outside that range yields no car instead of an
  // error.
  if (v < kPlayerCarCode || v >= kPlayerCarCode + kCarCount) return std::nullopt;
  return v - kPlayerCarCode;
}

void StorePlayerCar(std::span<std::uint8_t> block, int player, int carIndex) {
  CheckIndex(player, 0, kPlayerCount - 1, "player");
  CheckIndex(carIndex, 0, kCarCount - 1, "car");
  StoreByte(block, kPlayerCarBase + player, carIndex + kPlayerCarCode);
}

int ShownDifficulty(std::span<const std::uint8_t> block) {
  // The explicit int is needed because the byte and the maximum have different types. Only the
  // returned value is capped; the stored byte stays as it is.
  return std::min<int>(ByteAt(block, kDifficultyOffset), kMaxDifficulty);
}

void SetDifficulty(std::span<std::uint8_t> block, int difficulty) {
  CheckIndex(difficulty, 0, kMaxDifficulty, "difficulty");
  StoreByte(block, kDifficultyOffset, difficulty);
}

int ShownLaps(std::span<const std::uint8_t> block) {
  // The addition is done in int, so a stored 255 becomes 256 and then 99 rather than wrapping to
  // 0.
  return std::min(ByteAt(block, kLapsOffset) + 1, kMaxLaps);
}

void SetLaps(std::span<std::uint8_t> block, int laps) {
  // Clamping comes before the subtraction, so 0 laps stores 0 and 150 laps stores 98.
  // SetDifficulty, by contrast, throws on a value out of range.
  StoreByte(block, kLapsOffset, std::clamp(laps, 1, kMaxLaps) - 1);
}

// These four switches use the same bytes and the same test as bonus items 14..17. A byte of 2
// reads as off.
bool MirrorModeOn(std::span<const std::uint8_t> block) { return ByteAt(block, kMirrorModeOffset) == 1; }
void SetMirrorMode(std::span<std::uint8_t> block, bool on) { StoreByte(block, kMirrorModeOffset, on ? 1 : 0); }
bool MegaSpeedOn(std::span<const std::uint8_t> block) { return ByteAt(block, kMegaSpeedOffset) == 1; }
void SetMegaSpeed(std::span<std::uint8_t> block, bool on) { StoreByte(block, kMegaSpeedOffset, on ? 1 : 0); }
bool WeaponsOn(std::span<const std::uint8_t> block) { return ByteAt(block, kWeaponsOffset) == 1; }
void SetWeapons(std::span<std::uint8_t> block, bool on) { StoreByte(block, kWeaponsOffset, on ? 1 : 0); }
bool CatchUpOn(std::span<const std::uint8_t> block) { return ByteAt(block, kCatchUpOffset) == 1; }
void SetCatchUp(std::span<std::uint8_t> block, bool on) { StoreByte(block, kCatchUpOffset, on ? 1 : 0); }

// Only bit 0 counts here, so 3 reads as on and 2 as off, matching bonus item 20. Writing replaces
// the whole byte and clears the other bits.
bool BonusCheatOn(std::span<const std::uint8_t> block) { return Bit(block, kBonusCheatOffset, 0); }
void SetBonusCheat(std::span<std::uint8_t> block, bool on) { StoreByte(block, kBonusCheatOffset, on ? 1 : 0); }

namespace {
int CheatByteOffset(OptionCheat cheat) {
  switch (cheat) {
    case OptionCheat::LowGravity: return static_cast<int>(kCheatLowGravityOffset);
    case OptionCheat::SpeedIllusion: return static_cast<int>(kCheatSpeedIllusionOffset);
    case OptionCheat::TeamPhotoOnLoading: return static_cast<int>(kCheatTeamPhotoOffset);
    case OptionCheat::ReduceMenuAnimation: break;
  }
  // The menu animation cheat is a bit and has no byte of its own. Both callers handle it first; if
  // -1 did reach ByteAt or StoreByte, the offset check would throw.
  return -1;
}
}  // namespace

bool OptionCheatOn(std::span<const std::uint8_t> options, OptionCheat cheat) {
  if (cheat == OptionCheat::ReduceMenuAnimation) {
    return !Bit(options, static_cast<int>(kCheatReduceMenuAnimationOffset), kCheatReduceMenuAnimationBit);
  }
  // A byte cheat is on for each nonzero value, unlike the save game switches, which need exactly
  // 1.
  return ByteAt(options, CheatByteOffset(cheat)) != 0;
}

void SetOptionCheat(std::span<std::uint8_t> options, OptionCheat cheat, bool on) {
  if (cheat == OptionCheat::ReduceMenuAnimation) {
    SetBit(options, static_cast<int>(kCheatReduceMenuAnimationOffset), kCheatReduceMenuAnimationBit, !on);
    return;
  }
  // Switching on stores 1 even over a larger value, so a byte of 5 becomes 1.
  StoreByte(options, CheatByteOffset(cheat), on ? 1 : 0);
}

}  // namespace vt2
