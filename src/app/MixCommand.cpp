#include "app/MixCommand.h"

#include <vector>

#include "records/MixReport.h"
#include "records/Mixing.h"

namespace vt2 {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

int ConfirmMixOverwrite(const AppState& state, DialogPort& port) {
  if (!state.SlotLoaded(kMixedSaveGame)) return kMixNotAsked;
  Message question;
  question.icon = MsgIcon::Information;
  question.buttons = MsgButtons::OkCancel;
  question.defaultButton = MsgAnswer::Ok;
  if (state.currentSlot == kMixedSaveGame) {
    // The user pressed the mix button on the Mixed slot.
    question.title = QStringLiteral("WARNING");
    question.text = QStringLiteral("Are you sure?") + kCrLf + QStringLiteral("This will erase current Mixed data!") +
                    kCrLf + QStringLiteral("Save game data 1 will be used as base.");
  } else {
    // A mix that follows a change of Save Game 1 or 2 on its own.
    question.title = QStringLiteral("Auto Mix WARNING");
    question.text = QStringLiteral("Game data were changed.") + kCrLf +
                    QStringLiteral("Auto Mix feature will OVERWRITE current Mixed data!") + kCrLf +
                    QStringLiteral("(\"Keep mixed data\" option is unchecked)") + kCrLf +
                    QStringLiteral("Save game data 1 will be used as base.");
  }
  return port.Show(question) == MsgAnswer::Ok ? kMixConfirmed : kMixCancelled;
}

bool MixSaveGames(AppState& state, DialogPort& port, bool keepMixedData, bool reportNews) {
  // With "Keep mixed data" the previous mix is the base, so mixes accumulate; otherwise the mix
  // starts again from Save Game 1, which replaces whatever the Mixed slot held.
  const bool mixedIsBase = keepMixedData && state.SlotLoaded(kMixedSaveGame);
  if (!mixedIsBase) {
    if (ConfirmMixOverwrite(state, port) == kMixCancelled) return false;
    // The mix is Save Game 1's data, so it is saved where Save Game 1 would be.
    state.memory[kMixedSaveGame].saveFileName = state.memory[kSaveGame1].saveFileName;
    state.memory[kMixedSaveGame].saveFilterIndex = state.memory[kSaveGame1].saveFilterIndex;
    state.memory[kMixedSaveGame].source = state.memory[kSaveGame1].source;
  }
  MixNews news;
  {
    BusyGuard busy(port);
    std::vector<std::uint8_t> base;
    if (reportNews) {
      const auto baseBlock = state.Block(mixedIsBase ? kMixedSaveGame : kSaveGame1);
      base.assign(baseBlock.begin(), baseBlock.end());
    }
    MixSaveGames(state.Block(kSaveGame1), state.Block(kSaveGame2), state.Block(kMixedSaveGame), mixedIsBase);
    if (reportNews) {
      const std::span<const std::uint8_t> sources[] = {base, state.Block(kSaveGame2)};
      news = CountMixNews(MixOrigins(sources, state.Block(kMixedSaveGame)));
    }
  }
  state.slotData[kMixedSaveGame].loaded = true;
  state.BlockChanged(kMixedSaveGame);
  if (reportNews) port.ReportDone(MixNewsText(news));
  return true;
}

QString MixNewsText(const MixNews& news) {
  if (news.rows == 0) return QStringLiteral("Mix: no new entries from Save Game 2");
  return QStringLiteral("Mix: %1 %2 from Save Game 2 on %3 %4")
      .arg(news.rows)
      .arg(news.rows == 1 ? QStringLiteral("entry") : QStringLiteral("entries"))
      .arg(news.tracks)
      .arg(news.tracks == 1 ? QStringLiteral("track") : QStringLiteral("tracks"));
}

bool RunAutoMix(AppState& state, DialogPort& port, bool autoMix, bool keepMixedData) {
  if (!autoMix) return false;
  if (state.currentSlot != kSaveGame1 && state.currentSlot != kSaveGame2) return false;
  if (!state.SlotLoaded(kSaveGame1) || !state.SlotLoaded(kSaveGame2)) return false;
  return MixSaveGames(state, port, keepMixedData);
}

QString MixButtonCaption(const AppState& state, bool keepMixedData) {
  return state.SlotLoaded(kMixedSaveGame) && keepMixedData ? QStringLiteral("&Mix Mixed && Save 2")
                                                           : QStringLiteral("&Mix Save 1 && Save 2");
}

KeepMixedView KeepMixedDataView(const AppState& state, bool keepMixedData, int selectedSlotTab) {
  KeepMixedView view;
  if (keepMixedData && state.SlotLoaded(kMixedSaveGame)) {
    // Save Game 1 no longer takes part in the mix; keep the user away from it.
    view.saveGame1Enabled = false;
    if (selectedSlotTab == kSaveGame1) view.selectSlot = kSaveGame2;
  }
  return view;
}

}  // namespace vt2
