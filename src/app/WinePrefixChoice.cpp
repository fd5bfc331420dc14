/*
 * Decides which Wine prefix the registry tool works in and words the status line about it. At
 * start, a WINEPREFIX in the environment makes both start functions answer with an empty string,
 * and a remembered choice stops the search for a prefix. ChooseWinePrefix writes the setting that
 * both start functions read on the next run.
 */
#include "app/WinePrefixChoice.h"

#include <QDir>

#include "app/Version.h"

namespace vt2 {

std::unique_ptr<QSettings> ProgramSettings() {
  // The title serves as both organisation and application name, so changing it would make the
  // program look elsewhere and lose the remembered prefix.
  const QString name = QString::fromUtf8(kProgramTitle.data(), static_cast<qsizetype>(kProgramTitle.size()));
  return std::make_unique<QSettings>(name, name);
}

QString StartWinePrefix(const QProcessEnvironment& environment, const QSettings& settings) {
  if (!environment.value(QStringLiteral("WINEPREFIX")).isEmpty()) return {};
  return settings.value(QLatin1StringView(kWinePrefixSetting)).toString();
}

QString FoundStartWinePrefix(const QProcessEnvironment& environment, const QSettings& settings, const QString& home,
                             const QString& defaultPrefix, const QString& registryKey) {
  if (!environment.value(QStringLiteral("WINEPREFIX")).isEmpty()) return {};
  if (!settings.value(QLatin1StringView(kWinePrefixSetting)).toString().isEmpty()) return {};
  if (WinePrefixHoldsRegistry(defaultPrefix)) return {};
  // The search under `home` runs only once the three checks above have passed.
  const QStringList holding = WinePrefixesHoldingKey(home, registryKey);
  // With two or more holding the key, nothing is picked, since any choice would be a guess.
  return holding.size() == 1 ? holding.first() : QString();
}

QString FoundWinePrefixStatusText(const QString& prefix) {
  return QStringLiteral("Wine prefix: ") + QDir::toNativeSeparators(prefix) +
         QStringLiteral(" (found: it holds the game's key)");
}

QList<WinePrefixFound> WinePrefixMenuEntries(const QString& home, const QString& registryKey, const QString& inUse) {
  QList<WinePrefixFound> entries;
  for (const WinePrefixFound& prefix : ScanWinePrefixes(home, registryKey, inUse)) {
    // A prefix in use that has the key keeps its place in the scan's order.
    if (prefix.inUse && !prefix.scan.hasKey) entries.prepend(prefix);
    else if (prefix.inUse || prefix.scan.hasKey) entries.append(prefix);
  }
  return entries;
}

bool ChooseWinePrefix(RegistryTool& tool, DialogPort& port, QSettings& settings, const QString& folder) {
  if (!WinePrefixHoldsRegistry(folder)) {
    port.Show(Message{QStringLiteral("ERROR"),
                      QStringLiteral("Not a Wine prefix!\r\n(") + QDir::toNativeSeparators(folder) +
                          QStringLiteral(")\r\nThe folder holds no Wine registry (system.reg)."),
                      MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok});
    return false;
  }
  // Cleaned first, so that "/home/anna/.wine/" is used and remembered as "/home/anna/.wine".
  const QString prefix = QDir::cleanPath(folder);
  tool.SetWinePrefix(prefix);
  settings.setValue(QLatin1StringView(kWinePrefixSetting), prefix);
  settings.sync();
  // The text reads the prefix back from the tool, so it must come after SetWinePrefix.
  port.ReportDone(WinePrefixStatusText(tool));
  return true;
}

QString WinePrefixStatusText(const RegistryTool& tool) {
  return QStringLiteral("Wine prefix: ") + QDir::toNativeSeparators(tool.WinePrefix());
}

}  // namespace vt2
