#pragma once
// The car check of a save game slot: the game crashes when no "Type I" car is in play, or when a
// campaign type above "Type I" is open and no "Type II" car is in play. The check reports such
// data in the window's words and offers to repair it.
#include "app/AppState.h"
#include "app/DialogPort.h"

namespace vt2 {

// Modes of CheckCars.
inline constexpr int kCarCheckAfterLoad = 0;  // silent when all is well, else offers the repair
inline constexpr int kCarCheckAsked = 1;      // the user asked: also says when all is well
inline constexpr int kCarCheckSilent = 2;     // no message; the result tells what is wrong

// Checks the cars of the current slot's save game block.
//  - all well: in mode kCarCheckAsked "CARS ARE OK" / "No error were found - nothing to fix!"
//    (information, OK); result 0;
//  - mode kCarCheckSilent: 1 no "Type I" car in play, 2 no "Type II" car although the campaign
//    type needs one, 3 both; nothing is shown or changed;
//  - otherwise "CARS HAS ERROR - GAME WILL CRASH!" (exclamation, OK and Cancel) with the faults
//    and "Fix this for you? (Highly recommended)"; OK puts car 0 in play and/or sets the
//    campaign type back to "Type I" (the pages showing the slot follow the block's notice);
//    Cancel changes nothing. Result 0.
// A current slot that is not a loaded save game has nothing to check: result 0, nothing shown.
int CheckCars(AppState& state, DialogPort& port, int mode);

}  // namespace vt2
