#pragma once
// The slot tabs (SSTabSave): Save Game 1, Save Game 2, the Mixed Save Game and the Game Options.
// Only the tab row: what a slot shows lives in the type tabs below. Which tabs can be chosen
// follows the slots' data and "Keep mixed data".
#include <QTabWidget>

namespace vt2 {

struct AppState;
struct KeepMixedView;

class SlotTabs : public QTabWidget {
  Q_OBJECT

 public:
  explicit SlotTabs(QWidget* parent);

  // The Mixed Save Game can be chosen once both save games hold data, or it holds data itself.
  // Returns whether it can.
  bool ShowMixedReachable(const AppState& state);
  // With "Keep mixed data" Save Game 1 is part of the mix and cannot be chosen; the tab says why.
  void ShowKeepMixed(const KeepMixedView& view);
};

}  // namespace vt2
