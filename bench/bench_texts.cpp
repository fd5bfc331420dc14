// Writing and reading the text lines file for a block whose 53 lines are all full.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "texts/TextLines.h"
#include "texts/TextLinesFile.h"

namespace {

// Fills each line to the maxLength its own layout gives, so the write and import benchmarks handle
// the longest text every line can hold.
std::vector<std::uint8_t> FullOptions() {
  std::vector<std::uint8_t> options(5888, 0);
  for (int n = vt2::kFirstTextLine; n <= vt2::kLastTextLine; ++n) {
    const int maxLength = vt2::TextLineLayout(n).maxLength;
    std::string text;
    for (int i = 0; i < maxLength; ++i) text += static_cast<char>('A' + (n + i) % 26);
    vt2::StoreTextLine(options, n, text);
  }
  return options;
}

void BM_WriteTextFile(benchmark::State& state) {
  const auto options = FullOptions();
  for (auto _ : state) {
    // The result is built and destroyed inside the loop, so its allocation and release count in
    // the time.
    vt2::TextExport out = vt2::WriteTextFile(options, "Vt2 Save Mixer v0.0.291", "retail");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_WriteTextFile);

void BM_ImportTextFile(benchmark::State& state) {
  auto options = FullOptions();
  // Exported once before the timed loop, so the import is measured alone.
  const std::string file = vt2::WriteTextFile(options, "Vt2 Save Mixer v0.0.291", "retail").bytes;
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());
  for (auto _ : state) {
    auto warnings = vt2::ImportTextLines(options, bytes);
    benchmark::DoNotOptimize(warnings);
    benchmark::DoNotOptimize(options.data());
  }
  // Total bytes over all passes, from which the library reports a rate per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ImportTextFile);

// The largest file the import accepts: 1000000 bytes of long text lines.
void BM_ReadLargestTextFile(benchmark::State& state) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(vt2::kMaxTextFileSize);
  while (bytes.size() < vt2::kMaxTextFileSize) {
    // size() is the index of the byte being added, so index 19999 gets the newline: 19999 letters,
    // then a line end.
    bytes.push_back(bytes.size() % 20000 == 19999 ? '\n' : 'x');
  }
  for (auto _ : state) {
    vt2::TextFileRead read = vt2::ReadTextLinesFile(bytes);
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadLargestTextFile);

}  // namespace

BENCHMARK_MAIN();
