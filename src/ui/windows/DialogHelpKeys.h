#pragma once
// The help keys that the dialogs of the program share: F1 opens the help window and F2 the
// character table, both through the main window that owns the dialog.
#include <QWidget>

namespace vt2 {

class frmVt2SaveMixer;

// The main window that owns `widget`, found along its parents; nullptr when there is none.
frmVt2SaveMixer* MainWindowOf(QWidget* widget);

// Runs F1 or F2 for `dialog` and returns true (the key is used up); any other key: false.
bool HandleDialogHelpKey(QWidget* dialog, int key);
// F1 alone, for the windows that have no use for F2 (the About window, the command-line help and
// the character table itself).
bool HandleDialogF1(QWidget* dialog, int key);

}  // namespace vt2
