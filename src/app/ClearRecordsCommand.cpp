#include "app/ClearRecordsCommand.h"

namespace vt2 {

bool ClearRecords(AppState& state, DialogPort& port, RandomSource& random) {
  // The menu offers the command only on a save game slot that holds data. The options block is
  // shorter than the record area, so anything else is refused without a word.
  if (!IsSaveGameSlot(state.currentSlot) || !state.SlotLoaded(state.currentSlot)) return false;
  if (!port.Confirm(QStringLiteral("CLEAR RECORDS"),
                    QStringLiteral("Are you sure you want to clear records list in current save game data?"),
                    MsgIcon::Question, MsgAnswer::Cancel))
    return false;
  ClearRecords(state.CurrentBlock(), random);
  state.BlockChanged(state.currentSlot);
  return true;
}

}  // namespace vt2
