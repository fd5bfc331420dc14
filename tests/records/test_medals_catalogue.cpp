// Medal limits and ratings, the demo edition's renumbering, and the track catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "records/Medals.h"
#include "records/SaveGameLayout.h"
#include "records/TrackCatalogue.h"

namespace vt2 {
namespace {

// The limits as keys (MMSSCC read as a number); two-digit limits are whole seconds.
struct Limits {
  // A key puts minutes, seconds and hundredths side by side in decimal, so comparing keys as plain
  // numbers orders the times. Smaller is better, hence gold < silver < bronze in every row.
  int track, bronze, silver, gold;
};
// Examples: 11300 is 01:13:00 and 22083 is 02:20:83. The rows cover tracks 20 to 59 once each,
// which the demo test relies on when it looks rows up.
constexpr Limits kLimits[] = {
    {20, 2200, 2000, 1800},     {21, 2000, 1500, 1100},     {22, 2100, 1700, 1400},
    {23, 2200, 2000, 1500},     {24, 2800, 2200, 1700},     {25, 4300, 3700, 3100},
    {26, 4000, 3400, 3200},     {27, 11300, 10600, 10200},  {28, 1700, 1400, 1100},
    {29, 4500, 3800, 3100},     {30, 4700, 4400, 3900},     {31, 3800, 3200, 2500},
    {32, 10400, 5700, 5000},    {33, 2800, 2300, 1900},     {34, 11200, 10500, 5700},
    {35, 12100, 11300, 10800},  {36, 11000, 10200, 5300},   {37, 10400, 5500, 4500},
    {38, 5300, 4600, 3800},     {39, 10300, 5100, 3700},    {40, 5500, 5000, 4300},
    {41, 5400, 5100, 4700},     {42, 3000, 2800, 2600},     {43, 10000, 5200, 4600},
    {44, 10500, 10200, 4700},   {45, 1300, 1000, 800},      {46, 1700, 1300, 1100},
    {47, 1300, 1100, 900},      {48, 2500, 2100, 1800},     {49, 1800, 1600, 1400},
    {50, 1300, 1100, 900},      {51, 3600, 3100, 2600},     {52, 2200, 1900, 1700},
    {53, 3000, 2200, 2100},     {54, 10000, 4500, 4200},    {55, 20546, 15180, 12953},
    {56, 35890, 33360, 25843},  {57, 22083, 15520, 13540},  {58, 50560, 43020, 35552},
    {59, 25740, 22133, 20340},
};

// Pads a key with zeros to the six digits used in MedalResult, so 1800 becomes "001800". The key
// must be non-negative with at most six digits, since the padding length is computed unsigned.
std::string Six(int key) {
  std::string s = std::to_string(key);
  return std::string(6 - s.size(), '0') + s;
}

// A time equal to a limit still earns that medal, and one hundredth more falls to the next. For
// track 20, 1800 gives G, 1801 S, 2000 S, 2001 B, 2200 B and 2201 "-".
TEST(MedalTest, EveryRowAtAndJustAboveEachLimit) {
  for (const auto& row : kLimits) {
    struct Probe {
      int key;
      const char* letter;
    };
    const Probe probes[] = {
        {0, "G"},                                   // an empty entry earns gold
        {row.gold, "G"},   {row.gold + 1, "S"},
        {row.silver, "S"}, {row.silver + 1, "B"},
        {row.bronze, "B"}, {row.bronze + 1, "-"},
        {595999, "-"},
    };
    for (const auto& p : probes) {
      const MedalResult m = Medal(row.track, p.key, /*demoEdition=*/false);
      EXPECT_EQ(m.letter, p.letter) << "track " << row.track << " key " << p.key;
      // The three limits come back whatever the letter is, even for "-", so a caller can show what
      // would have been needed.
      EXPECT_EQ(m.gold, Six(row.gold)) << "track " << row.track;
      EXPECT_EQ(m.silver, Six(row.silver)) << "track " << row.track;
      EXPECT_EQ(m.bronze, Six(row.bronze)) << "track " << row.track;
    }
  }
}

// Tracks 19 and 60 are the direct neighbours of the rated range 20 to 59, and -1 lies outside the
// tables. The demo flag must not give any of them a medal row.
TEST(MedalTest, TracksWithoutMedalsGiveEmptyResults) {
  for (int track : {-1, 0, 19, 60, 61, 62, 65, 66}) {
    for (bool demo : {false, true}) {
      EXPECT_EQ(Medal(track, 1800, demo), MedalResult{}) << "track " << track << " demo " << demo;
    }
  }
}

// Once sorted, the 24 images must read 21, 22, up to 44 without a gap. That rules out both a row
// used by two tracks and a row outside the scramble range.
TEST(MedalTest, DemoMapIsAPermutationOfTheScrambleTracks) {
  std::vector<int> images;
  for (int t = 21; t <= 44; ++t) images.push_back(MapDemoTrack(t));
  std::sort(images.begin(), images.end());
  for (int k = 0; k < 24; ++k) EXPECT_EQ(images[static_cast<std::size_t>(k)], 21 + k) << "image " << k;

  struct Case {
    int track, row;
  };
  // Tracks 20 and 45 border the renumbered range and map to themselves, as do 0 and 66. Inside the
  // range the pairs are not a constant shift, so they have to come from a table.
  const Case cases[] = {{20, 20}, {21, 32}, {22, 44}, {23, 21}, {33, 31}, {34, 33},
                        {44, 43}, {45, 45}, {0, 0},   {66, 66}};
  for (const auto& c : cases) EXPECT_EQ(MapDemoTrack(c.track), c.row) << "track " << c.track;
}

// Outside 21 to 44 the mapped row is the track itself, so this loop also shows that the demo flag
// leaves those tracks alone.
TEST(MedalTest, DemoEditionRatesScrambleTracksWithTheMappedRow) {
  for (int track = 20; track <= 59; ++track) {
    const int row = MapDemoTrack(track);
    // The result is dereferenced without a check. That holds because the map keeps 20 to 59 within
    // 20 to 59 and kLimits has a row for each.
    const auto& limits = *std::find_if(std::begin(kLimits), std::end(kLimits),
                                       [row](const Limits& l) { return l.track == row; });
    // A key exactly on the mapped row's silver limit must give "S".
    const MedalResult m = Medal(track, limits.silver, /*demoEdition=*/true);
    EXPECT_EQ(m.letter, "S") << "track " << track;
    EXPECT_EQ(m.gold, Six(limits.gold)) << "track " << track;
    EXPECT_EQ(m.silver, Six(limits.silver)) << "track " << track;
    EXPECT_EQ(m.bronze, Six(limits.bronze)) << "track " << track;
  }
  // Track 21 of the demo uses row 32: 010400, 005700, 005000.
  EXPECT_EQ(Medal(21, 5000, true), (MedalResult{"G", "005000", "005700", "010400"}));
  // The same 5000 is exactly gold on row 32 but far above the bronze limit 2000 of row 21, so the
  // two editions cannot be confused here.
  EXPECT_EQ(Medal(21, 5000, false).letter, "-");
}

// Only a text of exactly six characters is split into pairs. Other lengths, including the empty
// text, give dashes, so a missing limit can be displayed without a special case.
TEST(MedalTest, FormatMedalTime) {
  struct Case {
    std::string_view in, out;
  };
  const Case cases[] = {{"011300", "01:13:00"}, {"002200", "00:22:00"}, {"", "--:--:--"},
                        {"22", "--:--:--"},     {"0113000", "--:--:--"}};
  for (const auto& c : cases) EXPECT_EQ(FormatMedalTime(c.in), c.out) << "'" << c.in << "'";
}

// The order inside a group is part of the expectation, so the lists are compared unsorted. Both
// expected and captions are indexed by group and need an entry for every group in kTrackGroups.
TEST(CatalogueTest, GroupsHoldEveryTableOnce) {
  const std::vector<std::vector<int>> expected = {
      {14, 9, 3, 15, 8, 6, 2, 13, 5, 0, 12, 11, 4, 10, 7, 1, 19, 18, 17, 16},
      {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44},
      {45, 46, 47, 48, 49, 50, 51, 52, 53, 54},
      {55, 56, 57, 58, 59},
      {60, 61},
      {65},
      {66},
      {62, 63, 64}};
  const char* captions[] = {"Main Tracks",   "Scramble Tracks", "Training Tracks", "Demolition Tracks",
                            "Pursuit Mode",  "Survivor Mode",   "All Tracks Mode", "???"};
  // A multiset keeps duplicates, so a track listed in two groups gives a count of 2 below; a plain
  // set would hide it.
  std::multiset<int> seen;
  for (std::size_t g = 0; g < kTrackGroups.size(); ++g) {
    EXPECT_EQ(kTrackGroups[g].caption, captions[g]) << "group " << g;
    const std::vector<int> tracks(kTrackGroups[g].tracks.begin(), kTrackGroups[g].tracks.end());
    EXPECT_EQ(tracks, expected[g]) << "group " << g;
    for (int t : tracks) {
      seen.insert(t);
      // TrackGroupOf must be the inverse of the group lists, returning the index of the group that
      // holds the track.
      EXPECT_EQ(TrackGroupOf(t), static_cast<int>(g)) << "track " << t;
    }
  }
  for (int t = 0; t <= kLastTrack; ++t) EXPECT_EQ(seen.count(t), 1u) << "track " << t;
  // 67 is the first number past the last track and belongs to no group.
  EXPECT_EQ(TrackGroupOf(67), -1);
}

// The world tabs read one after another give the Main Tracks group in its order, and the three
// parts together give Scramble Tracks 20 to 44. A change to a group therefore needs the same
// change here.
TEST(CatalogueTest, WorldTabsAndScrambleParts) {
  const std::vector<std::vector<int>> worlds = {
      {14, 9, 3}, {15, 8, 6, 2}, {13, 5, 0}, {12, 11, 4}, {10, 7, 1}, {19, 18, 17, 16}};
  std::set<std::string_view> worldCaptions;
  for (std::size_t w = 0; w < kWorldTabs.size(); ++w) {
    EXPECT_EQ(std::vector<int>(kWorldTabs[w].tracks.begin(), kWorldTabs[w].tracks.end()), worlds[w])
        << "world tab " << w;
    EXPECT_FALSE(kWorldTabs[w].caption.empty()) << "world tab " << w;
    // The set drops repeated captions, so the size check after the loop fails if two tabs share
    // one.
    worldCaptions.insert(kWorldTabs[w].caption);
  }
  EXPECT_EQ(worldCaptions.size(), kWorldTabs.size()) << "world tab captions must differ";

  const struct {
    const char* caption;
    int first, last;
  } parts[] = {{"Part 1", 20, 28}, {"Part 2", 29, 37}, {"Part 3", 38, 44}};
  for (std::size_t p = 0; p < kScrambleParts.size(); ++p) {
    EXPECT_EQ(kScrambleParts[p].caption, parts[p].caption);
    std::vector<int> range;
    for (int t = parts[p].first; t <= parts[p].last; ++t) range.push_back(t);
    EXPECT_EQ(std::vector<int>(kScrambleParts[p].tracks.begin(), kScrambleParts[p].tracks.end()), range)
        << parts[p].caption;
  }
}

TEST(CatalogueTest, Captions) {
  std::set<std::string_view> named;
  for (int t = 0; t <= kLastTrack; ++t) {
    const std::string_view caption = TrackCaption(t);
    if (t >= 62 && t <= 64) {
      EXPECT_EQ(caption, "???") << "track " << t;
    } else {
      EXPECT_FALSE(caption.empty()) << "track " << t;
      EXPECT_NE(caption, "???") << "track " << t;
      named.insert(caption);
    }
  }
  EXPECT_EQ(named.size(), 64u) << "the 64 named tracks need distinct captions";
  EXPECT_EQ(TrackCaption(21), "Track 21");
  EXPECT_TRUE(TrackCaption(67).empty());
}

}  // namespace
}  // namespace vt2
