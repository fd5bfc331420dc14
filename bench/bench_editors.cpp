// The two editors against one frame (16 ms): a full refill of the Expert page (13 fields, 104 bit
// boxes, the character line), its first build, and opening the record edit window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <chrono>
#include <cstdint>

#include "app/DialogPort.h"
#include "records/RecordEntry.h"
#include "ui/pages/ExpertTab.h"
#include "ui/pages/TracksTab.h"
#include "ui/shell/MainWindow.h"
#include "ui/windows/EditEntryWindow.h"

namespace {

class SilentPort : public vt2::DialogPort {
 public:
  vt2::MsgAnswer Show(const vt2::Message& m) override { return m.defaultButton; }
  vt2::FileDialogResult ChooseOpenFile(const vt2::FileDialogRequest&) override { return {}; }
  vt2::FileDialogResult ChooseSaveFile(const vt2::FileDialogRequest&) override { return {}; }
  std::optional<std::uint32_t> ChooseColour(const QString&, std::uint32_t) override { return std::nullopt; }
  void SetBusy(bool) override {}
};

// Both save games loaded with bytes that differ from slot to slot.
void LoadSaveGames(vt2::frmVt2SaveMixer& window) {
  for (int slot : {vt2::kSaveGame1, vt2::kSaveGame2}) {
    auto block = window.State().Block(slot);
    for (std::size_t k = 0; k < block.size(); ++k) block[k] = static_cast<std::uint8_t>(k * 13 + slot * 101);
    window.State().slotData[slot].loaded = true;
  }
  window.RefreshCurrentSlot();
}

// A refill as the program does it when the base moves or the slot changes: every field, box and
// the character line set from the block; with the argument 1 also painted.
void BM_ExpertFullRefill(benchmark::State& state) {
  const bool paint = state.range(0) != 0;
  SilentPort port;
  vt2::frmVt2SaveMixer window(port, QStringLiteral("/tab:expert"));
  LoadSaveGames(window);
  auto* page = window.findChild<vt2::ExpertTab*>(QStringLiteral("expertTab"));
  if (paint) {
    window.show();
    QApplication::processEvents();
  }
  int base = 1024;
  for (auto _ : state) {
    base = base == 1024 ? 2000 : 1024;
    page->SetBaseText(QString::number(base));  // the base change refills the page
    if (paint) window.repaint();
  }
  state.SetLabel(paint ? "refill + paint" : "refill");
}
BENCHMARK(BM_ExpertFullRefill)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The slot change on the Expert tab: the main window's refresh with the page's refill.
void BM_ExpertSlotChange(benchmark::State& state) {
  SilentPort port;
  vt2::frmVt2SaveMixer window(port, QStringLiteral("/tab:expert"));
  LoadSaveGames(window);
  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTabSave"));
  int next = vt2::kSaveGame2;
  for (auto _ : state) {
    tabs->setCurrentIndex(next);
    next = next == vt2::kSaveGame1 ? vt2::kSaveGame2 : vt2::kSaveGame1;
  }
}
BENCHMARK(BM_ExpertSlotChange)->Unit(benchmark::kMicrosecond);

// The page's first show: the 13 fields, 104 boxes and labels built and filled.
void BM_ExpertFirstBuildAndFill(benchmark::State& state) {
  vt2::AppState appState;
  appState.slotData[vt2::kSaveGame1].loaded = true;
  SilentPort port;
  for (auto _ : state) {
    vt2::ExpertTab page(appState, port);
    page.FillBinaryEditor();
    benchmark::DoNotOptimize(page.EditorBuilt());
  }
}
BENCHMARK(BM_ExpertFirstBuildAndFill)->Unit(benchmark::kMicrosecond);

// Opening the record edit window for an entry: built, filled, placed with its key pad on the main
// window, shown and painted.
void BM_OpenEditWindow(benchmark::State& state) {
  SilentPort port;
  vt2::frmVt2SaveMixer window(port, QString());
  LoadSaveGames(window);
  window.show();
  QApplication::processEvents();
  const vt2::WorkingRecord entry{"ALICE", {0, 17, 50}};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    vt2::frmEditEntry edit(entry, 20, false, false, port, &window);
    edit.setWindowTitle(QStringLiteral("1 on Track 20 (20)"));
    edit.PlaceOver(&window);
    edit.show();
    edit.repaint();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    edit.close();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_OpenEditWindow)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole road from the Enter key on a record row to the open edit window (closed again at
// once by a timer once it shows).
void BM_EditRecordRoundTrip(benchmark::State& state) {
  SilentPort port;
  vt2::frmVt2SaveMixer window(port, QString());
  LoadSaveGames(window);
  window.show();
  QApplication::processEvents();
  for (auto _ : state) {
    QTimer::singleShot(0, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    window.EditRecord(20);
  }
}
BENCHMARK(BM_EditRecordRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
