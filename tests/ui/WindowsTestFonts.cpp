// The fonts of a widget test on Windows. Qt's offscreen platform there has no fontconfig: it reads
// the font files of one folder (QT_QPA_FONTDIR; scripts/test-windows.sh gives it the files of the
// Linux tests' two families) and knows no generic family names. The names its theme asks for, the
// application font "Sans Serif" and the fixed-pitch "monospace", become the two families
// VT2_TEST_FONTS promises ("application,fixed-pitch"), as the tests' fontconfig file makes them on
// Linux. Linked into every widget test built for Windows (tests/CMakeLists.txt).
#include <QCoreApplication>
#include <QFont>
#include <QStringList>

namespace {

void PinGenericFamilies() {
  const QStringList promised = qEnvironmentVariable("VT2_TEST_FONTS").split(QLatin1Char(','));
  if (promised.size() != 2) return;
  QFont::insertSubstitution(QStringLiteral("Sans Serif"), promised[0]);
  QFont::insertSubstitution(QStringLiteral("monospace"), promised[1]);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(PinGenericFamilies)
