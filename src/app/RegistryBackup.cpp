#include "app/RegistryBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/AppState.h"
#include "storage/FileIo.h"
#include "storage/RegText.h"

namespace vt2 {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString ValueName(int slot) {
  const std::string_view name = ValueNameFor(slot == kGameOptions);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The beginning all copies of one edition's value share.
QString CopyStem(const QString& edition, int slot) { return edition + u'-' + ValueName(slot) + u'-'; }

}  // namespace

QString DefaultBackupFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("backups"));
}

QString BackupFileName(const QString& edition, int slot, const QDateTime& when) {
  return CopyStem(edition, slot) + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".reg");
}

FileError WriteRegistryCopy(const QString& fileName, const QString& registryKey, int slot,
                            std::span<const std::uint8_t> block) {
  return WriteWholeFile(fileName, WriteRegText(block, registryKey.toStdString(), ValueNameFor(slot == kGameOptions)));
}

BackupOutcome WriteRegistryBackup(const QString& folder, const QString& edition, const QString& registryKey, int slot,
                                  std::span<const std::uint8_t> block, const QDateTime& when) {
  BackupOutcome outcome;
  const QDir dir(folder);
  QString name = BackupFileName(edition, slot, when);
  outcome.fileName = dir.filePath(name);
  if (!QDir().mkpath(folder)) {
    outcome.error = FileError::PathNotFound;
    return outcome;
  }
  // "_" sorts after ".", so that copies of one second keep their order by name.
  const QString base = name.chopped(4);
  for (int n = 2; QFileInfo::exists(outcome.fileName) || QFileInfo(outcome.fileName).isSymLink(); ++n)
    outcome.fileName = dir.filePath(base + QStringLiteral("_%1.reg").arg(n));
  outcome.error = WriteRegistryCopy(outcome.fileName, registryKey, slot, block);
  if (!outcome.Written()) return outcome;

  // The newest copies stay: names sort by time.
  QStringList copies = dir.entryList({CopyStem(edition, slot) + QStringLiteral("*.reg")}, QDir::Files, QDir::Name);
  for (qsizetype i = 0; i + kBackupsKept < copies.size(); ++i) QFile::remove(dir.filePath(copies[i]));
  return outcome;
}

Message BackupFailedMessage(const BackupOutcome& outcome) {
  QString why;
  switch (outcome.error) {
    case FileError::PermissionDenied:
    case FileError::PathFileAccess: why = QStringLiteral("The backups folder cannot be written."); break;
    case FileError::PathNotFound:
    case FileError::BadFileName: why = QStringLiteral("The backups folder cannot be made."); break;
    case FileError::DiskFull: why = QStringLiteral("The disk is full."); break;
    default: why = QStringLiteral("ERROR no. %1").arg(ErrorNumber(outcome.error)); break;
  }
  const QString text = QStringLiteral("Backup failed - nothing saved!") + kCrLf +
                       QStringLiteral("The value in the registry could not be copied before the overwrite:") + kCrLf +
                       QDir::toNativeSeparators(outcome.fileName) + kCrLf + why;
  return Message{QStringLiteral("ERROR"), text, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok};
}

}  // namespace vt2
