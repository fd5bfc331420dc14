/*
 * Copies a registry value into a dated file before it is overwritten, and reads, lists and thins
 * out such files. CopyBeforeRegistryWrite is the gate for a write: it has TakeRegistryCopy export
 * the key to the temporary file and pick out the value, WriteRegistryBackup store it under a free
 * name, and PruneRegistryCopies remove the surplus. Failures travel up in a BackupOutcome, where
 * an empty file name without an error means there was nothing to copy. The temporary file is
 * shared through AppState, so the export has to be read and removed before another step uses that
 * path.
 */
#include "app/RegistryBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <vector>

#include "app/AppState.h"
#include "app/SlotFiles.h"
#include "storage/FileIo.h"
#include "storage/RegText.h"
#include "storage/WinePrefixes.h"

namespace vt2 {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::span<const std::uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Copies of one prefix's key and value are pruned together.
bool SameSource(const RegistryCopyHeader& a, const RegistryCopyHeader& b) {
  const QString prefixA = FromUtf8(a.prefix);
  const QString prefixB = FromUtf8(b.prefix);
  // An empty prefix matches only another empty one; the folder comparison runs only when both
  // sides name a folder.
  const bool samePrefix = prefixA.isEmpty() || prefixB.isEmpty() ? prefixA == prefixB : SameFolder(prefixA, prefixB);
  return samePrefix && FromUtf8(a.key).compare(FromUtf8(b.key), Qt::CaseInsensitive) == 0 &&
         FromUtf8(a.value).compare(FromUtf8(b.value), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString DefaultBackupFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("backups"));
}

// The name has whole seconds only, so two copies within one second get the same name here;
// WriteRegistryBackup then looks for a free one.
QString BackupFileName(const QString& edition, const QString& valueName, const QDateTime& when) {
  return edition + u'-' + valueName + u'-' + when.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
         QStringLiteral("Z.reg");
}

std::string CopyTimeText(const QDateTime& when) {
  return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")).toStdString();
}

QDateTime CopyTime(const RegistryCopyHeader& header) {
  // A recorded time with an offset or "Z" is read as such; one without is taken as local time
  // before the conversion to UTC.
  QDateTime when = QDateTime::fromString(FromUtf8(header.when), Qt::ISODateWithMs);
  return when.isValid() ? when.toUTC() : QDateTime();
}

std::optional<RegistryCopy> ReadRegistryCopy(const QString& fileName, FileError* error) {
  InputFile file;
  FileError opened = file.Open(fileName);
  std::vector<std::uint8_t> bytes;
  if (opened == FileError::None) opened = file.ReadRest(static_cast<std::size_t>(kMaxRegistryCopySize), bytes);
  // The error tells only about opening and reading. A file that was read but is too large or no
  // copy gives None together with an empty result, and RestoreRegistryCopy uses that difference to
  // choose its message.
  if (error) *error = opened;
  if (opened != FileError::None || bytes.size() > static_cast<std::size_t>(kMaxRegistryCopySize)) return std::nullopt;
  return ParseRegistryCopy(bytes);
}

QList<CopyListing> ListRegistryCopies(const QString& folder) {
  QList<CopyListing> copies;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("*.reg")}, QDir::Files, QDir::Name)) {
    const QString path = dir.filePath(name);
    std::optional<RegistryCopy> copy = ReadRegistryCopy(path);
    // Skipping what does not parse also shields it from pruning, which picks its candidates from
    // this list.
    if (!copy) continue;
    const QDateTime when = CopyTime(copy->header);
    copies.append({path, std::move(*copy), when});
  }
  // Newest first by the time inside; a copy without one last.
  std::stable_sort(copies.begin(), copies.end(), [](const CopyListing& a, const CopyListing& b) {
    // Deciding by validity first keeps undated copies behind dated ones. The sort is stable, so
    // copies with equal times stay in the name order of the directory listing.
    if (a.when.isValid() != b.when.isValid()) return a.when.isValid();
    return a.when > b.when;
  });
  return copies;
}

