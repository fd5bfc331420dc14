#pragma once
// The fonts of a layout test. tests/CMakeLists.txt gives every widget test a fontconfig file of its
// own and names the two families it promises in VT2_TEST_FONTS ("application,fixed-pitch"); the
// application font's size is the test's own choice.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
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

// The application font at another size, for as long as it lives.
class ScopedFontSize {
 public:
  explicit ScopedFontSize(qreal points) : m_old(QApplication::font()) {
    QFont font = m_old;
    font.setPointSizeF(points);
    QApplication::setFont(font);
  }
  ~ScopedFontSize() { QApplication::setFont(m_old); }
  ScopedFontSize(const ScopedFontSize&) = delete;
  ScopedFontSize& operator=(const ScopedFontSize&) = delete;

 private:
  QFont m_old;
};

}  // namespace vt2::test
