/*
 * Holds the fixed captions for cars, bonus items, their frames and combat tracks, and keeps a
 * block's combat track counter in step with its won items. The caption lookups check their index
 * and then read a constant table, so the views they return point at string literals and stay valid
 * for the whole run. The combat functions keep no state of their own: they read and change the
 * caller's block through the bonus item and counter accessors.
 */
#include "options/BonusCatalogue.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "options/ProgressTable.h"

namespace vt2 {

namespace {

// Throws instead of letting a bad number read past a table; with a count of 5, the value 5 gives
// "outside 0..4".
void CheckIndex(int value, int count, const char* what) {
  if (value < 0 || value >= count)
    throw std::out_of_range(std::string(what) + " " + std::to_string(value) + " outside 0.." + std::to_string(count - 1));
}

constexpr std::array<std::string_view, kCarTeamCount> kTeams{"Arrow", "Bolt", "Comet", "Drift",
                                                             "Ember"};
// Four consecutive models per team, in the order of kTeams; only the position links a model to its
// team.
constexpr std::array<std::string_view, kCarModelCount> kModels{
    "Dart",  "Falcon", "Hornet", "Lynx",    // Arrow
    "Spark", "Surge",  "Volt",   "Flash",   // Bolt
    "Nova",  "Orbit",  "Pulsar", "Quasar",  // Comet
    "Slide", "Skid",   "Glide",  "Swerve",  // Drift
    "Blaze", "Cinder", "Flare",  "Inferno", // Ember
};

constexpr std::array<std::string_view, kBonusFrameCount> kFrames{
    "Games",
    "Combat Mode Tracks (Multiplayer)",
    "Specials",
    "In Game Options",
    "Leagues already won (on curr. CT)",
    "Additional Campaign Type available",
    "Unknown bits from Byte 1027",
    "Arcade and Multiplayer settings",
    "Cheat",
};

// The position is the item number, so an entry put in or moved shifts every later item; kWonOrder
// relies on 21 to 24 being the four league tiers.
constexpr std::array<BonusItemInfo, kBonusItemCount> kItems{{
    {"Pursuit Mode", kFrameGames},
    {"Race All Tracks", kFrameGames},
    {"Demolition 1 Player", kFrameGames},
    {"Demolition 2 Player", kFrameGames},
    {"Survivor Mode", kFrameGames},
    {"Car Soccer", kFrameGames},  // the ball game
    {"Mirror Mode", kFrameSpecials},
    {"Mega Speed", kFrameSpecials},
    {"Best Lap Cars", kFrameSpecials},
    // The five leagues of the current campaign type.
    {"Rookie League", kFrameLeagues},
    {"Amateur League", kFrameLeagues},
    {"Pro League", kFrameLeagues},
    {"Elite League", kFrameLeagues},
    {"Legend League", kFrameLeagues},
    {"Turn on Mirror Mode", kFrameSpecials},
    {"Turn on Mega Speed", kFrameSpecials},
    {"Turn on Weapons", kFrameInGame},
    {"Turn on Catch up", kFrameInGame},
    {"Type II Campaign", kFrameCampaign},
    {"Masters Campaign", kFrameCampaign},
    {"turbotime [Game work faster]", kFrameCheat},  // the cheat's code word, then its effect
    // Combat tracks 2..5 are won on the two tiers of two leagues: 21 and 23 are the first tiers,
    // 22 and 24 the second.
    {"Pro League I", kFrameCombat},
    {"Pro League II", kFrameCombat},
    {"Elite League I", kFrameCombat},
    {"Elite League II", kFrameCombat},
    {"0", kFrameUnknown},
    {"1", kFrameUnknown},
    {"2", kFrameUnknown},
    {"3", kFrameUnknown},
    {"4", kFrameUnknown},
}};

constexpr std::array<std::string_view, kCombatTrackCount> kCombatTracks{"Track 1", "Track 2", "Track 3", "Track 4",
                                                                       "Track 5"};

// The won items in the order the game wins them; cleared from the back.
constexpr std::array<int, 4> kWonOrder{21, 23, 22, 24};

}  // namespace

std::string_view CarTeamCaption(int team) {
  CheckIndex(team, kCarTeamCount, "team");
  return kTeams[static_cast<std::size_t>(team)];
}

std::string_view CarModelCaption(int model) {
  CheckIndex(model, kCarModelCount, "model");
  return kModels[static_cast<std::size_t>(model)];
}

std::string_view BonusFrameCaption(int frame) {
  CheckIndex(frame, kBonusFrameCount, "bonus frame");
  return kFrames[static_cast<std::size_t>(frame)];
}

BonusItemInfo BonusItemCatalogue(int item) {
  CheckIndex(item, kBonusItemCount, "bonus item");
  return kItems[static_cast<std::size_t>(item)];
}

std::string_view CombatTrackCaption(int track) {
  CheckIndex(track, kCombatTrackCount, "combat track");
  return kCombatTracks[static_cast<std::size_t>(track)];
}

// Counts whichever of the four are on, from 0 to 4, without asking whether they were won in order.
int CombatWonCount(std::span<const std::uint8_t> block) {
  int count = 0;
  for (int item = kFirstCombatWonItem; item < kFirstCombatWonItem + 4; ++item) count += BonusItemOn(block, item) ? 1 : 0;
  return count;
}

// Changes only as many won items as the count needs, so at most one of the two loops does
// anything. With count 4 and no item on, 21, 23 and 22 are set; with count 2 and all four on, 24,
// 22 and 23 are cleared and 21 stays.
void OpenCombatTracks(std::span<std::uint8_t> block, int count) {
  SetCombatTracksCounter(block, count);
  const int wanted = std::max(count - 1, 0);  // every open track after the first was won
  int won = CombatWonCount(block);
  for (auto it = kWonOrder.begin(); it != kWonOrder.end() && won < wanted; ++it) {
    // Already included in `won`; counting it again would end the loop too early.
    if (BonusItemOn(block, *it)) continue;
    SetBonusItem(block, *it, true);
    ++won;
  }
  for (auto it = kWonOrder.rbegin(); it != kWonOrder.rend() && won > wanted; ++it) {
    if (!BonusItemOn(block, *it)) continue;
    SetBonusItem(block, *it, false);
    --won;
  }
}

// The counter decides and the won items follow it. A counter of 0 becomes 1, which clears all four
// items; one of 9 becomes 5, which sets them all.
int FixCombatTracks(std::span<std::uint8_t> block) {
  const int open = std::clamp(CombatTracksCounter(block), 1, kCombatTrackCount);
  OpenCombatTracks(block, open);
  return open;
}

}  // namespace vt2
