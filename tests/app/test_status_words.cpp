// The status line's words fitted into its room: names shrink in their middle, the words that say
// what was done stay whole.
#include <gtest/gtest.h>

#include "app/StatusWords.h"

namespace vt2::test {
namespace {

// One unit of width per character.
int Characters(const QString& text) { return static_cast<int>(text.size()); }

TEST(StatusWords, FindsTheNamesInTheText) {
  const QString text = QStringLiteral(
      "Save Game 1 saved to the registry (HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys, Wine prefix "
      "~/Games/vt2 and co/pfx) (copy of the earlier value: ~/.local/share/Vt2 Save Mixer/backups/a.reg)");
  // Each span is a start and a length counted in the text that was passed in, so it can only be
  // cut out of that same text.
  const QList<TextSpan> names = NamesInStatusText(text);
  QStringList found;
  for (const TextSpan& name : names) found.append(text.mid(name.start, name.length));
  // The spans come in text order. Blanks stay inside a name, as in "vt2 and co", while the comma
  // after the key and the closing bracket end one.
  EXPECT_EQ(found, (QStringList{"HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys", "~/Games/vt2 and co/pfx",
                                "~/.local/share/Vt2 Save Mixer/backups/a.reg"}));
  EXPECT_TRUE(NamesInStatusText("Nothing saved").isEmpty());
  EXPECT_TRUE(NamesInStatusText("and/or 50%").isEmpty()) << "a slash inside a word is no path";
  for (const char* path : {"Saved to C:\\Users\\anna\\mix.bin", "Saved to /home/anna/mix.bin",
                           "Texts exported to %APPDATA%\\Vt2 Save Mixer\\textout.txt"}) {
    const QList<TextSpan> one = NamesInStatusText(QString::fromUtf8(path));
    // An assertion, because one[0] below needs an element to read.
    ASSERT_EQ(one.size(), 1) << path;
    // Only the end is checked: with no bracket or comma after it, the name runs to the end of the
    // text, blanks included.
    EXPECT_EQ(one[0].start + one[0].length, QString::fromUtf8(path).size()) << path;
  }
}

TEST(StatusWords, OnlyNamesAreShortened) {
  const QString text = QStringLiteral(
      "Save Game 1 saved to the registry (HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys, Wine prefix "
      "~/Games/veltrane/pfx)");
  EXPECT_EQ(FitStatusText(text, 500, Characters), text) << "room enough: the whole text";
  // The full text has 120 characters, 20 too many. The 50-character key gives up all of them and
  // becomes 15 + ellipsis + 14 = 30, while the 20-character path stays whole.
  const QString fitted = FitStatusText(text, 100, Characters);
  EXPECT_EQ(fitted, QStringLiteral("Save Game 1 saved to the registry (HKEY_LOCAL_MACH\u2026ltrane\\BootSys, Wine prefix "
                                   "~/Games/veltrane/pfx)"));
  EXPECT_LE(fitted.size(), 100);
  // Far too little room: every name at its shortest, the words whole.
  EXPECT_EQ(FitStatusText(text, 10, Characters),
            QStringLiteral("Save Game 1 saved to the registry (HKEY\u2026tSys, Wine prefix ~/Ga\u2026/pfx)"));
  // With no name to shorten, the 13 characters come back unchanged although only 5 fit, so the
  // result can be wider than the room given.
  EXPECT_EQ(FitStatusText(QStringLiteral("Nothing saved"), 5, Characters), QStringLiteral("Nothing saved"));
}

}  // namespace
}  // namespace vt2::test
