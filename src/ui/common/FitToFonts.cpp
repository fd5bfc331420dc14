// Window and control sizes that grow with the fonts a desktop uses.
#include "ui/common/FitToFonts.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QObject>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace vt2 {

// Brings fonts to the size of the application's font and makes tab widgets and windows large
// enough for them. The font functions settle the family first and apply the size last, taking the
// pixel size when the application's font has no positive point size. Tab widgets get a minimum
// width for layouts to respect, and a fixed-size window gets an event filter that enlarges it on
// later layout requests.
QFont AtDesktopSize(QFont font) {
  const QFont desktop = QApplication::font();
  if (desktop.pointSizeF() > 0)
    font.setPointSizeF(desktop.pointSizeF());
  else
    font.setPixelSize(desktop.pixelSize());
  return font;
}

QFont FixedPitchFont(const QString& family) {
  if (!family.isEmpty()) {
    QFont named(family);
    named.setStyleHint(QFont::TypeWriter);
    // The system may substitute another family for the one asked for, so the pitch is tested on
    // the font actually resolved.
    if (QFontInfo(named).fixedPitch()) return AtDesktopSize(named);
  }
  return AtDesktopSize(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

QFont NamedFont(const QString& family, QFont::StyleHint hint) {
  if (hint == QFont::TypeWriter) return FixedPitchFont(family);
  QFont font(family);
  font.setStyleHint(hint);
  return AtDesktopSize(font);
}

void KeepTabsInView(QTabWidget* tabs) {
  int width = tabs->tabBar()->sizeHint().width();
  for (const Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
    // Before the window is first shown isVisible() is false for every corner widget, so isHidden()
    // is asked instead.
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

namespace {

// Grows its window to the window's size hint whenever a layout below asks for more room.
class GrowWithContents : public QObject {
 public:
  using QObject::QObject;

  static void Fit(QWidget* window) {
    const QSize need = window->sizeHint().expandedTo(window->minimumSizeHint());
    // The minimum is the size fixed last, so the window can only grow: 400 x 300 with a need of
    // 380 x 320 becomes 400 x 320.
    const QSize size = window->minimumSize().expandedTo(need);
    if (size != window->minimumSize() || size != window->maximumSize()) window->setFixedSize(size);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest && watched->isWidgetType()) Fit(static_cast<QWidget*>(watched));
    return false;
  }
};

}  // namespace

void FixSizeToContents(QWidget* window) {
  window->adjustSize();
  window->setFixedSize(window->sizeHint());
  window->installEventFilter(new GrowWithContents(window));
}

}  // namespace vt2
