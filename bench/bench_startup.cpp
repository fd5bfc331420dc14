// Start-up of the window against a bare Qt window, started the same way, in matched pairs.
//
// Each pair starts this executable twice as a child process: once building the program's main
// window as the program does (vt2-save-mixer's own start-up, command line included), once a bare
// QMainWindow with a QTabWidget of four empty tabs. Both load the same program and Qt, show their
// window offscreen and end at the first pass of the event loop; the time is from starting the
// process to the child's word that it got there. The order inside a pair alternates, so that a
// machine getting busier or quieter weighs on both alike.
//
//  - start-up: the program without files (goal: median at most 1.15 times the bare window's);
//  - with two files: two save games named on the command line, as the desktop's "Open With"
//    passes them (goal: at most 1.4 times the bare window's);
//  - peak memory: the children stay two seconds and then give their peak resident size
//    (goal: the program at most 1.2 times the bare window).
//
// Prints the medians of each side and the median of the pairs' ratios, for the start-ups in wall
// time and, below, in the children's processor time. A figure, not a test:
// nothing here fails on a slow machine.
//
//   bench_startup [--pairs=N] [-- ARGUMENT...]
//
// N >= 12 (12 when not given). Arguments after "--" go to every start of the program, before the
// files where files are named: "-- /demo /-demowarning" measures the demo edition's start-up.
//
// Runs headless (QT_QPA_PLATFORM=offscreen unless another platform is set).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "app/CommandLine.h"
#include "app/Version.h"
#include "records/RecordEntry.h"
#include "records/SaveGameLayout.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/OneWindow.h"

namespace {

constexpr const char* kChildMain = "--child=main";
constexpr const char* kChildBare = "--child=bare";
constexpr const char* kHold = "--hold";  // stay two seconds, then give the peak memory
constexpr const char* kReadyLine = "ready";
constexpr int kHoldMs = 2000;

// The peak resident size of this process in kB (0 where the system does not tell).
long PeakResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return 0;
}

