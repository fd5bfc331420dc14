// F1 and F2 in the program's dialogs, run by the window that hosts the dialog.
#include "ui/port/DialogHelpKeys.h"

namespace vt2 {

namespace {

DialogHost* HostOf(QWidget* widget) { return dynamic_cast<DialogHost*>(DialogHostWindow(widget)); }

}  // namespace

QWidget* DialogHostWindow(QWidget* widget) {
  for (QWidget* w = widget; w != nullptr; w = w->parentWidget())
    if (dynamic_cast<DialogHost*>(w) != nullptr) return w;
  return nullptr;
}

bool HandleDialogF1(QWidget* dialog, int key) {
  if (key != Qt::Key_F1) return false;
  if (DialogHost* host = HostOf(dialog)) host->ShowHelpDocument(dialog->window());
  return true;
}

bool HandleDialogHelpKey(QWidget* dialog, int key) {
  if (HandleDialogF1(dialog, key)) return true;
  if (key != Qt::Key_F2) return false;
  if (DialogHost* host = HostOf(dialog)) host->ShowAsciiHelp();
  return true;
}

}  // namespace vt2
