#pragma once
// The copy of a registry value taken before a save overwrites it. The copies live in the user's
// data folder, backups/<edition>-<DataPSX|DataPC>-<yyyyMMdd-HHmmss>.reg, as REGEDIT4 text that the
// Load command and the registry tool's import both take; the newest kBackupsKept of each edition
// and value are kept.
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <span>

#include "app/DialogPort.h"
#include "storage/FileErrors.h"

namespace vt2 {

inline constexpr int kBackupsKept = 20;

// <the user's data folder>/backups (QStandardPaths::AppDataLocation).
QString DefaultBackupFolder();

// "retail-DataPSX-20261216-190502.reg": the copy's name for the slot's value at `when`.
QString BackupFileName(const QString& edition, int slot, const QDateTime& when);

struct BackupOutcome {
  FileError error = FileError::None;
  QString fileName;  // the copy written, or the one that could not be
  bool Written() const { return error == FileError::None; }
};

// Writes `block` as REGEDIT4 text under `registryKey` into `fileName`, replacing a file there.
FileError WriteRegistryCopy(const QString& fileName, const QString& registryKey, int slot,
                            std::span<const std::uint8_t> block);

// Writes a new copy of the slot's value in `folder` (made when missing; a copy of the same second
// gets "_2", "_3" ... before ".reg", never replacing another), then removes the oldest copies of
// the same edition and value beyond kBackupsKept.
BackupOutcome WriteRegistryBackup(const QString& folder, const QString& edition, const QString& registryKey, int slot,
                                  std::span<const std::uint8_t> block, const QDateTime& when);

// "Backup failed - nothing saved!": why the copy could not be written and where.
Message BackupFailedMessage(const BackupOutcome& outcome);

}  // namespace vt2
