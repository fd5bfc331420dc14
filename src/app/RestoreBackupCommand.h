#pragma once
// "Restore from Backup...": the copies taken before registry saves (RegistryBackup.h), listed with
// what each holds, and one of them written back into the prefix, key and value it came from.
#include "app/AppState.h"
#include "app/DialogPort.h"
#include "storage/RegistryTool.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

namespace vt2 {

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
