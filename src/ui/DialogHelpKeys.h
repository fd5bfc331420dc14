#pragma once
// The help keys that every dialog of the program shares: F1 opens the help document and F2 the
// character table, both through the main window that owns the dialog.
#include <QWidget>

namespace vt2 {

class frmVt2SaveMixer;

// The main window that owns `widget`, found along its parents; nullptr when there is none.
frmVt2SaveMixer* MainWindowOf(QWidget* widget);

// Runs F1 or F2 for `dialog` and returns true (the key is used up); any other key: false.
bool HandleDialogHelpKey(QWidget* dialog, int key);

}  // namespace vt2
