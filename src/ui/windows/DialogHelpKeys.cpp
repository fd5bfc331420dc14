// F1 and F2 in the program's dialogs: the help window and the character table.
#include "ui/windows/DialogHelpKeys.h"

#include "ui/windows/CmdLnHelpWindow.h"
#include "ui/shell/MainWindow.h"

namespace vt2 {

// Turns F1 and F2 into the main window's help commands by climbing the parent chain from a dialog
// to the frmVt2SaveMixer above it. F1 counts as used even when no main window is found, while F2
// then opens the ASCII help directly.
frmVt2SaveMixer* MainWindowOf(QWidget* widget) {
  for (QWidget* w = widget; w != nullptr; w = w->parentWidget())
    if (auto* main = qobject_cast<frmVt2SaveMixer*>(w)) return main;
  return nullptr;
}

bool HandleDialogF1(QWidget* dialog, int key) {
  if (key != Qt::Key_F1) return false;
  if (frmVt2SaveMixer* main = MainWindowOf(dialog)) main->mnuHlp_Click();
  return true;
}

bool HandleDialogHelpKey(QWidget* dialog, int key) {
  if (HandleDialogF1(dialog, key)) return true;
  switch (key) {
    case Qt::Key_F2:
      if (frmVt2SaveMixer* main = MainWindowOf(dialog)) main->mnuAsciiHlp_Click();
      else frmCmdLnHlp::ShowAsciiHelp(dialog);
      return true;
    default: return false;
  }
}

}  // namespace vt2
