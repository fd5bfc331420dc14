/*
 * Carries out the single steps of a batch run: loads, saves, a mix, and the export and import of
 * text lines. SetUpBatchState first gives the AppState its edition, registry key and folders; the
 * steps then work one after another on the slots of that same state. Each step wraps the caller's
 * port in a BatchDialogPort of its own, which passes messages on, hands out a file name set
 * beforehand and remembers failure. Most steps run the load, save or mix command this way and turn
 * what the port noted into a bool; the others read or write directly and show the resulting
 * message themselves.
 */
#include "app/BatchCommands.h"

#include <QDir>

#include "app/Edition.h"
#include "app/MixCommand.h"
#include "app/SaveCommand.h"
#include "app/DoneReports.h"
#include "app/FileMessages.h"
#include "app/SlotFiles.h"
#include "app/Version.h"
#include "storage/FileIo.h"
#include "storage/RegText.h"
#include "texts/TextLinesFile.h"

namespace vt2 {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The length is passed along because a string_view need not end in a null character.
QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// ---- Steps -------------------------------------------------------------------------------------

// The window's reactions to a load that the tool leaves out: there is no view to refresh, the car
// check is a command of its own ("cars"), and the tool mixes only when told to.
class BatchLoadHooks : public LoadHooks {
 public:
  void SlotTabChanged() override {}
  void CheckCarsAfterLoad() override {}
  void RunAutoMix() override {}
  void MixOnMixedSlot() override {}
  PrefixChooser Chooser() const override { return PrefixChooser::Tool; }
};

// ByName gives no value, which leaves the choice of reader to the load code; LoadFileStep also
// uses this to pick its path.
std::optional<LoadReader> ForcedReader(ReaderChoice reader) {
  switch (reader) {
    case ReaderChoice::Binary: return LoadReader::Binary;
    case ReaderChoice::RegText: return LoadReader::Text;
    case ReaderChoice::ByName: break;
  }
  return std::nullopt;
}

}  // namespace

// ---- BatchDialogPort -------------------------------------------------------------------------------

MsgAnswer BatchDialogPort::Show(const Message& message) {
  const MsgAnswer answer = ForwardingPort::Show(message);
  // A question counts only by its answer: OK keeps the step going even under a critical icon,
  // anything else fails it. For other messages the title "ERROR" is enough, so "File not found!"
  // with its information icon fails the step too. The flag is only ever set here, so a later
  // harmless message cannot hide an earlier failure.
  if (message.buttons == MsgButtons::OkCancel) {
    if (answer != MsgAnswer::Ok) m_failed = true;
  } else if (message.title == QStringLiteral("ERROR") || message.icon == MsgIcon::Critical) {
    m_failed = true;
  }
  return answer;
}

FileDialogResult BatchDialogPort::TakeFile() {
  FileDialogResult result = m_file.value_or(FileDialogResult{});
  // The name serves one dialog only. A second request within the step finds m_file empty instead
  // of getting the same file again.
  m_file.reset();
  if (!result.accepted) m_failed = true;  // a step that wanted a file nobody named
  return result;
}

FileDialogResult BatchDialogPort::ChooseOpenFile(const FileDialogRequest&) { return TakeFile(); }
FileDialogResult BatchDialogPort::ChooseSaveFile(const FileDialogRequest&) { return TakeFile(); }

std::optional<std::uint32_t> BatchDialogPort::ChooseColour(const QString&, std::uint32_t) { return std::nullopt; }

// ---- Steps -------------------------------------------------------------------------------------

void SetUpBatchState(AppState& state, const QString& edition, const QString& programDirectory, bool registry) {
  state.gameEdition = edition;
  state.commandLine.edition = edition;
  state.registryKey = RegistryKeyFor(edition);
  if (registry) {
    SetUpStatePaths(state, programDirectory);
  } else {
    // Only the two folders are set on this path; tempFilePath, the exchange file of the registry
    // tool, keeps the value it had.
    state.startDirectory = QDir::currentPath();
    state.programDirectory = programDirectory;
  }
}

