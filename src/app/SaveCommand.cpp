/*
 * Takes a slot's block out of the program, through the registry tool or into a file, and words the
 * result for the user. RunSaveCommand picks the path from the slot memory's source: the registry
 * path asks, copies the old value and then imports, while the file path shows the dialog and
 * writes. Both end in a SaveOutcome; SaveMessage turns it into an error message or into nothing,
 * and then the status line reports the save. The probe and the registry save share one temporary
 * file, state.tempFilePath, so they must run one after the other.
 */
#include "app/SaveCommand.h"

#include <QDir>
#include <QFileInfo>
#include <string>

#include "app/DoneReports.h"
#include "app/FileMessages.h"
#include "app/GameText.h"
#include "app/LoadCommand.h"
#include "app/RegistryBackup.h"
#include "app/Version.h"
#include "storage/FileIo.h"
#include "records/Standings.h"
#include "storage/RegText.h"
#include "texts/TextLinesFile.h"

namespace vt2 {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kDq = QStringLiteral("\"");

// The length is passed along with the pointer, so zero bytes inside the block are kept and do not
// end the string.
std::string BlockBytes(std::span<const std::uint8_t> block) {
  return std::string(reinterpret_cast<const char*>(block.data()), block.size());
}

// The key is a parameter because a registry save may write under another key than
// state.registryKey: SaveSlotToRegistry passes what ExchangeKey returned.
std::string RegTextOf(const AppState& state, int slot, const QString& registryKey) {
  return WriteRegText(state.Block(slot), registryKey.toStdString(), ValueNameFor(slot == kGameOptions));
}

std::string RegTextOf(const AppState& state, int slot) { return RegTextOf(state, slot, state.registryKey); }

}  // namespace

FileDialogRequest SaveDialogRequest(const AppState& state, int slot) {
  const SlotMemory& memory = state.memory[slot];
  FileDialogRequest request;
  request.title = QStringLiteral("SAVE Veltrane ") + kDq + KindOfSlot(slot) + QStringLiteral(" data") + kDq +
                  QStringLiteral(" to file");
  request.filters.append({QStringLiteral("Registry files (*.reg)"), QStringLiteral("*.reg")});
  request.filters.append({QStringLiteral("Binary files (*.bin)"), QStringLiteral("*.bin")});
  // This entry shifts the numbering: on the options slot filter 3 is the text file and "All files"
  // is 4, on the other slots "All files" is 3. ChooseSaveForm therefore tests filter 3 together
  // with the slot, and a change of order here must be matched there.
  if (slot == kGameOptions)
    request.filters.append({QStringLiteral("Export ingame messages to text file (*.txt)"), QStringLiteral("*.txt")});
  request.filters.append({QStringLiteral("All files (*.*)"), QStringLiteral("*.*")});
  request.filterIndex = memory.saveFilterIndex;
  request.fileName = memory.saveFileName.isEmpty() ? ProposedFolder(state) + QStringLiteral("/*.bin")
                                                   : memory.saveFileName;
  return request;
}

SaveForm ChooseSaveForm(int slot, const QString& fileName, int filterIndex) {
  // The tests ignore case, so "A.BIN" is Binary. The filter can overrule the extension: "x.reg"
  // with filter 2 is still Binary. "x.txt" with filter 1 becomes TextLines on the options slot but
  // RegText on a save game slot.
  QString ext = fileName.right(4).toLower();
  // 18 is the length of "configuration data"; the two numbers must change together, or the
  // comparison can no longer match.
  bool cacheName = fileName.right(18).toLower() == QStringLiteral("configuration data");
  if (ext == QStringLiteral(".bin") || filterIndex == kSaveFilterBinary || (slot != kGameOptions && cacheName))
    return SaveForm::Binary;
  if (slot == kGameOptions && (ext == QStringLiteral(".txt") || filterIndex == kSaveFilterThird))
    return SaveForm::TextLines;
  return SaveForm::RegText;
}

std::string SlotBytesIn(const AppState& state, int slot, SaveForm form, const ExportWarningNotice& exportWarning) {
  switch (form) {
    case SaveForm::Binary: return BlockBytes(state.Block(slot));
    case SaveForm::RegText: return RegTextOf(state, slot);
    // TextLines leaves the switch for the code below, because it has warnings to hand out before
    // its bytes are returned.
    case SaveForm::TextLines: break;
  }
  TextExport text = WriteTextFile(state.Block(slot), kTitleWithVersion, state.gameEdition.toStdString());
  if (exportWarning)
    for (const std::string& warning : text.warnings) exportWarning(warning);
  // A member of a local object is not moved by a plain return, so the explicit move spares a copy
  // of the whole text.
  return std::move(text.bytes);
}