// The processor time of this process so far (user and system, every thread), in ms.
double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The child: builds its window, shows it and reports at the first pass of the event loop (or,
// held, two seconds after it started, with its peak memory).
int RunChild(bool mainWindow, bool hold, int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  QApplication app(argc, argv);
  std::unique_ptr<QMainWindow> window;
  vt2::OneWindowStart one;  // the program's one window per user, listening while the child runs
  if (mainWindow) {
    // As the program's main() does.
    QApplication::setApplicationName(QString::fromUtf8(vt2::kProgramTitle.data(), qsizetype(vt2::kProgramTitle.size())));
    QApplication::setApplicationVersion(
        QString::fromUtf8(vt2::kVersionText.data(), qsizetype(vt2::kVersionText.size())));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeAll(QString::fromLatin1(kChildMain));
    arguments.removeAll(QString::fromLatin1(kHold));
    vt2::MainWindowSetup setup;
    setup.commandLine = vt2::JoinArguments(arguments);
    one = vt2::StartOneWindow(vt2::OneWindowServerName(), vt2::FilesToHandOver(arguments));
    if (one.handed) {
      std::fprintf(stderr, "another window of the program is running: its files went there\n");
      return 4;
    }
    window = std::make_unique<vt2::frmVt2SaveMixer>(setup);
  } else {
    window = std::make_unique<QMainWindow>();
    auto* tabs = new QTabWidget;
    for (const char* caption : {"Save Game &1", "Save Game &2", "Mixed Save Game (&3)", "Game Options [&4]"}) {
      tabs->addTab(new QWidget, QString::fromLatin1(caption));
    }
    window->setCentralWidget(tabs);
    window->resize(681, 496);
  }
  window->show();
  const int wait = hold ? std::max(0, kHoldMs - static_cast<int>(sinceStart.elapsed())) : 0;
  QTimer::singleShot(wait, [hold] {
    // A message box left open by the start-up would have run this timer inside its own loop.
    const bool modal = QApplication::activeModalWidget() != nullptr;
    std::printf("%s %.2f %ld%s\n", kReadyLine, ProcessCpuMs(), PeakResidentKb(), modal ? " modal" : "");
    std::fflush(stdout);
    QCoreApplication::exit(modal ? 2 : 0);
  });
  return app.exec();
}

struct ChildResult {
  double ms = -1;      // to the child's word
  double cpuMs = 0;    // the child's processor time to its word
  long peakKb = 0;     // the child's peak memory at its word
};

ChildResult RunChildProcess(const QStringList& arguments) {
  QProcess child;
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments(arguments);
  child.setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer timer;
  timer.start();
  child.start();
  QByteArray output;
  while (!output.contains('\n')) {
    if (!child.waitForReadyRead(30000)) break;
    output += child.readAllStandardOutput();
  }
  ChildResult result;
  const double ms = double(timer.nsecsElapsed()) / 1e6;
  child.waitForFinished(30000);
  const QList<QByteArray> words = output.trimmed().split(' ');
  if (words.value(0) != kReadyLine || output.contains("modal")) return result;
  result.ms = ms;
  result.cpuMs = words.value(1).toDouble();
  result.peakKb = words.value(2).toLong();
  return result;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Paired {
  std::vector<double> program, bare, ratio;
  std::vector<double> programCpu, bareCpu, cpuRatio;  // processor time, where the figure is time
};

// `pairs` matched pairs of the program (with `extra` arguments) and the bare window, the order
// alternating; false when a child failed.
bool RunPairs(int pairs, const QStringList& extra, bool hold, Paired& out) {
  for (int i = 0; i < pairs; ++i) {
    ChildResult program, bare;
    const QStringList programArgs = QStringList{QString::fromLatin1(kChildMain)} + extra +
                                    (hold ? QStringList{QString::fromLatin1(kHold)} : QStringList{});
    const QStringList bareArgs = QStringList{QString::fromLatin1(kChildBare)} +
                                 (hold ? QStringList{QString::fromLatin1(kHold)} : QStringList{});
    if (i % 2 == 0) {
      program = RunChildProcess(programArgs);
      bare = RunChildProcess(bareArgs);
    } else {
      bare = RunChildProcess(bareArgs);
      program = RunChildProcess(programArgs);
    }
    if (program.ms < 0 || bare.ms < 0) return false;
    const double p = hold ? double(program.peakKb) / 1024 : program.ms;
    const double b = hold ? double(bare.peakKb) / 1024 : bare.ms;
    out.program.push_back(p);
    out.bare.push_back(b);
    out.ratio.push_back(b > 0 ? p / b : 0);
    out.programCpu.push_back(program.cpuMs);
    out.bareCpu.push_back(bare.cpuMs);
    out.cpuRatio.push_back(bare.cpuMs > 0 ? program.cpuMs / bare.cpuMs : 0);
  }
  return true;
}

void Report(const char* what, const char* unit, const Paired& paired, double goal) {
  const double ratio = Median(paired.ratio);
  std::printf("%-28s program %7.1f %s  bare Qt %7.1f %s  ratio %.2f (median of %zu pairs; goal <= %.2f: %s)\n",
              what, Median(paired.program), unit, Median(paired.bare), unit, ratio, paired.ratio.size(), goal,
              ratio <= goal ? "met" : "NOT met");
}

// The same pairs' processor time: less moved by the rest of the machine than the wall time.
void ReportCpu(const char* what, const Paired& paired) {
  std::printf("%-28s program %7.1f ms  bare Qt %7.1f ms  ratio %.2f (processor time, user + system)\n", what,
              Median(paired.programCpu), Median(paired.bareCpu), Median(paired.cpuRatio));
}

// A save game whose 67 tables are full, every car in play: loads without a question.
bool WriteSaveGame(const QString& path, int seed) {
  std::vector<std::uint8_t> block(vt2::kSaveGameSize, 0);
  for (int t = 0; t <= vt2::kLastTrack; ++t)
    for (int e = 0; e <= vt2::kLastEntry; ++e)
      vt2::WriteRecordEntry(block, t, e,
                            vt2::WorkingRecord{"P" + std::to_string(seed) + "T" + std::to_string(t),
                                               {e + 1, (seed * 7 + t) % 60, e * 3}});
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(reinterpret_cast<const char*>(block.data()), qint64(block.size())) == qint64(block.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  bool hold = false;
  for (int i = 1; i < argc; ++i) hold = hold || std::strcmp(argv[i], kHold) == 0;
  if (argc >= 2 && std::strcmp(argv[1], kChildMain) == 0) return RunChild(true, hold, argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], kChildBare) == 0) return RunChild(false, hold, argc, argv);

  int pairs = 12;
  QStringList programArguments;  // after "--": for every start of the program
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      for (int j = i + 1; j < argc; ++j) programArguments << QString::fromLocal8Bit(argv[j]);
      break;
    }
    if (std::strncmp(argv[i], "--pairs=", 8) == 0) pairs = std::max(12, std::atoi(argv[i] + 8));
  }

  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString first = dir.filePath(QStringLiteral("first.bin"));
  const QString second = dir.filePath(QStringLiteral("second.bin"));
  if (!dir.isValid() || !WriteSaveGame(first, 1) || !WriteSaveGame(second, 2)) {
    std::fprintf(stderr, "cannot write the save games into a temporary folder\n");
    return 1;
  }

  // One start of each, not counted: the files the children read are in the system's cache.
  RunChildProcess({QString::fromLatin1(kChildBare)});
  RunChildProcess(QStringList{QString::fromLatin1(kChildMain)} + programArguments + QStringList{first, second});

  Paired plain, files, memory;
  if (!RunPairs(pairs, programArguments, false, plain) ||
      !RunPairs(pairs, programArguments + QStringList{first, second}, false, files) ||
      !RunPairs(3, programArguments, true, memory)) {
    std::fprintf(stderr, "a child did not reach its event loop (or a message box stopped it)\n");
    return 1;
  }
  Report("start-up", "ms", plain, 1.15);
  ReportCpu("", plain);
  Report("start-up, two files named", "ms", files, 1.40);
  ReportCpu("", files);
  Report("peak memory after 2 s", "MB", memory, 1.20);
  return 0;
}
