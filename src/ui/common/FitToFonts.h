#pragma once
// Sizes that follow the fonts in use: where a desktop's fonts are larger or wider than those a
// window was designed with, the window grows rather than cut a caption.

class QTabWidget;
class QWidget;
class QSize;

namespace vt2 {

// Gives `tabs` at least the width its whole tab strip and corner widgets need, so that the strip
// never needs its scroll arrows. Call it again after tab captions change.
void KeepTabsInView(QTabWidget* tabs);

// KeepTabsInView for every tab widget in `root`.
void KeepAllTabsInView(QWidget* root);

// Gives the fixed-size `window` its size hint, and again whenever its contents ask for more room
// (pages built when first shown, captions that change): it grows, never shrinks, so that no page
// is squeezed below what its fonts need.
void FixSizeToContents(QWidget* window);

}  // namespace vt2