SaveOutcome SaveSlotToFile(AppState& state, int slot, const QString& fileName, int filterIndex,
                           const ExportWarningNotice& exportWarning, const FolderCheck& takesNewFiles) {
  SaveOutcome outcome;
  outcome.form = ChooseSaveForm(slot, fileName, filterIndex);
  outcome.fileName = fileName;
  // A new file in a folder that takes none is refused as such, before anything is written.
  const bool newFile = !IsMalformedFileName(fileName) && ClassifyWriteTarget(fileName) == WriteTarget::NewFile;
  const QString folder = newFile ? QFileInfo(fileName).absolutePath() : QString();
  // Only a new file depends on the folder's permission. An existing file is let through, since
  // WriteWholeFile can still overwrite it in place where the folder takes no new file.
  if (newFile && !takesNewFiles(folder)) {
    outcome.status = SaveStatus::WriteFailed;
    outcome.error = FileError::PermissionDenied;
    outcome.readOnlyFolder = folder;
    ReturnToStartDirectory(state);
    return outcome;
  }
  const std::string bytes = SlotBytesIn(state, slot, outcome.form, exportWarning);
  outcome.error = WriteWholeFile(fileName, bytes, &outcome.wroteInPlace);
  ReturnToStartDirectory(state);
  if (outcome.error != FileError::None) {
    outcome.status = SaveStatus::WriteFailed;
    // The check above can pass and the write still be denied. Recording the folder here makes
    // SaveMessage speak of the folder, not of a read-only file that does not exist.
    if (newFile && outcome.error == FileError::PermissionDenied) outcome.readOnlyFolder = folder;
    return outcome;
  }
  // The memory is changed after the write has succeeded, so a failed save leaves the earlier name
  // and filter for the next dialog.
  state.memory[slot].saveFileName = fileName;
  state.memory[slot].saveFilterIndex = filterIndex;
  RememberFileFolder(state, fileName);
  return outcome;
}

RegistryProbe ProbeRegistryKey(const AppState& state, RegistryTool& tool) {
  RegistryProbe probe;
  // Presence is judged by whether the export leaves a file, so an old one must go first: left in
  // place, it would make a missing key look present.
  probe.before = RemoveTempFile(state.tempFilePath);
  if (probe.before.Blocked()) return probe;
  probe.run = tool.ExportKey(state.registryKey, state.tempFilePath);
  if (probe.run.Ran()) {
    // The value the save would overwrite, for the question (whose player's game it holds).
    InputFile file;
    if (file.Open(state.tempFilePath) == FileError::None) {
      // The expected size comes from the current slot, as does the value name below. An empty
      // `value` afterwards means it was not read whole; a partly read one is cleared so that no
      // player is worked out from it.
      probe.value.resize(state.CurrentDataSize());
      const RegReadResult read = ReadRegValue(file, ValueNameFor(state.currentSlot == kGameOptions), probe.value);
      if (read.status != RegReadStatus::Found || file.Error() != FileError::None) probe.value.clear();
    }
  }
  // This removal is also the existence test. Deleted means the export wrote a file, so the key is
  // there; NoFile means it wrote none; any other result leaves the presence Unknown.
  TempDeleteOutcome after = RemoveTempFile(state.tempFilePath);
  ReturnToStartDirectory(state);
  // A tool that did not run leaves no file either. Without this return that would be taken for an
  // absent key.
  if (!probe.run.Ran()) return probe;
  if (after.result == TempDeleteResult::Deleted) probe.presence = RegistryPresence::Present;
  else if (after.result == TempDeleteResult::NoFile) probe.presence = RegistryPresence::Absent;
  return probe;
}

SaveOutcome SaveSlotToRegistry(const AppState& state, int slot, RegistryTool& tool) {
  SaveOutcome outcome;
  // One key, the one ExchangeKey returns, goes into the text, the import and the outcome, so the
  // report names the place really written.
  outcome.form = SaveForm::RegText;
  // On Windows the user's VirtualStore copy of a HKEY_LOCAL_MACHINE key, when the game has one.
  const QString key = tool.ExchangeKey(state.registryKey, state.tempFilePath);
  outcome.registryKey = key;
  outcome.winePrefix = tool.WinePrefix();  // the prefix written, also after a choice in the window
  outcome.error = WriteWholeFile(state.tempFilePath, RegTextOf(state, slot, key));
  ReturnToStartDirectory(state);
  if (outcome.error != FileError::None) {
    outcome.status = SaveStatus::WriteFailed;
    return outcome;
  }
  outcome.run = tool.ImportFile(state.tempFilePath, key);
  // The file is removed whether or not the import worked, and the result of the removal does not
  // affect the save's status.
  RemoveTempFile(state.tempFilePath);
  ReturnToStartDirectory(state);
  if (ImportFailed(outcome.run)) outcome.status = SaveStatus::ToolFailed;
  return outcome;
}

