// The main thread's processor time for what the player waits on in the window, with both save
// games full (every record table filled): the first fill of each page (a type tab, or a group,
// world or part tab of the Tracks page, shown for the first time), and a mix with the refill of
// the Tracks page that follows it. Goal: each under 16 ms, one frame at 60 Hz.
//
// Each figure is the median over fresh windows (the first fill happens once per window) or over
// repeated mixes, with and without painting the window afterwards. Processor time of the main
// thread, so that other work on the machine does not count. A figure, not a test.
//
//   bench_tracks_refill [--rounds=N]   (N windows and mixes, up to 40; 7 when not given)
//
// Runs headless (QT_QPA_PLATFORM=offscreen unless another platform is set).
#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/DialogPort.h"
#include "records/RecordEntry.h"
#include "records/SaveGameLayout.h"
#include "ui/shell/MainWindow.h"

namespace {

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Says OK to everything (the mix's overwrite question included) and shows nothing.
class AgreeingPort : public vt2::DialogPort {
 public:
  vt2::MsgAnswer Show(const vt2::Message&) override { return vt2::MsgAnswer::Ok; }
  vt2::FileDialogResult ChooseOpenFile(const vt2::FileDialogRequest&) override { return {}; }
  vt2::FileDialogResult ChooseSaveFile(const vt2::FileDialogRequest&) override { return {}; }
  std::optional<std::uint32_t> ChooseColour(const QString&, std::uint32_t) override { return std::nullopt; }
  void SetBusy(bool) override {}
};

// A save game whose 67 tables are full, every car in play. A higher `seed` makes faster times, so
// that each new Save Game 2 brings rows into the Mixed Save Game (which keeps the best it holds).
void FillAllTables(std::span<std::uint8_t> block, int seed) {
  for (int t = 0; t <= vt2::kLastTrack; ++t) {
    for (int e = 0; e <= vt2::kLastEntry; ++e) {
      const std::string name = "P" + std::to_string(seed) + "T" + std::to_string(t) + "E" + std::to_string(e);
      vt2::WriteRecordEntry(block, t, e, vt2::WorkingRecord{name, {e, 59 - seed, 10 + e}});
    }
  }
}

struct Window {
  AgreeingPort port;
  vt2::frmVt2SaveMixer window{port, QString()};

  Window() {
    for (int slot : {vt2::kSaveGame1, vt2::kSaveGame2}) {
      FillAllTables(window.State().Block(slot), slot + 1);
      window.State().slotData[slot].loaded = true;
    }
    window.show();
    QApplication::processEvents();
  }
  QTabWidget* Tabs(const char* name) const { return window.findChild<QTabWidget*>(QString::fromLatin1(name)); }
  // The processor time of `step`, and of painting the window after it when `paint`.
  double Cpu(const std::function<void()>& step, bool paint) {
    const double start = ThreadCpuMs();
    step();
    if (paint) window.repaint();
    return ThreadCpuMs() - start;
  }
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Figures by name, in the order they were first given.
struct Figures {
  std::vector<std::string> order;
  std::map<std::string, std::vector<double>> fill, painted;
  void Add(const std::string& name, double fillMs, double paintedMs) {
    if (!fill.contains(name)) order.push_back(name);
    fill[name].push_back(fillMs);
    painted[name].push_back(paintedMs);
  }
  void Print() const {
    for (const std::string& name : order) {
      const double f = Median(fill.at(name));
      const double p = Median(painted.at(name));
      std::printf("%-40s %6.2f ms  painted %6.2f ms  (goal < 16 ms: %s)\n", name.c_str(), f, p,
                  std::max(f, p) < 16 ? "met" : "NOT met");
    }
  }
};

// Shows each page once, for the first time, in a fresh window: its time with and without the
// paint that follows (two windows, one measured painting, the other not).
void FirstFills(Figures& figures) {
  struct Step {
    std::string name;
    std::function<void(Window&)> show;
  };
  std::vector<Step> steps;
  steps.push_back({"Tracks: Save Game 1 shown (World 1)", [](Window& w) { w.window.RefreshCurrentSlot(); }});
  steps.push_back({"Tracks: Save Game 2 shown (refill)",
                   [](Window& w) { w.Tabs("SSTabSave")->setCurrentIndex(vt2::kSaveGame2); }});
  for (int world = 1; world < 6; ++world)
    steps.push_back({"Tracks: World " + std::to_string(world + 1),
                     [world](Window& w) { w.Tabs("SSTabMainTrck")->setCurrentIndex(world); }});
  for (int group = 1; group < 8; ++group)
    steps.push_back({"Tracks: group tab " + std::to_string(group + 1),
                     [group](Window& w) { w.Tabs("SSTabTrack")->setCurrentIndex(group); }});
  for (int part = 1; part < 3; ++part)
    steps.push_back({"Tracks: scramble part " + std::to_string(part + 1), [part](Window& w) {
                       w.Tabs("SSTabTrack")->setCurrentIndex(1);
                       w.Tabs("SSTabScramble")->setCurrentIndex(part);
                     }});
  steps.push_back({"Cars page", [](Window& w) { w.Tabs("SSTabType")->setCurrentIndex(1); }});
  steps.push_back({"Bonus page", [](Window& w) { w.Tabs("SSTabType")->setCurrentIndex(2); }});

  Window plain, painting;
  for (const Step& step : steps) {
    // The scramble parts open the scramble group first; that group's own first fill is its row.
    if (step.name.starts_with("Tracks: scramble part")) {
      for (Window* w : {&plain, &painting}) {
        w->Tabs("SSTabTrack")->setCurrentIndex(1);
        QApplication::processEvents();
      }
    }
    const double fill = plain.Cpu([&] { step.show(plain); }, false);
    const double painted = painting.Cpu([&] { step.show(painting); }, true);
    figures.Add("first fill, " + step.name, fill, painted);
    for (Window* w : {&plain, &painting}) {
      QApplication::processEvents();
      w->Tabs("SSTabTrack")->setCurrentIndex(0);
      w->Tabs("SSTabType")->setCurrentIndex(0);
      QApplication::processEvents();
    }
  }
}

// A mix on the Mixed Save Game's tab (the Mix button), the refill of the Tracks page with it,
// after Save Game 2 changed (so that the mixed tables change too), every group built or not.
void Mixes(Figures& figures, int rounds, bool everyGroupBuilt) {
  Window plain, painting;
  for (Window* w : {&plain, &painting}) {
    w->window.RefreshCurrentSlot();  // both save games hold data: the Mixed Save Game can be chosen
    w->Tabs("SSTabSave")->setCurrentIndex(vt2::kMixedSaveGame);
    w->window.mnuLoadData_Click();  // the first mix
    if (!w->window.State().SlotLoaded(vt2::kMixedSaveGame)) {
      std::fprintf(stderr, "the Mix button made no Mixed Save Game\n");
      std::exit(1);
    }
    if (everyGroupBuilt) {
      for (int group = 0; group < 8; ++group) w->Tabs("SSTabTrack")->setCurrentIndex(group);
      for (int world = 0; world < 6; ++world) w->Tabs("SSTabMainTrck")->setCurrentIndex(world);
      for (int part = 0; part < 3; ++part) w->Tabs("SSTabScramble")->setCurrentIndex(part);
      w->Tabs("SSTabTrack")->setCurrentIndex(0);
      w->Tabs("SSTabMainTrck")->setCurrentIndex(0);
    }
    QApplication::processEvents();
  }
  const std::string name = everyGroupBuilt ? "mix + refill, every group built" : "mix + refill, World 1 built";
  for (int round = 0; round < rounds; ++round) {
    for (Window* w : {&plain, &painting}) {
      FillAllTables(w->window.State().Block(vt2::kSaveGame2), 10 + round);  // not timed
      w->window.State().BlockChanged(vt2::kSaveGame2);
    }
    const double fill = plain.Cpu([&] { plain.window.mnuLoadData_Click(); }, false);
    const double painted = painting.Cpu([&] { painting.window.mnuLoadData_Click(); }, true);
    // The mix took the changed Save Game 2 in, and the lists show it.
    auto* shown = plain.window.findChild<QListWidget*>(QStringLiteral("lstName_14"));
    if (shown == nullptr || !shown->findItems(QStringLiteral("P%1T14").arg(10 + round), Qt::MatchStartsWith).size()) {
      std::fprintf(stderr, "the mix did not reach the lists (round %d)\n", round);
      for (int r = 0; shown && r < shown->count(); ++r) std::fprintf(stderr, "  %s\n", qPrintable(shown->item(r)->text()));
      std::exit(1);
    }
    figures.Add(name, fill, painted);
    QApplication::processEvents();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int rounds = 7;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::clamp(std::atoi(argv[i] + 9), 1, 40);
  QApplication app(argc, argv);
  Figures figures;
  for (int round = 0; round < rounds; ++round) FirstFills(figures);
  Mixes(figures, rounds, false);
  Mixes(figures, rounds, true);
  std::printf("main-thread processor time, medians of %d:\n", rounds);
  figures.Print();
  return 0;
}
