// Start-up and refresh timings of the window.
//
//  - BM_StartupMainWindow / BM_StartupBareWindow: from starting a process to the first painted
//    frame of its window. Both start this same executable (so loading the program and Qt costs
//    the same), once building the program's main window, once a bare QMainWindow with a
//    QTabWidget. Target: the main window within 1.3 times the bare one.
//  - BM_SlotChangeRefill: a change of slot tab that refills all 134 record lists (both save games
//    hold full tables), with and without painting the new view. Target: under 16 ms.
//
// Runs headless (QT_QPA_PLATFORM=offscreen unless another platform is set).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/DialogPort.h"
#include "records/RecordEntry.h"
#include "records/SaveGameLayout.h"
#include "ui/shell/MainWindow.h"

namespace {

constexpr const char* kChildMain = "--child=main";
constexpr const char* kChildBare = "--child=bare";
constexpr const char* kPaintedLine = "painted";

std::vector<double> g_mainStartups;
std::vector<double> g_bareStartups;

// Reports the first frame of `window` on stdout and ends the process's event loop.
class FirstFrameWatch : public QObject {
 public:
  explicit FirstFrameWatch(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == m_window) {
      m_seen = true;
      // Queued: the rest of this frame is painted first.
      QTimer::singleShot(0, [] {
        std::printf("%s\n", kPaintedLine);
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
    return false;
  }

 private:
  QWidget* m_window;
  bool m_seen = false;
};

// Answers nothing and shows nothing; a start-up without options never asks.
class SilentPort : public vt2::DialogPort {
 public:
  vt2::MsgAnswer Show(const vt2::Message& message) override { return message.defaultButton; }
  vt2::FileDialogResult ChooseOpenFile(const vt2::FileDialogRequest&) override { return {}; }
  vt2::FileDialogResult ChooseSaveFile(const vt2::FileDialogRequest&) override { return {}; }
  std::optional<std::uint32_t> ChooseColour(const QString&, std::uint32_t) override { return std::nullopt; }
  void SetBusy(bool) override {}
};

int RunChild(bool mainWindow, int argc, char** argv) {
  QApplication app(argc, argv);
  std::unique_ptr<QMainWindow> window;
  if (mainWindow) {
    window = std::make_unique<vt2::frmVt2SaveMixer>(vt2::MainWindowSetup{});
  } else {
    window = std::make_unique<QMainWindow>();
    auto* tabs = new QTabWidget;
    for (const char* caption : {"Save Game &1", "Save Game &2", "Mixed Save Game (&3)", "Game Options [&4]"}) {
      tabs->addTab(new QWidget, QString::fromLatin1(caption));
    }
    window->setCentralWidget(tabs);
    window->resize(681, 496);
  }
  FirstFrameWatch watch(window.get());
  window->show();
  return app.exec();
}

// Starts this executable in child mode and returns the milliseconds to its first frame.
double TimeChildStartup(const char* mode) {
  QProcess child;
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments({QString::fromLatin1(mode)});
  child.setProcessChannelMode(QProcess::SeparateChannels);
  child.setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer timer;
  timer.start();
  child.start();
  QByteArray output;
  while (!output.contains(kPaintedLine)) {
    if (!child.waitForReadyRead(30000)) break;
    output += child.readAllStandardOutput();
  }
  const double ms = double(timer.nsecsElapsed()) / 1e6;
  child.waitForFinished(30000);
  return output.contains(kPaintedLine) ? ms : -1;
}

void RunStartupBenchmark(benchmark::State& state, const char* mode, std::vector<double>& samples) {
  for (auto _ : state) {
    const double ms = TimeChildStartup(mode);
    if (ms < 0) {
      state.SkipWithError("the child process painted nothing");
      return;
    }
    samples.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
}

void BM_StartupMainWindow(benchmark::State& state) { RunStartupBenchmark(state, kChildMain, g_mainStartups); }
void BM_StartupBareWindow(benchmark::State& state) { RunStartupBenchmark(state, kChildBare, g_bareStartups); }
BENCHMARK(BM_StartupBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_StartupMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// A save game whose 67 tables are all filled with distinct names and times.
void FillAllTables(std::span<std::uint8_t> block, int seed) {
  for (int t = 0; t < int(vt2::kTrackCount); ++t) {
    for (int e = 0; e < int(vt2::kEntriesPerTrack); ++e) {
      const std::string name = "P" + std::to_string(seed) + "T" + std::to_string(t) + "E" + std::to_string(e);
      vt2::WriteRecordEntry(block, t, e, vt2::WorkingRecord{name, {e, 10 + t % 40, (seed * 7 + e) % 100}});
    }
  }
}

void BM_SlotChangeRefill(benchmark::State& state) {
  const bool paint = state.range(0) != 0;
  SilentPort port;
  vt2::frmVt2SaveMixer window(port, QString());
  for (int slot : {vt2::kSaveGame1, vt2::kSaveGame2}) {
    FillAllTables(window.State().Block(slot), slot + 1);
    window.State().slotData[slot].loaded = true;
  }
  window.RefreshCurrentSlot();
  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTabSave"));
  if (paint) {
    window.show();
    QApplication::processEvents();
  }
  int next = vt2::kSaveGame2;
  for (auto _ : state) {
    tabs->setCurrentIndex(next);  // the slot tab change: refresh and refill of the records view
    if (paint) window.repaint();
    next = next == vt2::kSaveGame1 ? vt2::kSaveGame2 : vt2::kSaveGame1;
  }
  state.SetLabel(paint ? "refill + paint" : "refill");
}
BENCHMARK(BM_SlotChangeRefill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc >= 2 && std::strcmp(argv[1], kChildMain) == 0) return RunChild(true, argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], kChildBare) == 0) return RunChild(false, argc, argv);

  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  if (!g_mainStartups.empty() && !g_bareStartups.empty()) {
    const double mainMs = Median(g_mainStartups);
    const double bareMs = Median(g_bareStartups);
    std::printf("start-up to first frame, median: main window %.1f ms, bare window %.1f ms, ratio %.2f (target <= 1.30)\n",
                mainMs, bareMs, mainMs / bareMs);
  }
  return 0;
}
