// The window's follow-ups of a load: refresh, car check and mixes.
#include "ui/shell/LoadFollowUps.h"

#include <utility>

#include "app/CarCheckCommand.h"
#include "app/MixCommand.h"
#include "ui/shell/CommandRow.h"

namespace vt2 {

LoadFollowUps::LoadFollowUps(AppState& state, DialogPort& port, const CommandRow& mixOptions,
                             std::function<void()> showSlot, std::function<void()> keepMixedChanged)
    : m_state(state),
      m_port(port),
      m_mixOptions(mixOptions),
      m_showSlot(std::move(showSlot)),
      m_keepMixedChanged(std::move(keepMixedChanged)) {}

void LoadFollowUps::SlotTabChanged() { m_showSlot(); }

void LoadFollowUps::CheckCarsAfterLoad() { CheckCars(m_state, m_port, kCarCheckAfterLoad); }

void LoadFollowUps::RunAutoMix() {
  if (vt2::RunAutoMix(m_state, m_port, m_mixOptions.AutoMixChecked(), m_mixOptions.KeepMixedDataChecked())) {
    m_keepMixedChanged();
  }
}

void LoadFollowUps::MixOnMixedSlot() {
  // The overwrite question comes with the normal pointer; the mix itself shows the busy one.
  m_port.SetBusy(false);
  if (MixSaveGames(m_state, m_port, m_mixOptions.KeepMixedDataChecked())) m_keepMixedChanged();
  m_port.SetBusy(true);
}

}  // namespace vt2
