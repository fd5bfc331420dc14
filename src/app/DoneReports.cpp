/*
 * Builds the report sentences from the arguments alone, keeping no state. RegistrySavedReport and
 * TextsExportedReport pass their paths through HomeShortened, while FileSavedReport shows the
 * absolute path in full.
 */
#include "app/DoneReports.h"

#include <QDir>
#include <QFileInfo>

#include "app/AppState.h"

namespace vt2 {

QString SlotTitle(int slot) {
  switch (slot) {
    case kSaveGame1: return QStringLiteral("Save Game 1");
    case kSaveGame2: return QStringLiteral("Save Game 2");
    case kMixedSaveGame: return QStringLiteral("Mixed Save Game");
    // Any slot number not named above, not just kGameOptions, ends up here.
    default: return QStringLiteral("Game Options");
  }
}

QString HomeShortened(const QString& path, const QString& home) {
  const QString clean = QDir::cleanPath(path);
  const QString homeClean = QDir::cleanPath(home);
  // With an empty home the prefix tested below would be "/", and "/etc/x" would come out as
  // "~/etc/x".
  if (!homeClean.isEmpty() && homeClean != QStringLiteral("/")) {
    if (clean == homeClean) return QStringLiteral("~");
    // The added slash keeps a sibling folder out: with home "/home/anna", "/home/annabel/x" stays
    // as it is.
    if (clean.startsWith(homeClean + QLatin1Char('/'))) {
      return QStringLiteral("~") + QDir::toNativeSeparators(clean.mid(homeClean.size()));
    }
  }
  return QDir::toNativeSeparators(clean);
}

QString RegistrySavedReport(int slot, const QString& registryKey, const QString& winePrefix,
                            const QString& backupFile, const QString& home) {
  QString where = registryKey;
  if (!winePrefix.isEmpty()) where += QStringLiteral(", Wine prefix ") + HomeShortened(winePrefix, home);
  QString text = SlotTitle(slot) + QStringLiteral(" saved to the registry (") + where + QLatin1Char(')');
  if (!backupFile.isEmpty())
    text += QStringLiteral(" (copy of the earlier value: ") + HomeShortened(backupFile, home) + QLatin1Char(')');
  return text;
}

QString FileSavedReport(const QString& fileName) {
  // A relative name is resolved against the working directory at the time of the call.
  return QStringLiteral("Saved to ") + QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

QString TextsExportedReport(const QString& fileName, const QString& home) {
  return QStringLiteral("Texts exported to ") + HomeShortened(QFileInfo(fileName).absoluteFilePath(), home);
}

QString NothingSavedReport() { return QStringLiteral("Nothing saved"); }

}  // namespace vt2
