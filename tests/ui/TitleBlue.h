#pragma once
// Whether a frame, drawn as it is, shows clearly blue pixels in its title strip (black text, grey
// lines and light backgrounds are not blue): the demo's mark on a frame, whichever way it is made.
#include <QColor>
#include <QGroupBox>
#include <QImage>

namespace vt2::test {

inline bool TitleShowsBlue(QGroupBox* frame) {
  frame->ensurePolished();
  if (frame->size().isEmpty()) frame->resize(frame->sizeHint());
  const QImage image = frame->grab(QRect(0, 0, frame->width(), frame->fontMetrics().height() + 2)).toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > 150 && c.red() < 110 && c.green() < 110) return true;
    }
  }
  return false;
}

}  // namespace vt2::test
