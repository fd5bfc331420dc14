// The slot tabs' row and which of its tabs can be chosen.
#include "ui/shell/SlotTabs.h"

#include "app/AppState.h"
#include "app/MixCommand.h"

namespace vt2 {

// Builds a bare row of four tabs whose positions serve as the slot numbers, so the captions must
// stay in slot order; the two Show methods then enable or disable tabs from the state handed to
// them.
SlotTabs::SlotTabs(QWidget* parent) : QTabWidget(parent) {
  setObjectName(QStringLiteral("SSTabSave"));
  setDocumentMode(true);
  for (const QString& caption : {QStringLiteral("Save Game &1"), QStringLiteral("Save Game &2"),
                                 QStringLiteral("Mixed Save Game (&3)"), QStringLiteral("Game Options [&4]")}) {
    auto* page = new QWidget;
    // The page stays empty and has no height, so the widget takes up only its tab row.
    page->setFixedHeight(0);
    addTab(page, caption);
  }
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// With only Save Game 1 loaded the tab is disabled and the result is false; loading Save Game 2 as
// well, or the mixed slot alone, makes it true.
bool SlotTabs::ShowMixedReachable(const AppState& state) {
  const bool bothSaveGames = state.SlotLoaded(kSaveGame1) && state.SlotLoaded(kSaveGame2);
  const bool reachable = bothSaveGames || state.SlotLoaded(kMixedSaveGame);
  setTabEnabled(kMixedSaveGame, reachable);
  return reachable;
}

void SlotTabs::ShowKeepMixed(const KeepMixedView& view) {
  setTabEnabled(kSaveGame1, view.saveGame1Enabled);
  setTabToolTip(kSaveGame1, view.saveGame1Enabled
                                ? QString()
                                : QStringLiteral("Save Game 1 is part of the Mixed Save Game while \"Keep mixed "
                                                 "data\" is checked.\nClear \"Keep mixed data\" (menu Mix Options) "
                                                 "to use Save Game 1 again."));
  // A negative slot leaves the shown tab as it is.
  if (view.selectSlot >= 0) setCurrentIndex(view.selectSlot);
}

}  // namespace vt2
