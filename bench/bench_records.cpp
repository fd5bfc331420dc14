// Speed of the records library on full save game blocks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "records/Clearing.h"
#include "records/Mixing.h"
#include "records/RecordEntry.h"
#include "records/RecordsView.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every table full of distinct times, ordered best first. `offset` shifts the times so that two
// blocks interleave and the mix inserts in every table.
Bytes RealisticBlock(int offset, const char* prefix) {
  Bytes block(vt2::kSaveGameSize, 0);
  for (int t = 0; t <= vt2::kLastTrack; ++t) {
    for (int e = 0; e <= vt2::kLastEntry; ++e) {
      const int hundredths = 1000 + 200 * e + offset + t;  // distinct, ascending within a table
      vt2::WorkingRecord rec;
      rec.name = std::string(prefix) + std::to_string(t) + "-" + std::to_string(e);
      rec.time = t == vt2::kSurvivorTrack ? vt2::RecordTime{0, 0, 90 - 10 * e - offset / 100}
                                          : vt2::RecordTime{hundredths / 6000, hundredths / 100 % 60, hundredths % 100};
      vt2::WriteRecordEntry(block, t, e, rec);
    }
  }
  return block;
}

void BM_MixSaveGames(benchmark::State& state) {
  const Bytes save1 = RealisticBlock(0, "ONE");
  const Bytes save2 = RealisticBlock(100, "TWO");
  Bytes mixed(vt2::kSaveGameSize, 0);
  for (auto _ : state) {
    vt2::MixSaveGames(save1, save2, mixed, /*mixedIsBase=*/false);
    benchmark::DoNotOptimize(mixed.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MixSaveGames);

void BM_AllTimeRows(benchmark::State& state) {
  const Bytes block = RealisticBlock(0, "ONE");
  for (auto _ : state) {
    std::size_t total = 0;
    for (int t = 0; t <= vt2::kLastTrack; ++t) {
      for (int e = 0; e <= vt2::kLastEntry; ++e) {
        total += vt2::TimeRowText(block, t, e, false).size() + vt2::NameText(block, t, e).size();
      }
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_AllTimeRows);

void BM_ClearRecords(benchmark::State& state) {
  Bytes block(vt2::kSaveGameSize, 0);
  vt2::ClockRandomSource random(1);
  for (auto _ : state) {
    vt2::ClearRecords(block, random);
    benchmark::DoNotOptimize(block.data());
  }
}
BENCHMARK(BM_ClearRecords);

}  // namespace

BENCHMARK_MAIN();
