#pragma once
// Sizes that follow the fonts in use: where a desktop's fonts are larger or wider than those a
// window was designed with, the window grows rather than cut a caption.

#include <QFont>

class QTabWidget;
class QWidget;

namespace vt2 {

// `font` at the size of the application's font (the desktop's, or what the platform theme gives):
// lists, text lines and fields follow the text around them.
QFont AtDesktopSize(QFont font);

// A fixed-pitch font at the desktop's size: `family` where the machine has it with fixed pitch,
// otherwise the system's fixed-pitch font; without a family, the system's.
QFont FixedPitchFont(const QString& family = QString());

// `family` at the desktop's size, or the family the machine gives for `hint` where it has no such
// font.
QFont NamedFont(const QString& family, QFont::StyleHint hint);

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
