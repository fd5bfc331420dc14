/*
 * Lists the stored registry copies with the details a user needs to choose one, and puts a chosen
 * copy back into the registry. RestoreRegistryCopy checks the file first, then aims a private
 * AppState and a private RegistryTool at the copy's own key, edition and prefix, asks, backs up
 * the present value, and imports the copy through the temporary file. Each step can end the
 * restore, and `restored` turns true only after the import has succeeded. The caller's state and
 * tool are not changed by this.
 */
#include "app/RestoreBackupCommand.h"

#include <QDir>

#include "app/DoneReports.h"
#include "app/RegistryBackup.h"
#include "app/Edition.h"
#include "app/SaveCommand.h"
#include "records/Standings.h"
#include "storage/RegText.h"
#include "storage/FileIo.h"

namespace vt2 {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

Message ErrorBox(const QString& text) {
  return Message{QStringLiteral("ERROR"), text, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok};
}

}  // namespace

QList<CopySummary> SummariseCopies(const QString& folder) {
  QList<CopySummary> summaries;
  for (const CopyListing& listing : ListRegistryCopies(folder)) {
    CopySummary summary;
    summary.fileName = listing.fileName;
    summary.when = listing.when;
    summary.prefix = QString::fromStdString(listing.copy.header.prefix);
    summary.edition = QString::fromStdString(listing.copy.header.edition);
    summary.value = QString::fromStdString(listing.copy.header.value);
    // A damaged copy stays in the list with this flag false; RestoreRegistryCopy refuses it later.
    summary.whole = listing.copy.Whole();
    if (summary.value.compare(QStringLiteral("DataPSX"), Qt::CaseInsensitive) == 0) {
      std::vector<std::uint8_t> block(kSaveGameSize);
      // Needs a variable of its own: the span below only points into these bytes.
      const std::string text = ValueTextBytes(listing.copy.value);
      const RegReadResult read = ReadRegValue(
          std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), kSaveGameValueName, block);
      // A value that cannot be read as a save game leaves the names empty, but its summary is
      // still listed. The edition recorded in the copy, not that of the window, decides how the
      // block is searched for names.
      if (read.status == RegReadStatus::Found)
        for (const std::string& name : DriverNames(block, summary.edition == kEditionDemo))
          summary.names.append(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    summaries.append(summary);
  }
  return summaries;
}

QString RegistryRestoredReport(const RestoreOutcome& outcome, const QString& copyFile, bool optionsValue,
                               const QString& home) {
  QString text = (optionsValue ? QStringLiteral("Game Options") : QStringLiteral("Save Game")) +
                 QStringLiteral(" restored to the registry (") + outcome.registryKey;
  if (!outcome.winePrefix.isEmpty()) text += QStringLiteral(", Wine prefix ") + HomeShortened(outcome.winePrefix, home);
  text += QStringLiteral(") from ") + HomeShortened(copyFile, home);
  // Empty when there was no earlier value or copying was switched off; the report then leaves this
  // part out.
  if (!outcome.backupFile.isEmpty())
    text += QStringLiteral(" (copy of the earlier value: ") + HomeShortened(outcome.backupFile, home) + QStringLiteral(")");
  return text;
}

RestoreOutcome RestoreRegistryCopy(const AppState& state, DialogPort& port, const RegistryTool& windowTool,
                                   const QString& copyFile, const QString& backupFolder, const QString& winePrefix) {
  RegistryTool tool = windowTool;  // the copy's prefix is for this restore only
  RestoreOutcome outcome;
  FileError error = FileError::None;
  // The whole copy is in memory from here on. That matters because the backup below prunes the
  // folder and may remove this very file.
  const std::optional<RegistryCopy> copy = ReadRegistryCopy(copyFile, &error);
  ReturnToStartDirectory(state);
  if (error == FileError::FileNotFound) {
    port.Show(Message{QStringLiteral("ERROR"), QStringLiteral("File not found!") + kCrLf + QStringLiteral("(") + copyFile +
                                                   QStringLiteral(")"),
                      MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok});
    return outcome;
  }
  if (error != FileError::None) {
    port.Show(ErrorBox(QStringLiteral("ERROR no. %1").arg(ErrorNumber(error)) + kCrLf + QStringLiteral("(") + copyFile +
                       QStringLiteral(")")));
    return outcome;
  }
  // Reached without a read error, so a missing copy means the file is too large or of another
  // kind. A copy without a key has no place to go back to.
  if (!copy || copy->header.key.empty()) {
    port.Show(ErrorBox(QStringLiteral("This is no copy of a registry value - nothing restored!") + kCrLf +
                       QStringLiteral("(") + copyFile + QStringLiteral(")")));
    return outcome;
  }
  // Checked before the question, so the user is never asked to confirm a restore that would then
  // be refused.
  if (!copy->Whole()) {
    port.Show(ErrorBox(QStringLiteral("This copy is not whole - nothing restored!") + kCrLf + QStringLiteral("(") +
                       copyFile + QStringLiteral(")") + kCrLf + CopyDefectText(copy->defect)));
    return outcome;
  }

  // Where the copy came from: its key, its edition, its prefix (unless another one was named).
  AppState target = state;
  target.registryKey = QString::fromStdString(copy->header.key);
  if (!copy->header.edition.empty()) target.gameEdition = QString::fromStdString(copy->header.edition);
  // Any value name other than DataPC, in whatever case, is handled as a save game. The slot chosen
  // from it stands for the kind of value, and no slot's data is restored from or into it.
  const bool options = QString::fromStdString(copy->header.value).compare(QStringLiteral("DataPC"), Qt::CaseInsensitive) == 0;
  const int slot = options ? kGameOptions : kSaveGame1;
  target.currentSlot = slot;
  // A prefix named by the caller wins over the recorded one. If both are empty, the tool keeps the
  // prefix it was copied with.
  const QString prefix = !winePrefix.isEmpty() ? winePrefix : QString::fromStdString(copy->header.prefix);
  if (!prefix.isEmpty()) tool.SetWinePrefix(prefix);

  // Asked before the busy pointer and before the backup, so a refusal leaves neither a new copy
  // nor a pruned folder.
  if (!AskBeforeRegistryWrite(target, port, tool, slot)) return outcome;
  BusyGuard busy(port);
  const std::optional<BackupOutcome> backup = CopyBeforeRegistryWrite(target, port, tool, backupFolder, slot);
  // The failure has already been shown to the user; without a copy of the present value the
  // registry stays as it is.
  if (!backup) return outcome;
  // This has to follow the backup, whose export uses the same temporary path and removes it
  // afterwards.
  const FileError written = WriteWholeFile(target.tempFilePath, RestoreImportText(copy->value, copy->header.key));
  ReturnToStartDirectory(state);
  if (written != FileError::None) {
    // The busy pointer is off while the message shows and on again before the return, as in
    // CopyBeforeRegistryWrite.
    port.SetBusy(false);
    port.Show(ErrorBox(QStringLiteral("Temporary file ERROR no. %1").arg(ErrorNumber(written)) + kCrLf +
                       QStringLiteral("(") + target.tempFilePath + QStringLiteral(")")));
    port.SetBusy(true);
    return outcome;
  }
  const ToolRun run = tool.ImportFile(target.tempFilePath, target.registryKey);
  // Removed before the result is examined, so a failed import leaves no temporary file to clean up
  // either.
  RemoveTempFile(target.tempFilePath);
  ReturnToStartDirectory(state);
  if (ImportFailed(run)) {
    port.SetBusy(false);
    port.Show(RegistryToolMessage(run));
    port.SetBusy(true);
    return outcome;
  }
  outcome.restored = true;
  // Filled in before the report, which reads the prefix, key and backup file from this outcome.
  outcome.winePrefix = tool.WinePrefix();
  outcome.registryKey = target.registryKey;
  outcome.backupFile = backup->fileName;
  port.ReportDone(RegistryRestoredReport(outcome, copyFile, options, QDir::homePath()));
  return outcome;
}

}  // namespace vt2
