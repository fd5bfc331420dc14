/*
 * Analyses the current slot's block once and lets that single result choose the message, the
 * silent code and, after OK, the repair.
 */
#include "app/CarCheckCommand.h"

#include "options/CarRules.h"

namespace vt2 {

namespace {

QString FromAscii(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

int CheckCars(AppState& state, DialogPort& port, int mode) {
  const int slot = state.currentSlot;
  if (!IsSaveGameSlot(slot) || !state.SlotLoaded(slot)) return 0;

  const CarCheck check = AnalyzeCars(state.Block(slot));
  if (check.Ok()) {
    if (mode == kCarCheckAsked) port.Inform(FromAscii(kCarsOkTitle), FromAscii(kCarsOkText));
    return 0;
  }
  // Leaves before the question is built, so this mode neither shows nor changes anything.
  if (mode == kCarCheckSilent) return CarCheckSilentResult(check);

  // The problem lines, a line break and the question.
  const Message question{FromAscii(kCarsErrorTitle), QString::fromStdString(CarCheckProblemText(check)),
                         MsgIcon::Exclamation, MsgButtons::OkCancel, MsgAnswer::Ok};
  if (port.Show(question) != MsgAnswer::Ok) return 0;
  RepairCars(state.Block(slot), check);
  // Sent after the repair, so that whoever reacts to the notice reads the repaired block.
  state.BlockChanged(slot);
  return 0;
}

}  // namespace vt2