void PruneRegistryCopies(const QString& folder, const QString& keep, int kept) {
  // The group to prune is defined by the header inside `keep`. If that file cannot be read back as
  // a copy, nothing is removed.
  const std::optional<RegistryCopy> kept0 = ReadRegistryCopy(keep);
  if (!kept0) return;
  QList<CopyListing> group;
  for (CopyListing& listing : ListRegistryCopies(folder))
    if (SameSource(listing.copy.header, kept0->header)) group.append(std::move(listing));
  if (group.size() <= kept) return;

  // Newest first: a copy whose value a newer copy holds as well is a repeat.
  std::vector<std::string> seen;
  // Runs parallel to `group`. As the group is newest first, the newest holder of a text stays
  // unmarked and the older ones with the same text are marked.
  std::vector<bool> repeat(static_cast<std::size_t>(group.size()), false);
  for (qsizetype i = 0; i < group.size(); ++i) {
    // The comparison is on the bytes of the exported text, so the same data written with different
    // line breaks or digits counts as another value.
    std::string text = ValueTextBytes(group[i].copy.value);
    if (std::find(seen.begin(), seen.end(), text) != seen.end()) repeat[static_cast<std::size_t>(i)] = true;
    else seen.push_back(std::move(text));
  }
  // With 22 copies, 20 to keep and one repeat, this is 2: the first pass removes the repeat, the
  // second the oldest of the remaining copies.
  qsizetype toRemove = group.size() - kept;
  // Repeats first, then copies of values held nowhere else; oldest first in each.
  for (bool repeats : {true, false}) {
    for (qsizetype i = group.size() - 1; i >= 0 && toRemove > 0; --i) {
      // Passing over `keep` does not lower toRemove, so the next newer candidate goes in its
      // place.
      if (repeat[static_cast<std::size_t>(i)] != repeats || SameFolder(group[i].fileName, keep)) continue;
      // A file that cannot be removed is not counted either, and the loop tries the next one.
      if (QFile::remove(group[i].fileName)) --toRemove;
    }
  }
}

BackupOutcome WriteRegistryBackup(const QString& folder, const ExportedValue& value, const RegistryCopyHeader& header) {
  BackupOutcome outcome;
  const QDir dir(folder);
  // A header without a readable time still gets a file name, made from the current time; the
  // header itself is written unchanged.
  const QDateTime when = CopyTime(header);
  const QString name = BackupFileName(FromUtf8(header.edition), FromUtf8(header.value),
                                      when.isValid() ? when : QDateTime::currentDateTimeUtc());
  // Set before the folder is made, so that a failure message can say which file was meant.
  outcome.fileName = dir.filePath(name);
  if (!QDir().mkpath(folder)) {
    outcome.error = FileError::PathNotFound;
    return outcome;
  }
  // Without ".reg" the name can take a number: "retail-DataPSX-20261216-190502Z" becomes
  // "..._2.reg", then "..._3.reg".
  const QString base = name.chopped(4);
  // exists() follows a link and is false when its target is gone; the second test treats such a
  // name as taken too.
  for (int n = 2; QFileInfo::exists(outcome.fileName) || QFileInfo(outcome.fileName).isSymLink(); ++n)
    outcome.fileName = dir.filePath(base + QStringLiteral("_%1.reg").arg(n));
  outcome.error = WriteWholeFile(outcome.fileName, ComposeRegistryCopy(value, header));
  // Pruning waits for a successful write, so a full disk or a locked folder never costs an older
  // copy.
  if (!outcome.Written()) return outcome;
  PruneRegistryCopies(folder, outcome.fileName);
  return outcome;
}

BackupOutcome WriteRegistryBackup(const QString& folder, const QString& edition, const QString& registryKey, int slot,
                                  std::span<const std::uint8_t> block, const QDateTime& when,
                                  const QString& winePrefix) {
  const std::string_view valueName = ValueNameFor(slot == kGameOptions);
  // The block is written as registry text and searched again, so that the value has the same form
  // as one taken from a real export. Of `slot`, only whether it is kGameOptions matters.
  const std::string text = WriteRegText(block, registryKey.toStdString(), valueName);
  const ExportedValue value = FindExportedValue(AsBytes(text), valueName).value_or(ExportedValue{});
  const RegistryCopyHeader header{CopyTimeText(when), winePrefix.toStdString(), registryKey.toStdString(),
                                  std::string(valueName), edition.toStdString()};
  return WriteRegistryBackup(folder, value, header);
}

