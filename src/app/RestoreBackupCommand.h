#pragma once
// "Restore from Backup...": the Load command from a file on the shown slot, with the Load dialog
// opened in the backups folder on the registry files. The slot's source stays as it was, so that
// the player then saves the value back into the registry as usual.
#include "app/AppState.h"
#include "app/DialogPort.h"
#include "app/LoadCommand.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

namespace vt2 {

// Whether the command can run on `slot`: not on the Mixed slot, whose Load mixes.
constexpr bool CanRestoreFromBackup(int slot) { return slot != kMixedSaveGame; }

// `backupFolder`: where the copies taken before registry saves lie (RegistryBackup.h).
// (The window's older road: the copy loaded into the slot, to be saved as usual.)
void RunRestoreFromBackupCommand(AppState& state, DialogPort& port, LoadHooks& hooks, RegistryTool& tool,
                                 const QString& backupFolder);

// One copy as the restore list shows it.
struct CopySummary {
  QString fileName;
  QDateTime when;      // from inside the copy (UTC); invalid when it recorded none
  QString prefix;      // the Wine prefix it came from (empty on Windows)
  QString edition;
  QString value;       // "DataPSX" or "DataPC", as the registry named it
  QStringList names;   // the drivers in its record tables, best first (save games only)
  bool whole = true;   // false: not whole (it cannot be restored)
  bool operator==(const CopySummary&) const = default;
};
// The copies in `folder`, newest first by the time inside.
QList<CopySummary> SummariseCopies(const QString& folder);

// What a restore did.
struct RestoreOutcome {
  bool restored = false;
  QString winePrefix;   // the prefix written (Wine)
  QString registryKey;  // the key written
  QString backupFile;   // the copy of the value overwritten, when there was one
};

// Writes the copy `copyFile` back where it came from: into the key and value it records, in the
// Wine prefix it records (or `winePrefix` when given), its value's text exactly as it was exported.
// First the existence test and the overwrite question, then a copy of the value the key holds now
// into `backupFolder` (when given; nothing is written if that fails), then the import. No slot
// changes; `tool` keeps its own prefix. Every failure is told through `port`; the status line names what was written.
RestoreOutcome RestoreRegistryCopy(const AppState& state, DialogPort& port, const RegistryTool& tool,
                                   const QString& copyFile, const QString& backupFolder,
                                   const QString& winePrefix = QString());

// "Save Game restored to the registry (HKEY_...\BootSys, Wine prefix ~/.wine) from ~/copy.reg".
QString RegistryRestoredReport(const RestoreOutcome& outcome, const QString& copyFile, bool optionsValue,
                               const QString& home);

}  // namespace vt2
