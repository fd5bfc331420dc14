// The game editions: registry keys, caption marks, start-up warnings.
#include <gtest/gtest.h>

#include <string>

#include "app/AppState.h"
#include "app/Edition.h"

namespace vt2 {
namespace {

// Checks what an edition string selects, both through the separate lookups and through
// ApplyEdition, which sets the registry key in the state and returns the rest as an outcome. The
// first two tests walk a table and give every row a fresh AppState, so no key or switch carries
// over from the row before. The warning test compares against the text functions themselves, so a
// changed wording shows up only in the last test, which holds the lines written out. QStrings are
// turned into std::string here so that a failed comparison prints readable text.
std::string S(const QString& text) { return text.toStdString(); }

TEST(Edition, KeyAndMarkFollowTheEditionExactly) {
  const struct {
    const char* edition;
    const char* key;
    const char* mark;
  } cases[] = {
      {"retail", "HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys", " [Vt2 Retail mode]"},
      {"extreme", "HKEY_CURRENT_USER\\Software\\Orvex\\Veltrane\\BootSys", " [Vt2 Extreme mode]"},
      {"mini", "HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane Mini\\BootSys", " [Vt2 MINI mode]"},
      {"demo", "HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane Demo\\BootSys", " [Vt2 DEMO mode]"},
      // Editions are compared case-sensitively: anything else is served as retail, with no mark.
      {"Demo", "HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys", ""},
      {"EXTREME", "HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys", ""},
  };
  for (const auto& c : cases) {
    const QString edition = QString::fromLatin1(c.edition);
    EXPECT_EQ(S(RegistryKeyFor(edition)), c.key) << "edition " << c.edition;
    EXPECT_EQ(S(CaptionMark(edition)), c.mark) << "edition " << c.edition;

    // The lookups above are asked directly; the same key and mark must also come out of
    // ApplyEdition, so the two ways cannot drift apart.
    AppState state;
    state.gameEdition = edition;
    const EditionOutcome outcome = ApplyEdition(state);
    EXPECT_EQ(S(state.registryKey), c.key) << "edition " << c.edition;
    EXPECT_EQ(S(outcome.captionMark), c.mark) << "edition " << c.edition;
    // The comparison is exact, so the "Demo" row expects false here just as it expects an empty
    // mark.
    EXPECT_EQ(outcome.demoPresentation, edition == kEditionDemo) << "edition " << c.edition;
  }
}

TEST(Edition, WarningsAreExclamationBoxesUnlessSwitchedOff) {
  const struct {
    const char* edition;
    bool demoWarning;
    bool miniWarning;
    // Each switch silences only its own edition: "mini" with demoWarning off still warns, and
    // retail and extreme stay silent with both switches on.
    bool expectWarning;
  } cases[] = {
      {"mini", true, true, true},   {"mini", true, false, false}, {"mini", false, true, true},
      {"demo", true, true, true},   {"demo", false, true, false}, {"demo", true, false, true},
      {"retail", true, true, false}, {"extreme", true, true, false},
  };
  for (const auto& c : cases) {
    AppState state;
    state.gameEdition = QString::fromLatin1(c.edition);
    state.commandLine.demoWarning = c.demoWarning;
    state.commandLine.miniWarning = c.miniWarning;
    const EditionOutcome outcome = ApplyEdition(state);
    const std::string what = std::string(c.edition) + " demoWarning=" + std::to_string(c.demoWarning) +
                             " miniWarning=" + std::to_string(c.miniWarning);
    // ASSERT leaves the whole test at the first wrong row, so the rows after it are not tried.
    ASSERT_EQ(outcome.warning.has_value(), c.expectWarning) << what;
    if (!outcome.warning) continue;
    EXPECT_EQ(S(outcome.warning->title), "WARNING") << what;
    EXPECT_EQ(outcome.warning->icon, MsgIcon::Exclamation) << what;
    EXPECT_EQ(outcome.warning->buttons, MsgButtons::Ok) << what;
    // Only mini and demo rows get this far, so whatever is not mini must be demo. Another edition
    // with a warning would need its own branch.
    const QString text = state.gameEdition == kEditionMini ? MiniWarningText() : DemoWarningText();
    EXPECT_EQ(S(outcome.warning->text), S(text)) << what;
  }
}

TEST(Edition, WarningAndNoteTextsLineByLine) {
  // An empty string stands for a blank line and counts as an entry: these eight entries mean seven
  // line breaks in the text.
  const char* mini[] = {
      "Vt2 Save Mixer running for Vt2 MINI",
      "",
      "Remember: DO NOT MIX MINI DATA WITH OTHER VERSIONS!",
      "this will cause records mismatch",
      "",
      "This mode is reserved for Vt2 mini version",
      "(demo converted to semi full version with customization)",
      "This game version is unofficial and NOT supported by Orvex!",
  };
  const char* demo[] = {
      "Vt2 Save Mixer running for Vt2 DEMO",
      "",
      "Remember: DO NOT MIX DEMO DATA WITH OTHER VERSIONS!",
      "this will cause records mismatch",
      "",
      "For Vt2 demo version:",
      "",
      "You may set everything as for full version,",
      "but only options marked as blue are affected",
      "(other are not accessible from demo version of Vt2)",
      "",
      "Options marked as \"unknown\" may work in demo too,",
      "but as long they are unknown to me, I don't know that",
      "",
      "You may set options which are not allowed to set",
      "from demo version, but those will work",
      "example: cars with all weapons, mirror mode,",
      "non game progress cheats, etc.",
  };
  // The first two literals have no comma between them and form one long line, so three lines are
  // expected.
  const char* scramble[] = {
      "Only first three tracks are regular Scramble Tracks. Other tracks are all the same track - which is "
      "normally used for single player game.",
      "Second ant third track have wrong names - names in brackets are their proper names.",
      "Names in brackets are corresponding to medals statistics in Vt2 demo version based on full.",
  };
  // The array comes in by reference to keep its length for std::size; passed by value it would
  // decay to a pointer and not compile.
  auto check = [](const QString& text, const auto& lines, const char* what) {
    EXPECT_FALSE(text.endsWith(QStringLiteral("\r\n"))) << what << ": no break at the end";
    const QStringList got = text.split(QStringLiteral("\r\n"));
    // Guards lines[i] below from running past the array. Inside the lambda ASSERT returns only
    // from this call, so the remaining texts are still checked.
    ASSERT_EQ(got.size(), static_cast<qsizetype>(std::size(lines))) << what;
    for (qsizetype i = 0; i < got.size(); ++i) EXPECT_EQ(S(got[i]), lines[i]) << what << " line " << i + 1;
  };
  check(MiniWarningText(), mini, "mini warning");
  check(DemoWarningText(), demo, "demo warning");
  check(DemoScrambleText(), scramble, "scramble note");
}

}  // namespace
}  // namespace vt2
