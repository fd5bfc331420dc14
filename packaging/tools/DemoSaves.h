#pragma once
// The generated save games of the README's pictures and of the Windows checks: two friends' save
// games and the game's options with texts, the same bytes on every machine.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "options/OptionsLayout.h"
#include "records/RecordEntry.h"
#include "records/SaveGameLayout.h"
#include "texts/TextLines.h"

namespace vt2 {

// A friend's save game: progress and cars from a fixed seed, the record tables filled with the
// friend's times (and a few of the other friend's), best first, as the game keeps them.
inline std::vector<std::uint8_t> DemoSaveGame(unsigned seed, const std::vector<std::string>& names) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> block(kSaveGameSize);
  for (auto& b : block) b = static_cast<std::uint8_t>(random() & random());
  for (int t = 0; t <= kLastTrack; ++t) {
    int seconds = 10 + static_cast<int>(random() % 20);
    for (int e = 0; e <= kLastEntry; ++e) {
      seconds += 1 + static_cast<int>(random() % 6);
      const int minutes = t < 20 ? 1 + static_cast<int>(random() % 2) : 0;
      WriteRecordEntry(block, t, e,
                       WorkingRecord{names[random() % names.size()], RecordTime{minutes, seconds % 60, static_cast<int>(random() % 100)}});
    }
  }
  return block;
}

inline std::vector<std::uint8_t> DemoOptions() {
  std::vector<std::uint8_t> block(kOptionsSize, 0);
  const char* lines[] = {"GET READY!", "GO GO GO", "LAST LAP", "YOU WIN", "GAME OVER", "NEW RECORD", "PIT STOP"};
  int n = 1;
  for (int line = 1; line <= 53; ++line) StoreTextLine(block, line, lines[(n++) % 7]);
  return block;
}

}  // namespace vt2
