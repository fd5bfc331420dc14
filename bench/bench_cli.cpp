// vt2-save-tool as a whole process: a mix of two saves against "--version", which is the floor
// (starting the process and Qt). The mix's own work (reading two 8.7 KB files, mixing, writing one
// file) costs well under a millisecond; the goal is the two within 5% of each other.
//
// On disk, much of the difference is the wait for the disk: every save is made durable before
// it replaces the old file (the data is synced, then renamed over the old file, so that a power
// cut leaves the old file or the new one, never a torn one); under load the sync and the rename's
// journal commit take several milliseconds. So the tool's own cost is measured in a folder on a
// memory file system (/dev/shm, where the sync is free), and BM_ToolMixTwoSavesOnDisk shows the
// same mix with the disk's share. What remains in memory is processor time: about 0.8 M
// instructions more than "--version" in the program and Qt (reading, mixing, the REGEDIT4 text;
// 5.2 M against 4.4 M under callgrind) and the rest in the system (file calls, the durable save's).
//
// BM_ToolMixPaired/N pairs the anchor with the mix in one run: 100 pairs of "--version" and a mix
// of N saves (N = 2 and 32) in the memory folder, the order inside a pair alternating, and reports
// the medians of both and the median of the pairs' ratios (targets: 1.05 at N = 2, 1.10 at
// N = 32), in wall time and in the tool's processor time.
//
// The tool is looked for beside the build folder's bench programs (../vt2-save-tool), or where
// VT2_TOOL_PATH points.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <span>
#include <vector>

#include <sys/resource.h>

#include "records/RecordEntry.h"
#include "records/SaveGameLayout.h"
#include "storage/RegText.h"

namespace {

QString ToolPath() {
  const QString fromEnv = qEnvironmentVariable("VT2_TOOL_PATH");
  if (!fromEnv.isEmpty()) return fromEnv;
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../vt2-save-tool"));
}

// A save game with every record table full, so the mix has real work in every table.
QByteArray SaveGame(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> block(vt2::kSaveGameSize);
  for (auto& b : block) b = static_cast<std::uint8_t>(random());
  for (int t = 0; t <= vt2::kLastTrack; ++t)
    for (int e = 0; e <= vt2::kLastEntry; ++e)
      vt2::WriteRecordEntry(block, t, e,
                            vt2::WorkingRecord{"Driver" + std::to_string(seed), {e + 1, static_cast<int>(random() % 60), 0}});
  return QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size()));
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double ChildCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Wall time per run; the counter tool_cpu_ms is the processor time the tool itself used, which a
// busy machine disturbs far less than the wall time.
void RunTool(benchmark::State& state, const QStringList& arguments, const QString& folder) {
  const double cpuBefore = ChildCpuSeconds();
  for (auto _ : state) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(ToolPath(), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
      static std::string error;
      error = "vt2-save-tool failed: " + process.readAllStandardError().toStdString();
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.counters["tool_cpu_ms"] =
      benchmark::Counter((ChildCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(state.iterations()));
}

// One run of the tool: wall and processor milliseconds; a negative wall time when it failed.
struct ToolRun {
  double wallMs = -1;
  double cpuMs = 0;
};
ToolRun RunOnce(const QStringList& arguments, const QString& folder) {
  const double cpuBefore = ChildCpuSeconds();
  QProcess process;
  process.setWorkingDirectory(folder);
  QElapsedTimer timer;
  timer.start();
  process.start(ToolPath(), arguments);
  const bool done = process.waitForFinished(60000) && process.exitCode() == 0;
  ToolRun run;
  run.wallMs = done ? static_cast<double>(timer.nsecsElapsed()) / 1e6 : -1;
  run.cpuMs = (ChildCpuSeconds() - cpuBefore) * 1000.0;
  return run;
}

bool WriteSaves(const QTemporaryDir& folder) {
  for (const auto& [name, seed] : {std::pair{"one.bin", 1u}, std::pair{"two.reg", 2u}}) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly)) return false;
    QByteArray block = SaveGame(seed);
    if (QString::fromLatin1(name).endsWith(QStringLiteral(".reg"))) {
      // REGEDIT4 text, so the mix reads both forms.
      const std::string text = vt2::WriteRegText(
          std::span(reinterpret_cast<const std::uint8_t*>(block.constData()), static_cast<std::size_t>(block.size())),
          "HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys", vt2::kSaveGameValueName);
      block = QByteArray::fromStdString(text);
    }
    file.write(block);
  }
  // Thirty further saves for the mix of 32.
  for (unsigned seed = 3; seed <= 32; ++seed) {
    QFile file(folder.filePath(QStringLiteral("save%1.bin").arg(seed)));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(SaveGame(seed));
  }
  return true;
}

