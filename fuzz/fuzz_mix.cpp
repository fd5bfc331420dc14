// Mixes two arbitrary save game blocks and shows the records of the result. The input is cut in
// two halves, each repeated to fill a block. Mixing never fails on any bytes, a kept mix mixed
// again with the same Save Game 2 does not change (what every reload with Auto Mix and "Keep mixed
// data" does), and the records of the mix can always be shown as text and JSON.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "cli/RecordsOutput.h"
#include "records/Mixing.h"
#include "records/SaveGameLayout.h"

namespace {

std::vector<std::uint8_t> Fill(std::span<const std::uint8_t> bytes, std::uint8_t fallback) {
  std::vector<std::uint8_t> block(vt2::kSaveGameSize, fallback);
  if (!bytes.empty())
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = bytes[i % bytes.size()];
  return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const std::size_t half = size / 2;
  const std::vector<std::uint8_t> save1 = Fill(input.first(half), 0x00);
  const std::vector<std::uint8_t> save2 = Fill(input.subspan(half), 0xFF);

  std::vector<std::uint8_t> mixed(vt2::kSaveGameSize, 0xA5);
  vt2::MixSaveGames(save1, save2, mixed, false);

  // Everything outside the record tables comes from Save Game 1.
  for (std::size_t i = 0; i < vt2::kSaveGameSize; ++i) {
    const bool inRecords = i >= vt2::kRecordAreaStart && i < vt2::kRecordAreaEnd;
    if (!inRecords && mixed[i] != save1[i]) std::abort();
  }

  // Mixing a kept mix again with the same Save Game 2 changes nothing.
  std::vector<std::uint8_t> again = mixed;
  vt2::MixSaveGames(save1, save2, again, true);
  if (again != mixed) std::abort();

  for (bool demo : {false, true}) {
    (void)vt2::RecordsText(mixed, demo);
    (void)vt2::RecordsJson(mixed, demo);
  }
  return 0;
}