BackupOutcome TakeRegistryCopy(const AppState& state, RegistryTool& tool, const QString& folder, int slot,
                               const QDateTime& when) {
  BackupOutcome outcome;
  // A file left from an earlier run must go first: after the export, a missing file is read as a
  // missing key, and an old one would pass for the current value.
  const TempDeleteOutcome before = RemoveTempFile(state.tempFilePath);
  if (before.Blocked()) {
    outcome.why = TempFileMessage(before, state.tempFilePath).text;
    return outcome;
  }
  const ToolRun run = tool.ExportKey(state.registryKey, state.tempFilePath);
  if (!run.Ran()) {
    RemoveTempFile(state.tempFilePath);
    outcome.why = RegistryToolMessage(run).text;
    return outcome;
  }
  std::vector<std::uint8_t> bytes;
  FileError error = FileError::None;
  {
    InputFile file;  // closed before the file is removed
    error = file.Open(state.tempFilePath);
    if (error == FileError::None) error = file.ReadRest(static_cast<std::size_t>(kMaxRegistryCopySize), bytes);
  }
  // Removed before the results are judged, so that none of the returns below has to clean up.
  RemoveTempFile(state.tempFilePath);
  ReturnToStartDirectory(state);
  // A missing file has two meanings. If the tool failed to run, the current value is unknown and
  // the write must be stopped; otherwise the key is not there, which the next test accepts.
  if (error == FileError::FileNotFound && ExportFailedToRun(run)) {
    outcome.why = RegistryToolMessage(run).text;
    return outcome;
  }
  // The untouched outcome has no error and no reason, so Written() is true and the caller may go
  // on with the write.
  if (error == FileError::FileNotFound) return outcome;  // no key: nothing to keep
  if (error != FileError::None) {
    outcome.error = error;
    outcome.why = QStringLiteral("The registry tool's export could not be read (ERROR no. %1).").arg(ErrorNumber(error));
    return outcome;
  }
  if (bytes.size() > static_cast<std::size_t>(kMaxRegistryCopySize)) {
    outcome.why = QStringLiteral("The registry tool's export is too big.");
    return outcome;
  }
  const std::string_view valueName = ValueNameFor(slot == kGameOptions);
  const std::optional<ExportedValue> value = FindExportedValue(bytes, valueName);
  if (!value) return outcome;  // no value: nothing to keep
  // The key as the export names it (on Windows, the user's VirtualStore copy where the game uses it).
  ExportedValue keyOnly;
  // The key line is dressed up as a value so that ValueTextBytes converts it from the export's
  // encoding in the same way as the value's text.
  keyOnly.encoding = value->encoding;
  keyOnly.valueText = value->keyLine;
  std::string keyLine = ValueTextBytes(keyOnly);
  while (!keyLine.empty() && (keyLine.back() == '\n' || keyLine.back() == '\r')) keyLine.pop_back();
  // Takes off the brackets: "[A\B]" has 5 characters, and 3 from position 1 give "A\B". A line of
  // another shape falls back to the key that was asked for.
  std::string key = keyLine.size() >= 2 && keyLine.front() == '[' && keyLine.back() == ']'
                        ? keyLine.substr(1, keyLine.size() - 2)
                        : state.registryKey.toStdString();
  const RegistryCopyHeader header{CopyTimeText(when), tool.WinePrefix().toStdString(), key, value->valueName,
                                  state.gameEdition.toStdString()};
  outcome = WriteRegistryBackup(folder, *value, header);
  ReturnToStartDirectory(state);
  return outcome;
}

Message BackupFailedMessage(const BackupOutcome& outcome) {
  QString why = outcome.why;
  // A reason already in words, such as the registry tool's own message, wins over the error
  // number.
  if (why.isEmpty()) {
    switch (outcome.error) {
      case FileError::PermissionDenied:
      case FileError::PathFileAccess: why = QStringLiteral("The backups folder cannot be written."); break;
      case FileError::PathNotFound:
      case FileError::BadFileName: why = QStringLiteral("The backups folder cannot be made."); break;
      case FileError::DiskFull: why = QStringLiteral("The disk is full."); break;
      default: why = QStringLiteral("ERROR no. %1").arg(ErrorNumber(outcome.error)); break;
    }
  }
  QString text = QStringLiteral("Backup failed - nothing saved!") + kCrLf +
                 QStringLiteral("The value in the registry could not be copied before the overwrite:") + kCrLf;
  if (!outcome.fileName.isEmpty()) text += QDir::toNativeSeparators(outcome.fileName) + kCrLf;
  text += why;
  return Message{QStringLiteral("ERROR"), text, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok};
}

std::optional<BackupOutcome> CopyBeforeRegistryWrite(const AppState& state, DialogPort& port, RegistryTool& tool,
                                                     const QString& folder, int slot) {
  // An empty folder switches copying off. The default outcome counts as written, so the caller
  // continues, with no file name to report.
  if (folder.isEmpty()) return BackupOutcome{};
  BackupOutcome backup = TakeRegistryCopy(state, tool, folder, slot, QDateTime::currentDateTimeUtc());
  ReturnToStartDirectory(state);
  // Also true when the key or value did not exist; an empty result is left for real failures,
  // which have been shown by then.
  if (backup.Written()) return backup;
  port.SetBusy(false);
  port.Show(BackupFailedMessage(backup));
  port.SetBusy(true);
  return std::nullopt;
}

QString CopyDefectText(CopyDefect defect) {
  switch (defect) {
    case CopyDefect::OddDigits: return QStringLiteral("A byte of the value has a digit missing.");
    case CopyDefect::CutLine: return QStringLiteral("The value's last line is cut short.");
    case CopyDefect::MissingLastLine: return QStringLiteral("The copy's last line is missing.");
    // None shares this sentence, so callers ask only about a copy whose Whole() is false.
    case CopyDefect::NoValue:
    case CopyDefect::None: break;
  }
  return QStringLiteral("The copy holds no value.");
}

}  // namespace vt2
