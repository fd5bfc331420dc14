#pragma once
// What follows a load in the window: the slot shown again, the car check after a save game came
// in, and the mixes with the mix options of the command row. The load command asks for them
// through its own small interface (LoadHooks, app/LoadCommand.h); they run here with the app's
// commands, so no hook reaches into the main window. The window only hears that it must show
// the slots again.
#include <functional>

#include "app/AppState.h"
#include "app/DialogPort.h"
#include "app/LoadCommand.h"

namespace vt2 {

class CommandRow;

class LoadFollowUps final : public LoadHooks {
 public:
  // `showSlot`: the window shows the current slot again. `keepMixedChanged`: a mix changed the
  // Mixed Save Game, which "Keep mixed data" ties Save Game 1 to.
  LoadFollowUps(AppState& state, DialogPort& port, const CommandRow& mixOptions, std::function<void()> showSlot,
                std::function<void()> keepMixedChanged);

  void SlotTabChanged() override;
  void CheckCarsAfterLoad() override;
  // Also after a record edit and a clear.
  void RunAutoMix() override;
  void MixOnMixedSlot() override;

 private:
  AppState& m_state;
  DialogPort& m_port;
  const CommandRow& m_mixOptions;
  std::function<void()> m_showSlot;
  std::function<void()> m_keepMixedChanged;
};

}  // namespace vt2
