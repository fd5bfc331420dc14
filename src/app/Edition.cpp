/*
 * Turns the edition name into what depends on it: the registry key, the caption mark and the
 * start-up texts. ApplyEdition ties these together: it writes the key into the shared AppState and
 * hands the rest back as an EditionOutcome, showing nothing itself. It reads the edition and the
 * warning switches from the state, so both must be set before the call, and registry commands that
 * use state.registryKey must come after it.
 */
#include "app/Edition.h"

#include <QStringList>

#include "app/AppState.h"

namespace vt2 {

// Puts the key together from hive, product name and a common tail: mini gives
// "HKEY_LOCAL_MACHINE\Software\Orvex\Veltrane Mini\BootSys".
QString RegistryKeyFor(const QString& edition) {
  // Only the extreme edition keeps its data under the current user; the others share the local
  // machine's hive and differ in the product name.
  QString key = edition == kEditionExtreme ? QStringLiteral("HKEY_CURRENT_USER")
                                           : QStringLiteral("HKEY_LOCAL_MACHINE");
  key += QStringLiteral("\\Software\\Orvex\\");
  if (edition == kEditionMini) {
    key += QStringLiteral("Veltrane Mini");
  } else if (edition == kEditionDemo) {
    key += QStringLiteral("Veltrane Demo");
  } else {
    // Retail, extreme and unknown names share this product name, so extreme differs from retail by
    // its hive alone.
    key += QStringLiteral("Veltrane");
  }
  key += QStringLiteral("\\BootSys");
  return key;
}

QString CaptionMark(const QString& edition) {
  // The marks begin with a space because they are appended directly to the caption.
  if (edition == kEditionRetail) return QStringLiteral(" [Vt2 Retail mode]");
  if (edition == kEditionExtreme) return QStringLiteral(" [Vt2 Extreme mode]");
  if (edition == kEditionMini) return QStringLiteral(" [Vt2 MINI mode]");
  if (edition == kEditionDemo) return QStringLiteral(" [Vt2 DEMO mode]");
  return QString();
}

namespace {
// Empty strings in the list become blank lines. The literals are read as Latin-1, so a character
// stored in the source as several UTF-8 bytes would show as several wrong ones.
QString JoinLines(std::initializer_list<const char*> lines) {
  QStringList list;
  for (const char* line : lines) list.append(QString::fromLatin1(line));
  return list.join(QStringLiteral("\r\n"));
}
}  // namespace

QString MiniWarningText() {
  return JoinLines({
      "Vt2 Save Mixer running for Vt2 MINI",
      "",
      "Remember: DO NOT MIX MINI DATA WITH OTHER VERSIONS!",
      "this will cause records mismatch",
      "",
      "This mode is reserved for Vt2 mini version",
      "(demo converted to semi full version with customization)",
      "This game version is unofficial and NOT supported by Orvex!",
  });
}

QString DemoWarningText() {
  return JoinLines({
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
  });
}

QString DemoScrambleText() {
  // The first two literals have no comma between them and form one string, so the text has three
  // lines, not four.
  return JoinLines({
      "Only first three tracks are regular Scramble Tracks. Other tracks are all the same track - "
      "which is normally used for single player game.",
      "Second ant third track have wrong names - names in brackets are their proper names.",
      "Names in brackets are corresponding to medals statistics in Vt2 demo version based on full.",
  });
}

EditionOutcome ApplyEdition(AppState& state) {
  const QString& edition = state.gameEdition;
  // The key is rebuilt on every call, whatever the warning switches say.
  state.registryKey = RegistryKeyFor(edition);

  EditionOutcome outcome;
  outcome.captionMark = CaptionMark(edition);
  auto warning = [](const QString& text) {
    return Message{QStringLiteral("WARNING"), text, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok};
  };
  if (edition == kEditionMini) {
    if (state.commandLine.miniWarning) outcome.warning = warning(MiniWarningText());
  } else if (edition == kEditionDemo) {
    // Set apart from the switch below: turning the warning off still leaves the demo presentation
    // on.
    outcome.demoPresentation = true;
    if (state.commandLine.demoWarning) outcome.warning = warning(DemoWarningText());
  }
  // For editions other than mini and demo, only the caption mark can be filled in here.
  return outcome;
}

}  // namespace vt2
