#pragma once
// "Clear records": resets every record table of the shown save game to filler entries, after
// asking the user.
#include "app/AppState.h"
#include "app/DialogPort.h"
#include "records/Clearing.h"

namespace vt2 {

// Asks "CLEAR RECORDS" (question icon, Cancel preselected) and on OK clears the record tables of
// the current slot with filler names drawn from `random`. Returns whether the slot was cleared;
// the window then refreshes the shown tab and runs RunAutoMix. Only a save game slot that holds
// data can be cleared: for any other slot nothing is asked and nothing changes.
bool ClearRecords(AppState& state, DialogPort& port, RandomSource& random);

}  // namespace vt2
