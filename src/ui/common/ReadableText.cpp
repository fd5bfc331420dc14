// Black or white text, whichever reads better on a colour the user chose.
#include "ui/common/ReadableText.h"

#include <algorithm>
#include <cmath>

namespace vt2 {

namespace {

// One sRGB channel (0 to 1) in linear light.
double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableTextOn(const QColor& background) {
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  return ContrastRatio(background, black) >= ContrastRatio(background, white) ? black : white;
}

QColor ReadableShadeOf(const QColor& wanted, std::initializer_list<QColor> grounds) {
  if (grounds.size() == 0) return wanted;
  const QColor toward = ReadableTextOn(*grounds.begin());
  const QColor from = wanted.toRgb();
  auto worst = [&grounds](const QColor& colour) {
    double ratio = 21;
    for (const QColor& ground : grounds) ratio = std::min(ratio, ContrastRatio(colour, ground));
    return ratio;
  };
  constexpr int kSteps = 64;
  QColor best = from;
  double bestRatio = worst(from);
  for (int step = 0; step <= kSteps; ++step) {
    const auto mix = [step](int a, int b) { return (a * (kSteps - step) + b * step + kSteps / 2) / kSteps; };
    const QColor colour(mix(from.red(), toward.red()), mix(from.green(), toward.green()), mix(from.blue(), toward.blue()));
    const double ratio = worst(colour);
    if (ratio >= kReadableContrast) return colour;
    if (ratio > bestRatio) {
      best = colour;
      bestRatio = ratio;
    }
  }
  return best;
}

QColor ReadableShadeOn(const QPalette& palette, const QColor& wanted) {
  // Styles draw tab pages and frames a little lighter than the button face (Fusion up to about
  // 130% on a dark one); the palette's Light is a bevel's colour, no ground for text.
  const QColor button = palette.color(QPalette::Active, QPalette::Button);
  return ReadableShadeOf(wanted, {palette.color(QPalette::Active, QPalette::Window), button, button.lighter(130)});
}

QPalette WithFieldGround(QPalette palette, const QColor& base) {
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::Text, ReadableTextOn(base));
  return palette;
}

QPalette WithFieldRoles(QPalette palette, const QPalette& application, QPalette::ColorRole ground,
                        QPalette::ColorRole text) {
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, application.color(group, ground));
    palette.setColor(group, QPalette::Text, application.color(group, text));
  }
  return palette;
}

}  // namespace vt2
