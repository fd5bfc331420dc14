// vt2-save-tool as a whole process: a mix of two saves against "--version", which is the floor
// (starting the process and Qt). The mix's own work (reading two 8.7 KB files, mixing, writing one
// file) costs well under a millisecond, so the two should be within 5% of each other.
//
// On disk, much of the difference is the wait for the disk: every save is made durable before
// it replaces the old file (the data is synced, then renamed over the old file, so that a power
// cut leaves the old file or the new one, never a torn one); under load the sync and the rename's
// journal commit take several milliseconds. So the tool's own cost is measured in a folder on a
// memory file system (/dev/shm, where the sync is free), and BM_ToolMixTwoSavesOnDisk shows the
// same mix with the disk's share. What remains in memory is processor time: about 0.7 ms in the
// program and Qt (reading, mixing, the REGEDIT4 text) and the rest in the system (file calls).
//
// The tool is looked for beside the build folder's bench programs (../vt2-save-tool), or where
// VT2_TOOL_PATH points.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <random>
#include <span>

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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
