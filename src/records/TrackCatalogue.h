#pragma once
// Which record table belongs where in the records view: the eight group tabs of SSTabTrack, the six
// world tabs of SSTabMainTrck, the three parts of SSTabScramble, and a caption for every track.
#include <array>
#include <span>
#include <string_view>

namespace vt2 {

// A tab and the TrackIndex values it shows, in display order.
struct TrackGroup {
  std::string_view caption;
  std::span<const int> tracks;
};

namespace catalogue_detail {
inline constexpr int kMainTracks[] = {14, 9, 3, 15, 8, 6, 2, 13, 5, 0, 12, 11, 4, 10, 7, 1, 19, 18, 17, 16};
inline constexpr int kScrambleTracks[] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32,
                                          33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44};
inline constexpr int kTrainingTracks[] = {45, 46, 47, 48, 49, 50, 51, 52, 53, 54};
inline constexpr int kDemolitionTracks[] = {55, 56, 57, 58, 59};
inline constexpr int kPursuitTracks[] = {60, 61};
inline constexpr int kSurvivorTables[] = {65};
inline constexpr int kAllTracksTables[] = {66};
inline constexpr int kUnknownTables[] = {62, 63, 64};
}  // namespace catalogue_detail

// The tabs of SSTabTrack, in tab order. Tab 0 spreads its tracks over the world tabs and tab 1 over
// the scramble parts; their track lists here follow those tabs' order.
inline constexpr std::array<TrackGroup, 8> kTrackGroups{{
    {"Main Tracks", catalogue_detail::kMainTracks},
    {"Scramble Tracks", catalogue_detail::kScrambleTracks},
    {"Training Tracks", catalogue_detail::kTrainingTracks},
    {"Demolition Tracks", catalogue_detail::kDemolitionTracks},
    {"Pursuit Mode", catalogue_detail::kPursuitTracks},
    {"Survivor Mode", catalogue_detail::kSurvivorTables},
    {"All Tracks Mode", catalogue_detail::kAllTracksTables},
    {"???", catalogue_detail::kUnknownTables},
}};

// The world tabs of SSTabMainTrck (inside "Main Tracks"), in tab order; the captions are ours.
inline constexpr std::array<TrackGroup, 6> kWorldTabs{{
    {"World 1", std::span<const int>(catalogue_detail::kMainTracks).subspan(0, 3)},    // 14, 9, 3
    {"World 2", std::span<const int>(catalogue_detail::kMainTracks).subspan(3, 4)},    // 15, 8, 6, 2
    {"World 3", std::span<const int>(catalogue_detail::kMainTracks).subspan(7, 3)},    // 13, 5, 0
    {"World 4", std::span<const int>(catalogue_detail::kMainTracks).subspan(10, 3)},   // 12, 11, 4
    {"World 5", std::span<const int>(catalogue_detail::kMainTracks).subspan(13, 3)},   // 10, 7, 1
    {"World 6", std::span<const int>(catalogue_detail::kMainTracks).subspan(16, 4)},   // 19, 18, 17, 16
}};

// The parts of SSTabScramble (inside "Scramble Tracks"), in tab order.
inline constexpr std::array<TrackGroup, 3> kScrambleParts{{
    {"Part 1", std::span<const int>(catalogue_detail::kScrambleTracks).subspan(0, 9)},   // 20..28
    {"Part 2", std::span<const int>(catalogue_detail::kScrambleTracks).subspan(9, 9)},   // 29..37
    {"Part 3", std::span<const int>(catalogue_detail::kScrambleTracks).subspan(18, 7)},  // 38..44
}};

// The index into kTrackGroups of the tab that shows `track`, or -1 outside 0..66.
int TrackGroupOf(int track);

// The caption of the frame of `track`: "Track <index>" for the game's tracks and modes, "???" for
// the uninterpreted tables 62..64, and the empty text outside 0..66.
std::string_view TrackCaption(int track);

}  // namespace vt2