std::optional<Message> SaveMessage(const SaveOutcome& outcome, const AppState& state) {
  switch (outcome.status) {
    case SaveStatus::Saved: return std::nullopt;
    case SaveStatus::TempFileBlocked: return TempFileMessage(outcome.tempDelete, state.tempFilePath);
    case SaveStatus::ToolFailed: return RegistryToolMessage(outcome.run);
    case SaveStatus::WriteFailed: break;
  }
  QString text;
  // This case comes first because the later messages suggest an untouched file, while here part of
  // the old content may already be gone.
  if (outcome.wroteInPlace) {
    // The old file was being overwritten: say that it may now be incomplete.
    text = QStringLiteral("ERROR no. %1").arg(ErrorNumber(outcome.error)) + kCrLf +
           QStringLiteral("The file was written in place and may be incomplete:");
    return AboutFile(Message{QStringLiteral("ERROR"), text, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok},
                     outcome.fileName);
  }
  if (!outcome.readOnlyFolder.isEmpty()) {
    text = QStringLiteral("Folder read only - can't save a new file there!") + kCrLf + QStringLiteral("(") +
           QDir::toNativeSeparators(outcome.readOnlyFolder) + QStringLiteral(")");
    return Message{QStringLiteral("ERROR"), text, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok};
  }
  // PathFileAccess also stands for a read-only file, so the target is classified again to tell the
  // two apart. Registry saves leave fileName empty and skip this test.
  if (outcome.error == FileError::PathFileAccess && !outcome.fileName.isEmpty() &&
      ClassifyWriteTarget(outcome.fileName) == WriteTarget::SpecialFile) {
    text = QStringLiteral("Not a regular file - can't save!") + kCrLf + QStringLiteral("(") + outcome.fileName +
           QStringLiteral(")");
    return Message{QStringLiteral("ERROR"), text, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok};
  }
  switch (outcome.error) {
    case FileError::BadFileName: text = QStringLiteral("Path not found - can't save!"); break;
    case FileError::PermissionDenied:
    case FileError::PathFileAccess: text = QStringLiteral("File read only - can't save!"); break;
    default: text = QStringLiteral("ERROR no. %1").arg(ErrorNumber(outcome.error)); break;
  }
  return AboutFile(Message{QStringLiteral("ERROR"), text, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok},
                   outcome.fileName);
}

Message RegistryOverwriteQuestion(int slot) {
  QString kind = KindOfSlot(slot);
  QString text = QStringLiteral("Are you sure?") + kCrLf + QStringLiteral("You want to save ") + kDq + kind +
                 QStringLiteral(" data") + kDq + QStringLiteral(" to registry.") + kCrLf +
                 QStringLiteral("This will overwrite your current ") + kind + QStringLiteral("!") + kCrLf +
                 QStringLiteral("(If exist)");
  return Message{QStringLiteral("WARNING: Registry Overwrite"), text, MsgIcon::Exclamation, MsgButtons::OkCancel,
                 MsgAnswer::Cancel};
}

Message RegistryOverwriteQuestion(int slot, const std::string& mixPlayer, const std::string& registryPlayer) {
  // The plain question is extended rather than rebuilt, so its title, icon and default answer stay
  // the same in both forms.
  Message question = RegistryOverwriteQuestion(slot);
  if (mixPlayer.empty() || registryPlayer.empty() || mixPlayer == registryPlayer) return question;
  question.text += kCrLf + kCrLf + QStringLiteral("The mix carries the progress and cars of ") + kDq +
                   FromGameBytes(mixPlayer) + kDq + QStringLiteral(",") + kCrLf +
                   QStringLiteral("but the save game in the registry is ") + kDq + FromGameBytes(registryPlayer) + kDq +
                   QStringLiteral("'s!");
  return question;
}

std::span<const std::uint8_t> MixProgressBlock(const AppState& state) {
  return state.Block(state.SlotLoaded(kSaveGame1) ? kSaveGame1 : kMixedSaveGame);
}

Message NoPreviousRegistryDataQuestion(int slot, const QString& searchedPlace) {
  // `searchedPlace` is joined on directly, so any line break or space before it has to be part of
  // it.
  QString text = QStringLiteral("Are you sure?") + kCrLf + QStringLiteral("You don't have previous ") +
                 KindOfSlot(slot) + QStringLiteral(" data in registry.") + searchedPlace;
  return Message{QStringLiteral("WARNING"), text, MsgIcon::Information, MsgButtons::OkCancel, MsgAnswer::Cancel};
}

