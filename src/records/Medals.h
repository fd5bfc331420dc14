#pragma once
// Medal limits of the scramble, training and demolition tracks (TrackIndex 20..59) and the rating
// of a time against them.
#include <array>
#include <string>
#include <string_view>

namespace vt2 {

// The limits of one track as the program holds them: two digits are whole seconds ("22" is 0:22.00),
// six digits are MMSSCC.
struct MedalTimes {
  int track;
  std::string_view bronze;
  std::string_view silver;
  std::string_view gold;
};

inline constexpr int kFirstMedalTrack = 20;
inline constexpr int kLastMedalTrack = 59;

// One row per medal track, in TrackIndex order. The demolition rows compare like the others:
// smaller is better.
inline constexpr std::array<MedalTimes, 40> kMedalTable{{
    {20, "22", "20", "18"},
    {21, "20", "15", "11"},
    {22, "21", "17", "14"},
    {23, "22", "20", "15"},
    {24, "28", "22", "17"},
    {25, "43", "37", "31"},
    {26, "40", "34", "32"},
    {27, "011300", "010600", "010200"},
    {28, "17", "14", "11"},
    {29, "45", "38", "31"},
    {30, "47", "44", "39"},
    {31, "38", "32", "25"},
    {32, "010400", "57", "50"},
    {33, "28", "23", "19"},
    {34, "011200", "010500", "57"},
    {35, "012100", "011300", "010800"},
    {36, "011000", "010200", "53"},
    {37, "010400", "55", "45"},
    {38, "53", "46", "38"},
    {39, "010300", "51", "37"},
    {40, "55", "50", "43"},
    {41, "54", "51", "47"},
    {42, "30", "28", "26"},
    {43, "010000", "52", "46"},
    {44, "010500", "010200", "47"},
    {45, "13", "10", "08"},
    {46, "17", "13", "11"},
    {47, "13", "11", "09"},
    {48, "25", "21", "18"},
    {49, "18", "16", "14"},
    {50, "13", "11", "09"},
    {51, "36", "31", "26"},
    {52, "22", "19", "17"},
    {53, "30", "22", "21"},
    {54, "010000", "45", "42"},
    {55, "020546", "015180", "012953"},
    {56, "035890", "033360", "025843"},
    {57, "022083", "015520", "013540"},
    {58, "050560", "043020", "035552"},
    {59, "025740", "022133", "020340"},
}};

// The demo edition numbers its scramble tracks differently: the row of limits that a scramble
// table of the demo uses. 21 -> 32, 22 -> 44, 23..33 -> index - 2, 34..44 -> index - 1; every
// other index maps to itself. A permutation of 21..44.
int MapDemoTrack(int track);

// The result of rating a time: the letter "G", "S", "B", "-" (slower than bronze), or empty for a
// track without medals; the limits in six-digit MMSSCC form, or empty for such a track.
struct MedalResult {
  std::string letter;
  std::string gold;
  std::string silver;
  std::string bronze;
  friend bool operator==(const MedalResult&, const MedalResult&) = default;
};

// Rates the RecordKey `key` on `track`. In the demo edition the scramble limits are looked up
// through MapDemoTrack. A time equal to a limit earns that medal.
MedalResult Medal(int track, int key, bool demoEdition);

// "011300" gives "01:13:00"; any text that is not exactly six characters long gives "--:--:--".
std::string FormatMedalTime(std::string_view limit);

}  // namespace vt2
