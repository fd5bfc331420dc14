// Loading large files of the shapes that once cost memory without bound: the time and the peak
// memory of one load of each, as the Load command runs it (a text file through the REGEDIT4 reader,
// a ".bin" through the binary reader). Each load runs in a child process, so that its peak resident
// memory is its own. The files are generated in a temporary folder; their size is VT2_BENCH_MIB
// MiB (512 by default).
#include <benchmark/benchmark.h>

#include <QString>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/AppState.h"
#include "app/LoadCommand.h"

namespace {

std::size_t FileMiB() {
  const char* value = std::getenv("VT2_BENCH_MIB");
  return value ? std::strtoul(value, nullptr, 10) : 512;
}

// Writes `head`, then `fill` until the file holds `size` bytes, then `tail`.
void WriteShape(const std::string& path, const std::string& head, char fill, std::size_t size,
                const std::string& tail = {}) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  std::fwrite(head.data(), 1, head.size(), file);
  const std::string block(1 << 20, fill);
  std::size_t left = size - head.size() - tail.size();
  while (left > 0) {
    const std::size_t n = std::min(left, block.size());
    std::fwrite(block.data(), 1, n, file);
    left -= n;
  }
  std::fwrite(tail.data(), 1, tail.size(), file);
  std::fclose(file);
}

struct ChildReport {
  double seconds = 0;
  long peakKiB = 0;
  int status = -1;
};

// Loads `path` into Save Game 1 in a child process; its time, peak memory and load outcome.
ChildReport LoadInChild(const std::string& path) {
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    vt2::AppState state;
    const auto start = std::chrono::steady_clock::now();
    const vt2::LoadOutcome outcome = vt2::LoadFileIntoSlot(state, vt2::kSaveGame1, QString::fromStdString(path), 5);
    ChildReport report;
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    report.peakKiB = usage.ru_maxrss;
    report.status = static_cast<int>(outcome.status);
    (void)!::write(fds[1], &report, sizeof report);
    ::_exit(0);
  }
  ::close(fds[1]);
  ChildReport report;
  if (::read(fds[0], &report, sizeof report) != static_cast<ssize_t>(sizeof report)) report.status = -2;
  ::close(fds[0]);
  ::waitpid(child, nullptr, 0);
  return report;
}

void RunShape(benchmark::State& state, const std::string& name,
              const std::function<void(const std::string&, std::size_t)>& make) {
  QTemporaryDir dir;
  const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
  const std::size_t size = FileMiB() << 20;
  make(path, size);
  ChildReport report;
  for (auto _ : state) {
    report = LoadInChild(path);
    state.SetIterationTime(report.seconds);
  }
  state.counters["MiB"] = static_cast<double>(size >> 20);
  state.counters["MiB_per_s"] = static_cast<double>(size >> 20) / report.seconds;
  state.counters["peak_MiB"] = static_cast<double>(report.peakKiB) / 1024.0;
  state.counters["outcome"] = report.status;  // LoadStatus
}

void BM_Zeros(benchmark::State& state) {
  RunShape(state, "zeros.reg", [](const std::string& p, std::size_t s) { WriteShape(p, "", '\0', s); });
}
void BM_OneItemWithoutSeparators(benchmark::State& state) {
  RunShape(state, "letters.reg", [](const std::string& p, std::size_t s) { WriteShape(p, "", 'A', s); });
}
void BM_UnclosedQuote(benchmark::State& state) {
  RunShape(state, "quote.reg", [](const std::string& p, std::size_t s) { WriteShape(p, "\"", 'q', s); });
}
void BM_OverLongValueItem(benchmark::State& state) {
  RunShape(state, "value.reg",
           [](const std::string& p, std::size_t s) { WriteShape(p, "\"DataPSX\"=hex:01,", '0', s, ",02\r\n"); });
}
void BM_Utf16Zeros(benchmark::State& state) {
  RunShape(state, "utf16.reg", [](const std::string& p, std::size_t s) { WriteShape(p, "\xFF\xFE", '\0', s); });
}
void BM_CommasOnly(benchmark::State& state) {
  RunShape(state, "commas.reg", [](const std::string& p, std::size_t s) { WriteShape(p, "", ',', s); });
}
void BM_LargeBinary(benchmark::State& state) {
  RunShape(state, "large.bin", [](const std::string& p, std::size_t s) { WriteShape(p, "", '\0', s); });
}

BENCHMARK(BM_Zeros)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneItemWithoutSeparators)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnclosedQuote)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverLongValueItem)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16Zeros)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommasOnly)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeBinary)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
