#pragma once
// What the "Cars" and "Bonus" tabs show: the car models and teams, the bonus items with their
// captions and frames, and the combat track rules that tie the combat counter to the won flags.
//
// Everything here works on a save game block through the accessors of ProgressTable.h.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vt2 {

// --- Cars ------------------------------------------------------------------------------------------

inline constexpr int kCarModelCount = 20;    // CarIndex / 3
inline constexpr int kCarTeamCount = 5;      // four models each
inline constexpr int kModelsPerTeam = 4;
inline constexpr std::array<std::string_view, 3> kCarTypeCaptions{"Type I", "Type II", "Type III"};

// The frame captions of the five teams and the 20 models; team t holds models 4t .. 4t + 3.
std::string_view CarTeamCaption(int team);
std::string_view CarModelCaption(int model);

// --- Bonus items ---------------------------------------------------------------------------------------

// The frames of the bonus tab (fraBonus_0 .. fraBonus_8).
enum BonusFrame : int {
  kFrameGames = 0,
  kFrameCombat = 1,
  kFrameSpecials = 2,
  kFrameInGame = 3,
  kFrameLeagues = 4,
  kFrameCampaign = 5,
  kFrameUnknown = 6,  // the five flags of unknown meaning in byte 1027; hidden unless asked for
  kFrameArcade = 7,   // difficulty and number of laps
  kFrameCheat = 8,
};
inline constexpr int kBonusFrameCount = 9;
std::string_view BonusFrameCaption(int frame);

struct BonusItemInfo {
  std::string_view caption;
  int frame;
};
// Caption and frame of bonus item 0..29 (the places are BonusItemLayout's).
BonusItemInfo BonusItemCatalogue(int item);

inline constexpr int kFirstCombatWonItem = 21;  // items 21..24: combat tracks 2..5 won
inline constexpr int kFirstUnknownItem = 25;    // items 25..29: byte 1027 bits 0..4
inline constexpr int kCampaignTypeTwoItem = 18;
inline constexpr int kCampaignMastersItem = 19;

// Caption of combat track box j (0..4) and the label before the won boxes.
std::string_view CombatTrackCaption(int track);
inline constexpr std::string_view kCombatWonLabel = "Tr. 2 - 5 won on:";

// --- Combat track rules --------------------------------------------------------------------------------
//
// The game opens the combat tracks in order and keeps how many are open; tracks 2 to 5 are opened by
// winning leagues, so the number of won flags has to be the number of open tracks minus one. The won
// flags are set in the order the leagues are won (the first tier of two leagues, then their second
// tier): items 21, 23, 22, 24; they are cleared in the reverse order.

// Won flags set (1036 bits 4..7 clear).
int CombatWonCount(std::span<const std::uint8_t> block);
// Opens `count` combat tracks (the counter) and brings the won flags to count - 1 (none for 0),
// setting or clearing flags in the order above; flags already right stay.
void OpenCombatTracks(std::span<std::uint8_t> block, int count);
// The repair of "can't win" data: at least one and at most five tracks open, with the won flags
// in line. Returns the number of open tracks stored.
int FixCombatTracks(std::span<std::uint8_t> block);

}  // namespace vt2
