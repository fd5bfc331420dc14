// Window and control sizes that grow with the fonts a desktop uses.
#include "ui/common/FitToFonts.h"

#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace vt2 {

void KeepTabsInView(QTabWidget* tabs) {
  int width = tabs->tabBar()->sizeHint().width();
  for (const Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
    if (const QWidget* widget = tabs->cornerWidget(corner); widget != nullptr && !widget->isHidden())
      width += widget->sizeHint().width();
  }
  // The frame around the pages; a tab widget in document mode has none.
  if (!tabs->documentMode()) width += 2 * tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs);
  tabs->setMinimumWidth(std::max(tabs->minimumWidth(), width));
}

void KeepAllTabsInView(QWidget* root) {
  for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) KeepTabsInView(tabs);
}

}  // namespace vt2
