// Sizes in twips for the screen's scaling, and small windows kept wholly on the screen.
#include "ui/common/WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vt2 {

// Converts twips to pixels and places windows within a screen's available area. CentreOverOwner
// bounds the window's size, measures it with FrameSize and leaves the final shift to
// PlaceOnScreen, while CentreOnScreen centres without any clamping. Adding 720, half of 1440,
// rounds to the nearest pixel: at 96 dpi, 100 twips give 10320 / 1440 = 7.
int TwipsToPixels(const QWidget* widget, int twips) {
  const int dpi = widget != nullptr ? widget->logicalDpiY() : 96;
  return (twips * (dpi > 0 ? dpi : 96) + 720) / 1440;
}

QSize FrameSize(const QWidget* window, const QWidget* like) {
  if (window->isVisible()) return window->frameGeometry().size();
  QSize frame = window->size();
  // Outer size less inner size leaves just the borders and title bar.
  if (like != nullptr && like->isVisible()) frame += like->frameGeometry().size() - like->size();
  return frame;
}

void PlaceOnScreen(QWidget* window, QPoint topLeft, const QWidget* reference) {
  QScreen* screen = reference != nullptr ? reference->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    window->move(topLeft);
    return;
  }
  const QRect area = screen->availableGeometry();
  const QSize frame = FrameSize(window, reference != nullptr ? reference->window() : nullptr);
  // QRect::right() is the last column inside, hence the + 1: with columns 0 to 1919 and a frame
  // 300 wide, x is at most 1620. The outer max wins, so a window too wide keeps its left edge on
  // the screen.
  const int x = std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - frame.width()));
  const int y = std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - frame.height()));
  window->move(x, y);
}

void CentreOverOwner(QWidget* window) {
  QWidget* owner = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
  if (const QScreen* screen = owner != nullptr ? owner->screen() : window->screen()) {
    // The size being bounded excludes the frame, so the margin leaves room for it.
    const QSize room = screen->availableGeometry().size() - QSize(32, 64);
    window->resize(window->size().boundedTo(room));
  }
  if (owner != nullptr) {
    const QRect frame = owner->frameGeometry();
    const QSize own = FrameSize(window, owner);
    PlaceOnScreen(window, frame.center() - QPoint(own.width() / 2, own.height() / 2), owner);
  }
}

void CentreOnScreen(QWidget* window) {
  QScreen* target = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  if (target == nullptr) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(target->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace vt2