// The scratch folder on a memory file system where there is one.
QTemporaryDir& Folder() {
  static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/vt2-bench-XXXXXX")
                                                                         : QDir::tempPath() + QStringLiteral("/vt2-bench-XXXXXX"));
  static const bool written = WriteSaves(folder);
  (void)written;
  return folder;
}

// The scratch folder on the disk that holds the system's temporary folder.
QTemporaryDir& DiskFolder() {
  static QTemporaryDir folder;
  static const bool written = WriteSaves(folder);
  (void)written;
  return folder;
}

void BM_ToolVersion(benchmark::State& state) { RunTool(state, {QStringLiteral("--version")}, Folder().path()); }
BENCHMARK(BM_ToolVersion)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_ToolMixTwoSaves(benchmark::State& state) {
  RunTool(state, {QStringLiteral("mix"), QStringLiteral("one.bin"), QStringLiteral("two.reg"), QStringLiteral("-o"),
                  QStringLiteral("mixed.reg")},
          Folder().path());
}
BENCHMARK(BM_ToolMixTwoSaves)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_ToolMixTwoSavesOnDisk(benchmark::State& state) {
  RunTool(state, {QStringLiteral("mix"), QStringLiteral("one.bin"), QStringLiteral("two.reg"), QStringLiteral("-o"),
                  QStringLiteral("mixed.reg")},
          DiskFolder().path());
}
BENCHMARK(BM_ToolMixTwoSavesOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// "--version" and a mix of N saves, alternated, so that both see the same machine.
void BM_ToolMixPaired(benchmark::State& state) {
  const int saves = static_cast<int>(state.range(0));
  QStringList mix = {QStringLiteral("mix"), QStringLiteral("one.bin"), QStringLiteral("two.reg")};
  for (int seed = 3; seed <= saves; ++seed) mix.append(QStringLiteral("save%1.bin").arg(seed));
  mix += {QStringLiteral("-o"), QStringLiteral("mixed.reg")};
  const QString folder = Folder().path();
  std::vector<double> versionWall, mixWall, versionCpu, mixCpu, wallRatio, cpuRatio;
  for (auto _ : state) {
    // The order inside a pair alternates, so that a machine getting busier weighs on both alike.
    ToolRun version, mixed;
    if (versionWall.size() % 2 == 0) {
      version = RunOnce({QStringLiteral("--version")}, folder);
      mixed = RunOnce(mix, folder);
    } else {
      mixed = RunOnce(mix, folder);
      version = RunOnce({QStringLiteral("--version")}, folder);
    }
    if (version.wallMs < 0 || mixed.wallMs < 0) {
      state.SkipWithError("vt2-save-tool failed");
      return;
    }
    versionWall.push_back(version.wallMs);
    mixWall.push_back(mixed.wallMs);
    versionCpu.push_back(version.cpuMs);
    mixCpu.push_back(mixed.cpuMs);
    wallRatio.push_back(mixed.wallMs / version.wallMs);
    if (version.cpuMs > 0) cpuRatio.push_back(mixed.cpuMs / version.cpuMs);
    state.SetIterationTime(mixed.wallMs / 1000.0);
  }
  state.counters["version_ms"] = Median(versionWall);
  state.counters["mix_ms"] = Median(mixWall);
  state.counters["ratio"] = Median(wallRatio);
  state.counters["cpu_ratio"] = Median(cpuRatio);
  std::printf("tool, %d saves, medians of %zu pairs: --version %.2f ms, mix %.2f ms, ratio %.3f (median of the pairs' "
              "ratios; target <= %.2f); processor time %.2f / %.2f ms, ratio %.3f\n",
              saves, mixWall.size(), Median(versionWall), Median(mixWall), Median(wallRatio), saves <= 2 ? 1.05 : 1.10,
              Median(versionCpu), Median(mixCpu), Median(cpuRatio));
}
BENCHMARK(BM_ToolMixPaired)->Arg(2)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