int BatchLoadFilter(ReaderChoice reader) {
  switch (reader) {
    case ReaderChoice::Binary: return kLoadFilterBinary;
    case ReaderChoice::RegText: return kLoadFilterRegistry;
    case ReaderChoice::ByName: break;
  }
  return kLoadFilterAllSupported;
}

int AllFilesSaveFilter(int slot) { return slot == kGameOptions ? 4 : 3; }

bool LoadFileStep(AppState& state, DialogPort& port, int slot, const QString& fileName, ReaderChoice reader) {
  const int filter = BatchLoadFilter(reader);
  BatchDialogPort batch(port);
  const std::optional<LoadReader> forced = ForcedReader(reader);
  // Two ways to load: slot 2, or any slot with a forced reader, goes straight to LoadFileIntoSlot,
  // while slot 0 with ByName goes through the load command below. The direct way involves no file
  // dialog, and this function leaves currentSlot and the slot's source alone on it.
  if (slot == kMixedSaveGame || forced) {
    const LoadOutcome outcome = LoadFileIntoSlot(state, slot, fileName, filter, {}, forced);
    if (auto message = LoadMessage(outcome, state, slot, PrefixChooser::Tool)) batch.Show(*message);
    return outcome.Succeeded();
  }
  // RunLoadCommand is given neither slot nor file name, so the slot, its source and the dialog's
  // answer must all be in place before the call.
  state.currentSlot = slot;
  state.memory[slot].source = DataSource::File;
  batch.AnswerFile(fileName, filter);
  BatchLoadHooks hooks;
  RegistryTool unusedTool;  // a file load never runs the registry tool
  RunLoadCommand(state, batch, hooks, unusedTool);
  // Both tests are needed: the loaded flag alone could stem from an earlier load, and an unfailed
  // port alone does not show that the slot holds data.
  return !batch.Failed() && state.SlotLoaded(slot);
}

bool LoadStandardInputStep(AppState& state, DialogPort& port, int slot, ReaderChoice reader) {
  BatchDialogPort batch(port);
  const LoadOutcome outcome = LoadStandardInputIntoSlot(state, slot, ForcedReader(reader));
  if (auto message = LoadMessage(outcome, state, slot, PrefixChooser::Tool)) batch.Show(*message);
  return outcome.Succeeded();
}

bool LoadRegistryStep(AppState& state, DialogPort& port, int slot, RegistryTool& tool) {
  BatchDialogPort batch(port);
  state.currentSlot = slot;
  // No file is set on the port here, so a file dialog during this load would fail the step.
  state.memory[slot].source = DataSource::Registry;
  BatchLoadHooks hooks;
  RunLoadCommand(state, batch, hooks, tool);
  return !batch.Failed() && state.SlotLoaded(slot);
}

bool SaveFileStep(AppState& state, DialogPort& port, int slot, const QString& fileName) {
  BatchDialogPort batch(port);
  state.currentSlot = slot;
  state.memory[slot].source = DataSource::File;
  // The filter index depends on the slot, so it is asked for with the same slot that was just made
  // current.
  batch.AnswerFile(fileName, AllFilesSaveFilter(slot));
  RegistryTool unusedTool;  // a file save never runs the registry tool
  RunSaveCommand(state, batch, unusedTool);
  return !batch.Failed();
}

bool SaveRegistryStep(AppState& state, DialogPort& port, int slot, RegistryTool& tool, const QString& backupFolder) {
  BatchDialogPort batch(port);
  state.currentSlot = slot;
  state.memory[slot].source = DataSource::Registry;
  RunSaveCommand(state, batch, tool, backupFolder, FolderTakesNewFiles, PrefixChooser::Tool);
  return !batch.Failed();
}

bool MixStep(AppState& state, DialogPort& port, bool mixedIsBase) {
  BatchDialogPort batch(port);
  state.currentSlot = kMixedSaveGame;  // as the mix button on the Mixed slot
  // The tool shows no word on what a mix brought in: it is not worked out.
  const bool mixed = MixSaveGames(state, batch, mixedIsBase, /*reportNews=*/false);
  return mixed && !batch.Failed();
}

