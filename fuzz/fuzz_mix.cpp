// Mixes two arbitrary save game blocks. The input is cut in two halves, each repeated to fill a
// block. Mixing never fails on any bytes, a kept mix mixed again with the same Save Game 2 does not
// change (what every reload with Auto Mix and "Keep mixed data" does), and every row of a mixed
// time table is found in one of the two saves (the survivor table moves only its placing byte, so
// its rows may be new combinations). Showing the records is fuzz_records' part.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "records/MixReport.h"
#include "records/Mixing.h"
#include "records/SaveGameLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const std::size_t half = size / 2;
  static std::vector<std::uint8_t> save1(vt2::kSaveGameSize), save2(vt2::kSaveGameSize), mixed(vt2::kSaveGameSize),
      again(vt2::kSaveGameSize);
  vt2::fuzz::RepeatInto(save1, input.first(half), 0x00);
  vt2::fuzz::RepeatInto(save2, input.subspan(half), 0xFF);

  std::memset(mixed.data(), 0xA5, mixed.size());
  vt2::MixSaveGames(save1, save2, mixed, false);

  // Everything outside the record tables comes from Save Game 1.
  if (std::memcmp(mixed.data(), save1.data(), vt2::kRecordAreaStart) != 0) std::abort();
  if (std::memcmp(mixed.data() + vt2::kRecordAreaEnd, save1.data() + vt2::kRecordAreaEnd,
                  vt2::kSaveGameSize - vt2::kRecordAreaEnd) != 0)
    std::abort();

  // Mixing a kept mix again with the same Save Game 2 changes nothing.
  again = mixed;
  vt2::MixSaveGames(save1, save2, again, true);
  if (std::memcmp(again.data(), mixed.data(), mixed.size()) != 0) std::abort();

  const std::span<const std::uint8_t> sources[] = {save1, save2};
  const std::vector<vt2::TableOrigins> origins = vt2::MixOrigins(sources, mixed);
  for (int t = 0; t <= vt2::kLastTrack; ++t) {
    if (t == vt2::kSurvivorTrack) continue;
    for (const vt2::RowOrigin& row : origins[static_cast<std::size_t>(t)])
      if (row.source < 0) std::abort();
  }
  return 0;
}
