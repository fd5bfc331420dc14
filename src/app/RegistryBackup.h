#pragma once
// The copies of registry values taken before a save overwrites them (storage/RegistryCopy.h):
// the value's text exactly as the registry tool exported it, with when (UTC), the Wine prefix,
// key, value and edition written inside. The copies live in the user's data folder,
// backups/<edition>-<value>-<yyyyMMdd-HHmmss>Z.reg (the time in UTC; "_2", "_3" ... for copies of
// the same second). Only what is written inside counts: copies are ordered by the time recorded in
// them and compared by their value's text, never by their names.
//
// Of each prefix's key and value, kBackupsKept copies stay. Pruning keeps the newest copy of every
// distinct value first: copies that repeat a newer copy's value go before any copy of a value kept
// nowhere else, oldest first. The copy just taken is never pruned, whatever time it recorded (a
// clock set back, a changed time zone). Files that are not copies are never touched.
#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "app/DialogPort.h"
#include "storage/FileErrors.h"
#include "storage/InputForm.h"
#include "storage/RegistryCopy.h"
#include "storage/RegistryTool.h"

namespace vt2 {

struct AppState;

inline constexpr int kBackupsKept = 20;
// A copy or an export larger than this is no copy of the game's values.
inline constexpr qint64 kMaxRegistryCopySize = static_cast<qint64>(kMaxInputSize);

// <the user's data folder>/backups (QStandardPaths::AppDataLocation).
QString DefaultBackupFolder();

// "retail-DataPSX-20261216-190502Z.reg": a copy's name for `valueName` at `when` (written in UTC).
QString BackupFileName(const QString& edition, const QString& valueName, const QDateTime& when);
// "2026-12-16T19:05:02.000Z": the time as a copy records it.
std::string CopyTimeText(const QDateTime& when);
// The time a copy recorded; invalid when it recorded none that can be read.
QDateTime CopyTime(const RegistryCopyHeader& header);

struct BackupOutcome {
  FileError error = FileError::None;
  QString fileName;  // the copy written, or the one that could not be
  QString why;       // a failure before any file: what stopped the copy (the registry tool's words)
  bool Written() const { return error == FileError::None && why.isEmpty(); }
};

// Writes `value` as a copy with `header` into `folder` (made when missing; never replacing another
// file), then prunes the copies of the same prefix, key and value.
BackupOutcome WriteRegistryBackup(const QString& folder, const ExportedValue& value, const RegistryCopyHeader& header);

// A copy of a block, as the REGEDIT4 text the program writes for it under `registryKey`.
BackupOutcome WriteRegistryBackup(const QString& folder, const QString& edition, const QString& registryKey, int slot,
                                  std::span<const std::uint8_t> block, const QDateTime& when,
                                  const QString& winePrefix = QString());

// Removes copies of the same prefix, key and value as `keep` beyond `kept` (see above); `keep` stays.
void PruneRegistryCopies(const QString& folder, const QString& keep, int kept = kBackupsKept);

// One copy in the backups folder.
struct CopyListing {
  QString fileName;
  RegistryCopy copy;
  QDateTime when;  // from the copy's header (invalid when it has none)
};
// The copies in `folder` that can be read as copies, newest first by the time recorded in them.
QList<CopyListing> ListRegistryCopies(const QString& folder);
// Reads one copy file; empty when it is no copy, cannot be read, or is too large.
std::optional<RegistryCopy> ReadRegistryCopy(const QString& fileName, FileError* error = nullptr);

// Takes the copy of the value the slot's kind has in the game's key now: exports the key into the
// temporary file, copies the value's text as exported into `folder`, removes the temporary file.
// A key or value that is not there is nothing to keep (no file, and Written()). `fileName` is empty
// then.
BackupOutcome TakeRegistryCopy(const AppState& state, RegistryTool& tool, const QString& folder, int slot,
                               const QDateTime& when);

// "Backup failed - nothing saved!": why the copy could not be written and where.
Message BackupFailedMessage(const BackupOutcome& outcome);

// The copy taken right before a registry write, after its question: TakeRegistryCopy into
// `folder` (nothing when it is empty). A copy that cannot be written is told (BackupFailedMessage,
// with the busy pointer off while it shows) and nothing is returned: the write must not happen.
// Called with the busy pointer on; it is on again on return.
std::optional<BackupOutcome> CopyBeforeRegistryWrite(const AppState& state, DialogPort& port, RegistryTool& tool,
                                                     const QString& folder, int slot);

// What is wrong with a copy that is not whole, as one sentence for a message.
QString CopyDefectText(CopyDefect defect);

}  // namespace vt2
