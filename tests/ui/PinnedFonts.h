#pragma once
// The fonts of a layout test. tests/CMakeLists.txt gives every widget test a fontconfig file of its
// own and names the two families it promises in VT2_TEST_FONTS ("application,fixed-pitch"); the
// application font's size is the test's own choice.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <QStyle>
#include <QString>
#include <QStringList>

namespace vt2::test {

// What differs between the fonts in use and those the test's fontconfig file promises; empty when
// they agree (or when the test runs outside CTest, which promises nothing).
inline QString PinnedFontsDiffer() {
  const QStringList promised = qEnvironmentVariable("VT2_TEST_FONTS").split(QLatin1Char(','));
  if (promised.size() != 2) return {};
  const QString application = QFontInfo(QApplication::font()).family();
  const QString fixed = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
  if (application == promised[0] && fixed == promised[1]) return {};
  return QStringLiteral("fonts in use: %1 and %2; promised: %3 and %4 (scripts/setup.sh installs them)")
      .arg(application, fixed, promised[0], promised[1]);
}

// What differs between the platform theme in use and the one the test's surroundings promise in
// VT2_TEST_THEME ("qt6ct <points>": its style, its dark colour scheme and its font size); empty
// when they agree or nothing is promised. It shows that the theme took effect under the offscreen
// platform, rather than being silently ignored.
inline QString PinnedThemeDiffers() {
  const QStringList promised = qEnvironmentVariable("VT2_TEST_THEME").split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (promised.size() != 2) return {};
  const QString style = QApplication::style()->name();
  const int lightness = QApplication::palette().color(QPalette::Window).lightness();
  const qreal points = QApplication::font().pointSizeF();
  if (promised[0] == QLatin1String("qt6ct") && style == QLatin1String("qt6ct-style") && lightness < 96 &&
      points == promised[1].toDouble())
    return {};
  return QStringLiteral("theme in use: style %1, window lightness %2, %3 pt; promised: %4 (a dark scheme) at %5 pt")
      .arg(style).arg(lightness).arg(points).arg(promised[0], promised[1]);
}

// The application font at another size, for as long as it lives; at 0 points the font stays as
// the desktop (the platform theme) gives it.
class ScopedFontSize {
 public:
  explicit ScopedFontSize(qreal points) : m_old(QApplication::font()), m_set(points > 0) {
    if (!m_set) return;
    QFont font = m_old;
    font.setPointSizeF(points);
    QApplication::setFont(font);
  }
  ~ScopedFontSize() {
    if (m_set) QApplication::setFont(m_old);
  }
  ScopedFontSize(const ScopedFontSize&) = delete;
  ScopedFontSize& operator=(const ScopedFontSize&) = delete;

 private:
  QFont m_old;
  bool m_set;
};

}  // namespace vt2::test
