#pragma once
// Text on a colour the user chose: black or white, whichever stands out more from it.
#include <QColor>

namespace vt2 {

// The relative luminance of a colour as the Web Content Accessibility Guidelines define it: 0 for
// black to 1 for white.
double RelativeLuminance(const QColor& colour);

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double ContrastRatio(const QColor& a, const QColor& b);

// Black or white, whichever contrasts more with `background`. One of them always reaches at least
// 4.58:1, so the text reads on any colour.
QColor ReadableTextOn(const QColor& background);

}  // namespace vt2