bool ExportTextLinesStep(AppState& state, DialogPort& port, const QString& fileName) {
  BatchDialogPort batch(port);
  const TextExport text = WriteTextFile(state.Block(kGameOptions), kTitleWithVersion, state.gameEdition.toStdString());
  for (const std::string& warning : text.warnings)
    batch.Inform(Latin1(kTextFileWarningTitle), QString::fromStdString(warning));
  SaveOutcome outcome;
  outcome.form = SaveForm::TextLines;
  outcome.fileName = fileName;
  outcome.error = WriteWholeFile(fileName, text.bytes, &outcome.wroteInPlace);
  // Done before the outcome is looked at, so that the failure path returns to the start folder as
  // well.
  ReturnToStartDirectory(state);
  if (outcome.error != FileError::None) {
    outcome.status = SaveStatus::WriteFailed;
    if (auto message = SaveMessage(outcome, state)) batch.Show(*message);
    return false;
  }
  batch.ReportDone(TextsExportedReport(fileName, QDir::homePath()));
  return true;
}

bool ImportTextLinesStep(AppState& state, DialogPort& port, const QString& fileName, bool standardInput) {
  BatchDialogPort batch(port);
  // Standard input has no file name to show, so the messages below get an empty one.
  const QString named = standardInput ? QString() : fileName;
  auto tooBig = [&](qint64 size) {
    batch.Show(AboutFile(Message{Latin1(kProgramTitle),
                                 QStringLiteral("This file is too big!") + kCrLf +
                                     QStringLiteral("(size is %1)").arg(size) + kCrLf + QStringLiteral("STOPPED"),
                                 MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok},
                         named));
  };
  // Folders, devices and pipes are refused as the other readers refuse them.
  InputFile file;
  const FileError error = standardInput ? file.OpenStandardInput() : file.Open(fileName);
  std::vector<std::uint8_t> bytes;
  // An open error is carried over into readError, so the later check covers both opening and
  // reading, and nothing is read from a file that did not open.
  const FileError readError = error == FileError::None ? file.ReadRest(kMaxTextFileSize, bytes) : error;
  ReturnToStartDirectory(state);
  // The order of the checks decides the message. A missing file also sets readError and would
  // otherwise be reported by number; an oversized file is reported by its size even if reading it
  // failed too. The explicit returns give this step's result, not the port's failure flag.
  if (error == FileError::FileNotFound) {
    batch.Show(AboutFile(Message{QStringLiteral("ERROR"), QStringLiteral("File not found!"), MsgIcon::Information,
                                 MsgButtons::Ok, MsgAnswer::Ok},
                         named));
    return false;
  }
  if (error == FileError::None && file.Size() > static_cast<qint64>(kMaxTextFileSize)) {
    tooBig(file.Size());
    return false;
  }
  if (readError != FileError::None) {
    batch.Show(AboutFile(Message{QStringLiteral("ERROR"), QStringLiteral("ERROR no. %1").arg(ErrorNumber(readError)),
                                 MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok},
                         named));
    return false;
  }
  // The file may have grown since it was opened; the limit holds for what is read.
  if (bytes.size() > kMaxTextFileSize) {
    tooBig(static_cast<qint64>(bytes.size()));
    return false;
  }
  // The text is only parsed here. The options block stays untouched until StoreTextImport, so a
  // refused question leaves the old texts whole.
  const TextImport import = PrepareTextImport(bytes);
  if (!import.lineCountQuestion.empty()) {
    // Missing lines would be stored empty: nothing changes unless the user agrees.
    const Message question{Latin1(kTextFileWarningTitle), QString::fromStdString(import.lineCountQuestion),
                           MsgIcon::Exclamation, MsgButtons::OkCancel, MsgAnswer::Cancel};
    if (batch.Show(question) != MsgAnswer::Ok) return false;
  }
  for (const std::string& warning : import.warnings)
    batch.Inform(Latin1(kTextFileWarningTitle), QString::fromStdString(warning));
  StoreTextImport(state.Block(kGameOptions), import);
  // StoreTextImport sees only the block's bytes, not the state, so the change has to be announced
  // separately, and after the write.
  state.BlockChanged(kGameOptions);
  return true;
}

}  // namespace vt2
