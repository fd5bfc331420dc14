#pragma once
// Mixing the two save games into the Mixed Save Game (slot 2): the overwrite question, the mix
// itself, the automatic mix after a change of Save Game 1 or 2, and the mix button's caption.
// Everything here talks to the user only through the dialogs port.
#include <QString>

#include "app/AppState.h"
#include "app/DialogPort.h"
#include "records/MixReport.h"

namespace vt2 {

// Answers of ConfirmMixOverwrite: nothing asked (slot 2 was empty), OK, Cancel.
inline constexpr int kMixNotAsked = 0;
inline constexpr int kMixConfirmed = 1;
inline constexpr int kMixCancelled = 2;

// Asks before the Mixed slot's data is replaced by a fresh copy of Save Game 1. Returns
// kMixNotAsked when slot 2 holds nothing; otherwise shows "WARNING" (the user pressed the mix
// button, the current slot is 2) or "Auto Mix WARNING" (any other slot) and returns the answer.
int ConfirmMixOverwrite(const AppState& state, DialogPort& port);

// Builds or updates slot 2: with keepMixedData and a loaded slot 2 the existing mix is the base;
// otherwise, after ConfirmMixOverwrite, slot 0 is copied into slot 2 together with its Save
// dialog memory and data source. Then the records of slot 1 are merged in and slot 2 is marked
// loaded. Returns whether slot 2 changed; a Cancel changes nothing. The current slot is kept.
// The window then runs its keep-mixed handler (KeepMixedDataView) and refreshes itself.
// The busy pointer is shown here around the merge only, after the question; callers should not
// hold it on across the call, or the question would appear under it.
// After the mix it reports what it brought in (ReportDone), counted as the tool's mix report
// counts its new rows: MixNewsText, "Mix: 23 entries from Save Game 2 on 17 tracks"; without
// `reportNews` (the tool, which shows no such word) nothing is counted or reported.
bool MixSaveGames(AppState& state, DialogPort& port, bool keepMixedData, bool reportNews = true);
QString MixNewsText(const MixNews& news);

// The mix after a load, a record edit or a clear: runs MixSaveGames only when autoMix is on, the
// current slot is Save Game 1 or 2 and both save games are loaded. Returns whether slot 2 changed.
bool RunAutoMix(AppState& state, DialogPort& port, bool autoMix, bool keepMixedData);

// Caption of the Load button while the Mixed slot is shown.
QString MixButtonCaption(const AppState& state, bool keepMixedData);

// What the "Keep mixed data" option means for the slot tabs: Save Game 1 is locked while the kept
// mix exists. selectSlot is the slot tab to select instead (1) when the selected tab is 0 and
// gets locked, or -1 when the selection stays.
struct KeepMixedView {
  bool saveGame1Enabled = true;
  int selectSlot = -1;
  bool operator==(const KeepMixedView&) const = default;
};
KeepMixedView KeepMixedDataView(const AppState& state, bool keepMixedData, int selectedSlotTab);

}  // namespace vt2
