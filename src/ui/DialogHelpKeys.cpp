/*
 * Walks up from a dialog to its main window and calls that window's menu handlers for the help
 * keys.
 */
#include "ui/DialogHelpKeys.h"

#include "ui/CmdLnHelpWindow.h"
#include "ui/MainWindow.h"

namespace vt2 {

frmVt2SaveMixer* MainWindowOf(QWidget* widget) {
  for (QWidget* w = widget; w != nullptr; w = w->parentWidget())
    if (auto* main = qobject_cast<frmVt2SaveMixer*>(w)) return main;
  return nullptr;
}

bool HandleDialogHelpKey(QWidget* dialog, int key) {
  switch (key) {
    case Qt::Key_F1:
      if (frmVt2SaveMixer* main = MainWindowOf(dialog)) main->mnuHlp_Click();
      return true;
    case Qt::Key_F2:
      // F2 works even with no main window above the dialog, because the table can then open over
      // the dialog itself.
      if (frmVt2SaveMixer* main = MainWindowOf(dialog)) main->mnuAsciiHlp_Click();
      else frmCmdLnHlp::ShowAsciiHelp(dialog);
      return true;
    default: return false;
  }
}

}  // namespace vt2
