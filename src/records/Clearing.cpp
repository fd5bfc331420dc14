/*
 * Rewrites the record tables of a save game block in place, in two independent ways. Clearing
 * zeroes the whole record area, then picks five names for a table at a time and stores them
 * through WriteRecordEntry, with one phrase state carried across all tables. Swapping defaults
 * parses three digit texts, checks every listed byte, and only then writes, so a refused swap
 * leaves the block as it was.
 */
#include "records/Clearing.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "records/OldDefaultRecords.h"
#include "records/RecordEntry.h"

namespace vt2 {

namespace {

constexpr int kDrawRange = 721;  // draws 0..720

// Draws 1..720 in twelve ranges of 60.
constexpr std::array<std::string_view, 12> kFillerNames = {
    "NO NAME", "NO ONE", "NO BODY", "MOOS",    "LAME", "CHICKEN",
    "2 FAST 4 U", "BE WARE", "GO AWAY", "SCUM", "WEAK", "LOSER"};

constexpr std::array<std::string_view, 5> kPhrase = {"ALL", "YOUR BASE", "ARE", "BELONG", "TO US"};

constexpr std::string_view kPhraseSpent = "ZIG";  // draw 0 once the phrase has been used

// Reads `count` groups of `width` decimal digits; false when the text is not exactly that.
bool ParseDigitGroups(std::string_view text, std::size_t width, std::size_t count, std::vector<int>& values) {
  // The exact length is checked first, so the index g * width + k below can't leave the text. With
  // width 4, "11131114" gives 1113 and 1114.
  if (text.size() != width * count) {
    return false;
  }
  values.clear();
  for (std::size_t g = 0; g < count; ++g) {
    int value = 0;
    for (std::size_t k = 0; k < width; ++k) {
      const char c = text[g * width + k];
      if (c < '0' || c > '9') {
        return false;
      }
      value = value * 10 + (c - '0');
    }
    values.push_back(value);
  }
  return true;
}

}  // namespace

ClockRandomSource::ClockRandomSource()
    : m_engine(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

ClockRandomSource::ClockRandomSource(std::uint64_t seed) : m_engine(seed) {}

double ClockRandomSource::Next() {
  // 53 random bits scaled into [0, 1); never 1.
  return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

std::array<std::string, 5> PickFillerNames(RandomSource& random, int& clearState) {
  std::array<std::string, 5> names;
  for (std::size_t k = 0; k < names.size(); ++k) {
    // A source that strays outside [0, 1) still yields a valid draw.
    const int r = std::clamp(static_cast<int>(random.Next() * kDrawRange), 0, kDrawRange - 1);
    // The phrase replaces the whole table, including names already chosen for earlier rows. The
    // early return also leaves the remaining draws untaken: a 0 at k = 3 uses four numbers from
    // the source, not five.
    if (r == 0 && clearState == 0) {
      std::copy(kPhrase.begin(), kPhrase.end(), names.begin());
      clearState = -1;
      return names;
    }
    // Subtracting 1 first makes the ranges even and keeps the top draw inside the table: 1 and 60
    // give index 0, 61 gives 1, 720 gives 11.
    names[k] = r == 0 ? kPhraseSpent : kFillerNames[static_cast<std::size_t>((r - 1) / 60)];
  }
  return names;
}

void ClearRecords(std::span<std::uint8_t> block, RandomSource& random) {
  if (block.size() < kRecordAreaEnd) {
    throw std::out_of_range("save game block too short to clear its records");
  }
  // WriteRecordEntry leaves bytes 3 and 15 of an entry alone, and bytes 1 and 2 in the survivor
  // table, so without this fill their old values would outlive the clear.
  std::fill(block.begin() + kRecordAreaStart, block.begin() + kRecordAreaEnd, std::uint8_t{0});

  // Lives outside the loop because the phrase may appear once per clear, not once per table.
  int clearState = 0;
  for (int t = 0; t <= kLastTrack; ++t) {
    WorkingRecord rec;
    // A survivor placing of 0 gives the key 1000, the worst that table can hold, so any real
    // placing beats a filler row.
    rec.time = {kFillerMinutes, kFillerSeconds, t == kSurvivorTrack ? 0 : kFillerHundredths};
    const auto names = PickFillerNames(random, clearState);
    for (int e = 0; e <= kLastEntry; ++e) {
      rec.name = names[static_cast<std::size_t>(e)];
      WriteRecordEntry(block, t, e, rec);
    }
  }
}

bool ReplaceOldDefaultRecords(std::span<std::uint8_t> block) {
  return ReplaceOldDefaultRecords(block, kOldDefaultPositions, kOldDefaultExpected, kOldDefaultReplacement);
}

bool ReplaceOldDefaultRecords(std::span<std::uint8_t> block, std::string_view positions204,
                              std::string_view expected102, std::string_view replacement102) {
  std::vector<int> positions;
  std::vector<int> expected;
  std::vector<int> replacement;
  if (!ParseDigitGroups(positions204, 4, kOldDefaultCount, positions) ||
      !ParseDigitGroups(expected102, 2, kOldDefaultCount, expected) ||
      !ParseDigitGroups(replacement102, 2, kOldDefaultCount, replacement)) {
    return false;
  }
  for (std::size_t i = 0; i < kOldDefaultCount; ++i) {
    const int position = positions[i];
    // Positions count from 1, so 0 is refused before position - 1 could go negative, while a
    // position equal to the block size still names its last byte.
    if (position < 1 || static_cast<std::size_t>(position) > block.size()) {
      return false;
    }
    if (block[static_cast<std::size_t>(position - 1)] != expected[i]) {
      return false;
    }
  }
  // A separate pass, begun only after all positions have matched; writing during the check would
  // leave a half-swapped block when a later byte differs.
  for (std::size_t i = 0; i < kOldDefaultCount; ++i) {
    block[static_cast<std::size_t>(positions[i] - 1)] = static_cast<std::uint8_t>(replacement[i]);
  }
  return true;
}

}  // namespace vt2
