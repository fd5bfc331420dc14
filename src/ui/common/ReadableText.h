#pragma once
// Text on a colour the user chose: black or white, whichever stands out more from it; and the
// program's own marking colours (a warning's red, the demo's blue) shaded so that they read on the
// desktop's palette, light or dark.
#include <QColor>
#include <QPalette>
#include <initializer_list>

namespace vt2 {

// The relative luminance of a colour as the Web Content Accessibility Guidelines define it: 0 for
// black to 1 for white.
double RelativeLuminance(const QColor& colour);

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double ContrastRatio(const QColor& a, const QColor& b);

// Black or white, whichever contrasts more with `background`. One of them always reaches at least
// 4.58:1, so the text reads on any colour.
QColor ReadableTextOn(const QColor& background);

// The contrast small text needs.
inline constexpr double kReadableContrast = 4.5;

// `wanted` when it reads on every one of `grounds` (kReadableContrast); otherwise `wanted` mixed
// with white (when the first ground is dark) or black (when it is light), by as little as it takes
// to read on all of them, so that a red stays a red. When no mix reads on all of them, the one that
// reads best on the worst of them.
QColor ReadableShadeOf(const QColor& wanted, std::initializer_list<QColor> grounds);

// ReadableShadeOf on what text of a window may stand on in `palette`: the window, the buttons, and
// the lighter panes styles draw pages and frames on.
QColor ReadableShadeOn(const QPalette& palette, const QColor& wanted);

// `palette` with `base` as a field's background and, as its text, black or white, whichever reads
// on it: for the backgrounds the program chooses itself (the red of a text the game cannot show).
QPalette WithFieldGround(QPalette palette, const QColor& base);

// `palette` with a pair of the application's own roles as a field's background and text, in
// every colour group: Base and Text for a plain field, Button and ButtonText for one that takes
// the button face (the one-line editor's "Current:" and "Output:").
QPalette WithFieldRoles(QPalette palette, const QPalette& application, QPalette::ColorRole ground,
                        QPalette::ColorRole text);

}  // namespace vt2
