#pragma once
// The help keys that the dialogs of the program share: F1 opens the help window and F2 the
// character table, both through the window that hosts the dialog (the main window).
#include <QWidget>

namespace vt2 {

// What a dialog asks of the window it belongs to. The main window is one; a dialog finds it
// along its parents, so that no dialog needs to know the main window's class.
class DialogHost {
 public:
  // F1 in `window` (a dialog or window of the program): the help document at that window's section.
  virtual void ShowHelpDocument(QWidget* window) = 0;
  // F2 in a dialog: the character table ("ASCII Table" help).
  virtual void ShowAsciiHelp() = 0;

 protected:
  ~DialogHost() = default;
};

// The window that hosts `widget`'s dialogs, found along its parents; nullptr when there is none.
QWidget* DialogHostWindow(QWidget* widget);

// Runs F1 or F2 for `dialog` and returns true (the key is used up); any other key: false.
bool HandleDialogHelpKey(QWidget* dialog, int key);
// F1 alone, for the windows that have no use for F2 (the About window, the command-line help and
// the character table itself).
bool HandleDialogF1(QWidget* dialog, int key);

}  // namespace vt2
