/*
 * Rates a time by turning a track's limits into six-digit text and comparing their number with the
 * key, best medal first. Limits and keys share the form minutes * 10000 + seconds * 100 +
 * hundredths, so a plain integer comparison is enough.
 */
#include "records/Medals.h"

#include <algorithm>
#include <charconv>

namespace vt2 {

namespace {

// "22" (whole seconds) becomes "002200"; six-digit limits stay as they are.
std::string SixDigitLimit(std::string_view limit) {
  if (limit.size() == 2) {
    return "00" + std::string(limit) + "00";
  }
  return std::string(limit);
}

int LimitValue(const std::string& limit) {
  int value = 0;
  // Parses in base 10, so leading zeros do no harm: "002200" becomes 2200, the key of 22 seconds.
  std::from_chars(limit.data(), limit.data() + limit.size(), value);
  return value;
}

}  // namespace

int MapDemoTrack(int track) {
  if (track == 21) return 32;
  if (track == 22) return 44;
  if (track >= 23 && track <= 33) return track - 2;
  if (track >= 34 && track <= 44) return track - 1;
  return track;
}

MedalResult Medal(int track, int key, bool demoEdition) {
  MedalResult result;
  if (track < kFirstMedalTrack || track > kLastMedalTrack) {
    return result;
  }
  // Only the limits row changes for the demo. Demo track 21 uses row 32, with gold 005000 and
  // silver 005700, so a key of 5200 earns "S".
  const int row = demoEdition ? MapDemoTrack(track) : track;
  const auto it = std::find_if(kMedalTable.begin(), kMedalTable.end(),
                               [row](const MedalTimes& m) { return m.track == row; });
  if (it == kMedalTable.end()) {
    // Cannot happen: the table covers 20..59 and the demo map stays inside 21..44.
    result.gold = result.silver = result.bronze = "000000";
  } else {
    result.gold = SixDigitLimit(it->gold);
    result.silver = SixDigitLimit(it->silver);
    result.bronze = SixDigitLimit(it->bronze);
  }

  // The limits grow from gold to bronze, so the first one that the key does not exceed is the best
  // medal earned.
  if (key <= LimitValue(result.gold)) {
    result.letter = "G";
  } else if (key <= LimitValue(result.silver)) {
    result.letter = "S";
  } else if (key <= LimitValue(result.bronze)) {
    result.letter = "B";
  } else {
    result.letter = "-";
  }
  return result;
}

std::string FormatMedalTime(std::string_view limit) {
  if (limit.size() != 6) {
    return "--:--:--";
  }
  std::string text;
  text.reserve(8);
  text.append(limit.substr(0, 2)).append(":").append(limit.substr(2, 2)).append(":").append(limit.substr(4, 2));
  return text;
}

}  // namespace vt2
