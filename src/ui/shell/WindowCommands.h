#pragma once
// About and Exit (fraWindowCommands): they concern the whole window, not the shown slot, so they
// sit at the right end of the slot tabs' row, as the tab widget's corner.
#include <QWidget>

class QTabWidget;

namespace vt2 {

class WindowCommands : public QWidget {
  Q_OBJECT

 public:
  // Puts the buttons into the top right corner of `slotTabs`.
  explicit WindowCommands(QTabWidget* slotTabs);

 signals:
  void aboutClicked();
  void exitClicked();
};

}  // namespace vt2