bool AskBeforeRegistryWrite(const AppState& state, DialogPort& port, RegistryTool& tool, int slot,
                            PrefixChooser chooser) {
  RegistryProbe probe;
  // This first removal shows its own message when it is blocked, hence the silent return. The
  // probe repeats the removal without dialogs, which is why its result is checked and told
  // separately below.
  probe.before = DeleteTempFile(state, port, true);
  if (probe.before.Blocked()) return false;
  port.SetBusy(true);
  // The probe reads for state.currentSlot, while `slot` chooses the wording and the mix
  // comparison; RunSaveCommand passes the same slot for both.
  probe = ProbeRegistryKey(state, tool);
  port.SetBusy(false);
  if (probe.before.Blocked()) {  // the file came back in between
    port.Show(TempFileMessage(probe.before, state.tempFilePath));
    return false;
  }
  // A missing key and a failed export both leave no file, so Absent alone proves nothing:
  // ExportFailedToRun decides whether to report the tool or go on to the question.
  if (!probe.run.Ran() || (probe.presence == RegistryPresence::Absent && ExportFailedToRun(probe.run))) {
    // Other prefixes are searched only when the configured one is missing, the one case in which
    // the message can use them.
    const QStringList found = probe.run.problem == ToolProblem::WinePrefixMissing
                                  ? tool.OtherPrefixesHolding(state.registryKey)
                                  : QStringList();
    port.Show(RegistryToolMessage(probe.run, chooser, found));
    return false;
  }
  // A key whose presence is unknown may hold data: it is asked about as one that is there.
  Message question = probe.presence == RegistryPresence::Absent
                         ? NoPreviousRegistryDataQuestion(slot, tool.SearchedPlaceText())
                     : slot == kMixedSaveGame && !probe.value.empty()
                         ? RegistryOverwriteQuestion(slot, SavePlayer(MixProgressBlock(state), probe.value),
                                                     SavePlayer(probe.value, MixProgressBlock(state)))
                         : RegistryOverwriteQuestion(slot);
  // Any answer but Ok counts as a refusal, so nothing is written without a clear yes.
  if (port.Show(question) != MsgAnswer::Ok) {
    port.ReportDone(NothingSavedReport());
    return false;
  }
  return true;
}

void RunSaveCommand(AppState& state, DialogPort& port, RegistryTool& tool, const QString& backupFolder,
                    const FolderCheck& takesNewFiles, PrefixChooser chooser) {
  const int slot = state.currentSlot;
  SaveOutcome outcome;

  if (state.memory[slot].source == DataSource::Registry) {
    if (!AskBeforeRegistryWrite(state, port, tool, slot, chooser)) return;
    // The copy is of the value as it is now, after the question: whatever wrote the key while the
    // question was open (the game itself) is what the save overwrites. A damaged or over-long
    // value is copied as it is, so that a save can repair it.
    port.SetBusy(true);
    const std::optional<BackupOutcome> backup = CopyBeforeRegistryWrite(state, port, tool, backupFolder, slot);
    // Without a copy result the save stops before the import. This return skips the common
    // SetBusy(false) further down, so the busy state is ended here.
    if (!backup) {
      port.SetBusy(false);
      return;
    }
    outcome = SaveSlotToRegistry(state, slot, tool);
    // Set after the save, because SaveSlotToRegistry returns a fresh outcome that would replace an
    // earlier entry.
    outcome.backupFile = backup->fileName;
  } else {
    FileDialogResult chosen = port.ChooseSaveFile(SaveDialogRequest(state, slot));
    // A file dialog can change the current directory, even when it is cancelled, so it is set back
    // before the answer is looked at.
    ReturnToStartDirectory(state);
    if (!chosen.accepted) {
      port.ReportDone(NothingSavedReport());
      return;
    }
    port.SetBusy(true);
    outcome = SaveSlotToFile(
        state, slot, chosen.fileName, chosen.filterIndex,
        [&](const std::string& warning) {
          // The busy state is lifted while the user reads a warning and set again for the rest of
          // the export and the write.
          port.SetBusy(false);
          port.Inform(QStringLiteral("WARNING"), QString::fromStdString(warning));
          port.SetBusy(true);
        },
        takesNewFiles);
  }
  port.SetBusy(false);
  if (auto message = SaveMessage(outcome, state)) {
    port.Show(*message);
  } else if (state.memory[slot].source == DataSource::Registry) {
    port.ReportDone(
        RegistrySavedReport(slot, outcome.registryKey, outcome.winePrefix, outcome.backupFile, QDir::homePath()));
  } else {
    port.ReportDone(FileSavedReport(outcome.fileName));
  }
}

}  // namespace vt2
