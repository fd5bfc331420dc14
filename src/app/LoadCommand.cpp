#include "app/LoadCommand.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/DialogFolders.h"
#include "app/FileMessages.h"
#include "app/RegistryBackup.h"
#include "records/Clearing.h"
#include "storage/FileIo.h"
#include "storage/InputForm.h"
#include "storage/RegText.h"

namespace vt2 {

namespace {

const QString kErrorTitle = QStringLiteral("ERROR");
const QString kCrLf = QStringLiteral("\r\n");
const QString kDq = QStringLiteral("\"");

QString Extension(const QString& fileName) { return fileName.right(4).toLower(); }

bool IsCacheName(const QString& fileName) {
  return fileName.right(18).toLower() == QStringLiteral("configuration data");
}

// Returns to the start folder when a load ends, however it ends.
class StartDirectoryGuard {
 public:
  explicit StartDirectoryGuard(const AppState& state) : m_state(state) {}
  ~StartDirectoryGuard() { ReturnToStartDirectory(m_state); }
  StartDirectoryGuard(const StartDirectoryGuard&) = delete;
  StartDirectoryGuard& operator=(const StartDirectoryGuard&) = delete;

 private:
  const AppState& m_state;
};

// A block read on the side: it goes into the slot only when the whole load succeeded, so that a
// failed load leaves the slot's block and flag exactly as they were.
using SideBlock = std::array<std::uint8_t, kSaveGameSize>;

void Settle(AppState& state, int slot, const SideBlock& read, const LoadOutcome& outcome) {
  if (!outcome.Succeeded()) return;
  std::span<std::uint8_t> block = state.Block(slot);
  std::copy_n(read.begin(), block.size(), block.begin());
  state.slotData[slot].loaded = true;
  state.BlockChanged(slot);
}

LoadOutcome FromRegRead(const RegReadResult& read) {
  LoadOutcome outcome;
  switch (read.status) {
    case RegReadStatus::Found: outcome.status = LoadStatus::Loaded; break;
    case RegReadStatus::NotFound: outcome.status = LoadStatus::ValueNotFound; break;
    case RegReadStatus::NameWithoutData: outcome.status = LoadStatus::NameWithoutData; break;
    case RegReadStatus::DataTooShort: outcome.status = LoadStatus::DataTooShort; break;
    case RegReadStatus::EmptyText: outcome.status = LoadStatus::EmptyFile; break;
    case RegReadStatus::BadNumber:
      outcome.status = LoadStatus::SystemError;
      outcome.error = read.error;
      break;
  }
  return outcome;
}

LoadOutcome SystemError(FileError error) {
  LoadOutcome outcome;
  outcome.status = LoadStatus::SystemError;
  outcome.error = error;
  return outcome;
}

LoadOutcome Missing(LoadStatus missingStatus) {
  LoadOutcome outcome;
  outcome.status = missingStatus;
  return outcome;
}

// An input handed on a piece at a time until more than `limit` bytes have come.
class BoundedSource : public TextChunkSource {
 public:
  BoundedSource(TextChunkSource& in, std::uint64_t limit) : m_in(in), m_limit(limit) {}
  std::span<const std::uint8_t> NextChunk() override {
    if (m_over) return {};
    const std::span<const std::uint8_t> chunk = m_in.NextChunk();
    m_read += chunk.size();
    if (m_read > m_limit) {
      m_over = true;
      return {};
    }
    return chunk;
  }
  bool Over() const { return m_over; }

 private:
  TextChunkSource& m_in;
  std::uint64_t m_limit;
  std::uint64_t m_read = 0;
  bool m_over = false;
};

LoadOutcome TooBig(qint64 size) {
  LoadOutcome outcome;
  outcome.status = LoadStatus::TooBig;
  outcome.fileSize = size > static_cast<qint64>(kMaxInputSize) ? size : -1;  // a stream: no size
  outcome.sizeLimit = static_cast<qint64>(kMaxInputSize);
  return outcome;
}

// Reads the slot's value from registry text, a piece at a time, never further than the largest
// input any reader takes (standard input has no size to refuse it by beforehand).
LoadOutcome ReadRegTextInput(int slot, InputFile& input, std::span<std::uint8_t> block) {
  BoundedSource bounded(input, kMaxInputSize);
  LoadOutcome outcome = FromRegRead(ReadRegValue(bounded, ValueNameFor(slot == kGameOptions), block));
  // A failure while reading is what the load ran into, whatever the text read so far held.
  if (input.Error() != FileError::None) return SystemError(input.Error());
  if (bounded.Over()) return TooBig(input.Size());
  return outcome;
}

// Converts an input already peeked up to kInputProbeSize bytes as a block file.
LoadOutcome ReadBlockInput(int slot, InputFile& input, std::span<const std::uint8_t> head,
                           const OldDefaultsReplacer& replaceOldDefaults, std::span<std::uint8_t> block) {
  LoadOutcome outcome;
  const bool optionsSlot = slot == kGameOptions;
  // Only an input that ended within the probe can be a block; its bytes are converted as read, so
  // a file that changed size since it was opened is refused whole.
  if (input.PeekReachedEnd()) outcome.form = ConvertBlockFile(head, optionsSlot, block);
  if (!outcome.form) {
    outcome.status = LoadStatus::WrongSize;
    // The bytes read; for a longer input its size as the file system gives it, or for a stream
    // that went on, -1 (more than the probe).
    outcome.fileSize = input.PeekReachedEnd() ? static_cast<qint64>(head.size()) : input.Size();
    return outcome;
  }
  if (*outcome.form == BlockFileForm::OldSaveGame) {
    outcome.oldDefaultsReplaced =
        replaceOldDefaults ? replaceOldDefaults(block) : ReplaceOldDefaultRecords(block);
  }
  outcome.status = LoadStatus::Loaded;
  return outcome;
}

// Reads a copy of a registry value (RegistryBackup.h) whole before anything of it is taken: a copy
// cut short or with a byte missing a digit is refused, so that it never loads with a wrong byte.
LoadOutcome ReadRegistryCopyInput(int slot, InputFile& input, std::span<std::uint8_t> block) {
  std::vector<std::uint8_t> bytes;
  if (input.ReadRest(static_cast<std::size_t>(kMaxRegistryCopySize), bytes) != FileError::None)
    return SystemError(input.Error());
  if (bytes.size() > static_cast<std::size_t>(kMaxRegistryCopySize)) return TooBig(input.Size());
  const std::optional<RegistryCopy> copy = ParseRegistryCopy(bytes);
  if (copy && !copy->Whole()) {
    LoadOutcome outcome;
    outcome.status = LoadStatus::CopyNotWhole;
    outcome.copyDefect = copy->defect;
    return outcome;
  }
  return FromRegRead(ReadRegValue(std::span<const std::uint8_t>(bytes), ValueNameFor(slot == kGameOptions), block));
}

// Reads an open input into `block` by what it holds: the reader that the content fits, or where it
// fits both or neither, `byName`; `forced` overrides both.
LoadOutcome ReadInput(int slot, InputFile& input, LoadReader byName, std::optional<LoadReader> forced,
                      const OldDefaultsReplacer& replaceOldDefaults, std::span<std::uint8_t> block) {
  // A file that cannot be a block or an export of one by its size is refused before it is read.
  if (input.Size() > static_cast<qint64>(kMaxInputSize)) return TooBig(input.Size());
  const std::span<const std::uint8_t> head = input.Peek(kInputProbeSize);
  if (input.Error() != FileError::None) return SystemError(input.Error());
  if (forced != LoadReader::Binary && LooksLikeRegistryCopy(head)) return ReadRegistryCopyInput(slot, input, block);
  LoadReader reader = byName;
  if (forced) {
    reader = *forced;
  } else if (const InputFit fit = FitOfInput(head, input.PeekReachedEnd() ? head.size() : kInputProbeSize,
                                             slot == kGameOptions);
             fit.Decided()) {
    reader = fit.block ? LoadReader::Binary : LoadReader::Text;
  } else if (const std::uint64_t size = input.PeekReachedEnd() ? head.size() : kInputProbeSize;
             BlockFileFormForSize(size, slot == kGameOptions) && IsPlainText(head)) {
    reader = LoadReader::Text;  // plain text of a block's size is no block, whatever its name
  }
  return reader == LoadReader::Binary ? ReadBlockInput(slot, input, head, replaceOldDefaults, block)
                                      : ReadRegTextInput(slot, input, block);
}

// The kind of block the file at `path` holds when it is not the slot's kind but the other one, by
// its size (a block file) or by the value it holds (registry text); empty otherwise.
QString OtherKindIn(int slot, const QString& path, const LoadOutcome& outcome, const InputFile::ReadWatch& watch) {
  const bool optionsSlot = slot == kGameOptions;
  const QString other = optionsSlot ? QStringLiteral("save game") : QStringLiteral("options");
  if (outcome.status == LoadStatus::WrongSize) {
    const bool otherSize = optionsSlot ? outcome.fileSize == 8724 || outcome.fileSize == 8740 || outcome.fileSize == 8736
                                       : outcome.fileSize == static_cast<qint64>(kOptionsSize);
    return otherSize ? other : QString();
  }
  if (outcome.status != LoadStatus::ValueNotFound) return {};
  InputFile file;
  if (file.Open(path) != FileError::None) return {};
  file.Watch(watch);  // a second read of a long file: Cancel leaves the kind untold
  std::vector<std::uint8_t> scratch(optionsSlot ? kSaveGameSize : kOptionsSize);
  const RegReadResult read = ReadRegValue(file, ValueNameFor(!optionsSlot), scratch);
  return read.status == RegReadStatus::Found && file.Error() == FileError::None && !file.Cancelled() ? other
                                                                                                     : QString();
}

// Opens `path` and reads it as ReadInput does. A missing file is `missingStatus`; folders, devices
// and pipes are refused by both readers alike.
LoadOutcome ReadFile(int slot, const QString& path, LoadStatus missingStatus, LoadReader byName,
                     std::optional<LoadReader> forced, const OldDefaultsReplacer& replaceOldDefaults,
                     std::span<std::uint8_t> block, const InputFile::ReadWatch& watch) {
  InputFile file;
  FileError error = file.Open(path);
  if (error == FileError::FileNotFound) return Missing(missingStatus);
  if (error != FileError::None) return SystemError(error);
  file.Watch(watch);
  LoadOutcome outcome = ReadInput(slot, file, byName, forced, replaceOldDefaults, block);
  // What the readers made of a file cut short by Cancel is thrown away.
  if (file.Cancelled()) return Missing(LoadStatus::Cancelled);
  return outcome;
}

}  // namespace

QString KindOfSlot(int slot) {
  return slot == kGameOptions ? QStringLiteral("options") : QStringLiteral("save game");
}

FileDialogRequest LoadDialogRequest(const AppState& state, int slot) {
  const SlotMemory& memory = state.memory[slot];
  bool options = slot == kGameOptions;
  FileDialogRequest request;
  request.title = QStringLiteral("Select Veltrane ") + kDq + KindOfSlot(slot) + QStringLiteral(" data") + kDq +
                  QStringLiteral(" file to LOAD");
  request.filters.append({QStringLiteral("Registry files (*.reg)"), QStringLiteral("*.reg")});
  request.filters.append({QStringLiteral("Binary files (*.bin)"), QStringLiteral("*.bin")});
  if (options) {
    QString text = state.SlotLoaded(kGameOptions) ? QStringLiteral("Import ingame messages from text file")
                                                  : QStringLiteral("Load registry + messages from text file");
    request.filters.append({text + QStringLiteral(" (*.txt)"), QStringLiteral("*.txt")});
    request.filters.append({QStringLiteral("All supported (*.reg;*.bin;*.txt)"), QStringLiteral("*.reg;*.bin;*.txt")});
  } else {
    request.filters.append(
        {QStringLiteral("Save Game Cache (Configuration Data)"), QStringLiteral("Configuration Data")});
    request.filters.append({QStringLiteral("All supported (*.reg;*.bin;Configuration Data)"),
                            QStringLiteral("*.reg;*.bin;Configuration Data")});
  }
  request.filters.append({QStringLiteral("All files (*.*)"), QStringLiteral("*.*")});
  request.filterIndex = memory.loadFilterIndex;
  request.fileName = memory.loadFileName;
  if (request.fileName.isEmpty()) {
    request.fileName = ProposedFolder(state) +
                       (options ? QStringLiteral("/*.reg;*.bin;*.txt") : QStringLiteral("/*.reg;*.bin;Configuration Data"));
  }
  return request;
}

LoadReader ChooseLoadReader(int slot, const QString& fileName, int filterIndex) {
  if (Extension(fileName) == QStringLiteral(".bin") || filterIndex == kLoadFilterBinary) return LoadReader::Binary;
  if (slot != kGameOptions && (filterIndex == kLoadFilterThird || IsCacheName(fileName))) return LoadReader::Binary;
  return LoadReader::Text;
}

bool IsTextLinesChoice(int slot, const QString& fileName, int filterIndex) {
  return slot == kGameOptions && (Extension(fileName) == QStringLiteral(".txt") || filterIndex == kLoadFilterThird);
}

LoadOutcome LoadFileIntoSlot(AppState& state, int slot, const QString& fileName, int filterIndex,
                             const OldDefaultsReplacer& replaceOldDefaults, std::optional<LoadReader> reader,
                             const InputFile::ReadWatch& watch) {
  StartDirectoryGuard returnAfterwards(state);
  SideBlock read{};
  std::span<std::uint8_t> block(read.data(), BlockSizeOf(slot));
  LoadOutcome outcome = ReadFile(slot, fileName, LoadStatus::FileNotFound, ChooseLoadReader(slot, fileName, filterIndex),
                                 reader, replaceOldDefaults, block, watch);
  outcome.source = DataSource::File;
  outcome.fileName = fileName;
  outcome.otherKind = OtherKindIn(slot, fileName, outcome, watch);
  Settle(state, slot, read, outcome);
  if (outcome.Succeeded()) {
    SlotMemory& memory = state.memory[slot];
    memory.loadFileName = fileName;
    memory.loadFilterIndex = filterIndex;
    memory.saveFileName = fileName;
    // The Save dialog has one filter fewer: "All files" takes the place of the load filters that
    // have no save counterpart.
    int lastMatching = slot == kGameOptions ? 3 : 2;
    memory.saveFilterIndex = filterIndex <= lastMatching ? filterIndex : lastMatching + 1;
    RememberFileFolder(state, fileName);
  }
  return outcome;
}

LoadOutcome LoadStandardInputIntoSlot(AppState& state, int slot, std::optional<LoadReader> reader) {
  SideBlock read{};
  InputFile input;
  LoadOutcome outcome;
  if (FileError error = input.OpenStandardInput(); error != FileError::None) {
    outcome = SystemError(error);
  } else {
    outcome = ReadInput(slot, input, LoadReader::Text, reader, {}, std::span<std::uint8_t>(read.data(), BlockSizeOf(slot)));
  }
  outcome.source = DataSource::File;
  Settle(state, slot, read, outcome);
  return outcome;
}

LoadOutcome LoadRegistryIntoSlot(AppState& state, int slot, RegistryTool& tool) {
  StartDirectoryGuard returnAfterwards(state);
  SideBlock read{};
  LoadOutcome outcome;
  outcome.source = DataSource::Registry;
  outcome.tempDelete = RemoveTempFile(state.tempFilePath);
  if (outcome.tempDelete.Blocked()) {
    outcome.status = LoadStatus::TempFileBlocked;
  } else if (ToolRun run = tool.ExportKey(state.registryKey, state.tempFilePath); !run.Ran()) {
    outcome.status = LoadStatus::ToolFailed;
    outcome.run = run;
    if (run.problem == ToolProblem::WinePrefixMissing) outcome.otherPrefixes = tool.OtherPrefixesHolding(state.registryKey);
    RemoveTempFile(state.tempFilePath);
  } else {
    // The registry tool's export is registry text, whatever it begins with.
    outcome = ReadFile(slot, state.tempFilePath, LoadStatus::NoRegistryData, LoadReader::Text, LoadReader::Text, {},
                       std::span<std::uint8_t>(read.data(), BlockSizeOf(slot)), {});
    // No file because Wine itself failed (a prefix not owned by the user, ...): told as such, never
    // as a key that is not there.
    if (outcome.status == LoadStatus::NoRegistryData && ExportFailedToRun(run)) {
      outcome.status = LoadStatus::ToolFailed;
      outcome.run = run;
    }
    outcome.source = DataSource::Registry;
    // The temporary file goes after every registry load, whatever its outcome.
    RemoveTempFile(state.tempFilePath);
  }
  Settle(state, slot, read, outcome);
  outcome.searchedPlace = tool.SearchedPlaceText();
  if (outcome.status == LoadStatus::NoRegistryData || outcome.status == LoadStatus::ValueNotFound) {
    const QStringList others = tool.OtherPrefixesHolding(state.registryKey);
    outcome.otherPrefixes = others;
  }
  if (outcome.Succeeded()) {
    state.memory[slot].saveFileName.clear();
    state.memory[slot].saveFilterIndex = 2;
  }
  return outcome;
}

QString RegistryPlaceLines(const LoadOutcome& outcome, PrefixChooser chooser) {
  if (outcome.source != DataSource::Registry) return {};
  QString lines = outcome.searchedPlace;
  if (!outcome.otherPrefixes.isEmpty()) lines += FoundPrefixesLines(outcome.otherPrefixes, chooser);
  return lines;
}

namespace {

std::optional<Message> PlainLoadMessage(const LoadOutcome& outcome, const AppState& state, int slot,
                                        PrefixChooser chooser) {
  auto info = [](const QString& text) {
    return Message{kErrorTitle, text, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok};
  };
  QString kind = KindOfSlot(slot);
  switch (outcome.status) {
    case LoadStatus::Loaded:
    case LoadStatus::Cancelled: return std::nullopt;
    case LoadStatus::FileNotFound: return info(QStringLiteral("File not found!"));
    case LoadStatus::WrongSize: {
      QString should = slot == kGameOptions ? QStringLiteral("5888") : QStringLiteral("8724 or 8740 or 8736 bytes");
      // A stream that went on past the largest block has no size to tell.
      const QString is = outcome.fileSize >= 0 ? QString::number(outcome.fileSize)
                                               : QStringLiteral("over %1").arg(kInputProbeSize - 1);
      return info(QStringLiteral("Wrong file size!") + kCrLf + QStringLiteral("(is ") + is + QStringLiteral(", should be ") +
                  should + QStringLiteral(")"));
    }
    case LoadStatus::EmptyFile: return info(QStringLiteral("Selected file is empty!"));
    case LoadStatus::ValueNotFound:
      // Outside Windows, a registry message names the Wine prefix that was searched.
      return info(QStringLiteral("Vt2 ") + kind + QStringLiteral(" data NOT Found!") + RegistryPlaceLines(outcome, chooser));
    case LoadStatus::NameWithoutData:
      return info(QStringLiteral("This is NOT valid Vt2 registry ") + kind + QStringLiteral(" file!"));
    case LoadStatus::DataTooShort: return info(QStringLiteral("End of data reached too soon!"));
    case LoadStatus::TooBig: {
      const QString size = outcome.fileSize >= 0 ? QString::number(outcome.fileSize)
                                                 : QStringLiteral("over %1").arg(outcome.sizeLimit);
      return info(QStringLiteral("This file is too big!") + kCrLf + QStringLiteral("(size is ") + size + QStringLiteral(")"));
    }
    case LoadStatus::CopyNotWhole:  // the file's name follows, as in every message about a file
      return info(QStringLiteral("This copy of the registry's ") + kind + QStringLiteral(" data is not whole - nothing loaded!") +
                  kCrLf + CopyDefectText(outcome.copyDefect));
    case LoadStatus::NoRegistryData:
      return info(QStringLiteral("You don't have Veltrane ") + kind + QStringLiteral(" data in registry!") + kCrLf +
                  QStringLiteral("(for Vt2 ") + state.gameEdition + QStringLiteral(" version)") +
                  RegistryPlaceLines(outcome, chooser));
    case LoadStatus::TempFileBlocked: return TempFileMessage(outcome.tempDelete, state.tempFilePath);
    case LoadStatus::ToolFailed: return RegistryToolMessage(outcome.run, chooser, outcome.otherPrefixes);
    case LoadStatus::SystemError:
      return Message{kErrorTitle, QStringLiteral("ERROR no. %1").arg(ErrorNumber(outcome.error)), MsgIcon::Critical,
                     MsgButtons::Ok, MsgAnswer::Ok};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Message> LoadMessage(const LoadOutcome& outcome, const AppState& state, int slot,
                                   PrefixChooser chooser) {
  std::optional<Message> message = PlainLoadMessage(outcome, state, slot, chooser);
  const bool aboutTheFile = outcome.status != LoadStatus::TempFileBlocked && outcome.status != LoadStatus::ToolFailed;
  if (!message || outcome.source != DataSource::File || !aboutTheFile) return message;
  message = AboutFile(*message, outcome.fileName);
  if (!outcome.otherKind.isEmpty())
    message->text += kCrLf + QStringLiteral("This file holds Vt2 ") + outcome.otherKind + QStringLiteral(" data.");
  return message;
}

namespace {

// Everything after the load itself: the window shows the slot again, then the car check and the
// automatic mix after a success; the message after a failure.
bool FinishLoad(AppState& state, DialogPort& port, LoadHooks& hooks, int slot, const LoadOutcome& outcome) {
  if (outcome.Succeeded()) {
    hooks.SlotTabChanged();
    port.SetBusy(false);
    if (slot == kSaveGame1 || slot == kSaveGame2) hooks.CheckCarsAfterLoad();
    hooks.RunAutoMix();
    return true;
  }
  port.SetBusy(false);
  if (auto message = LoadMessage(outcome, state, slot, hooks.Chooser())) port.Show(*message);
  return false;
}

}  // namespace

bool LoadChosenFile(AppState& state, DialogPort& port, LoadHooks& hooks, const QString& fileName, int filterIndex,
                    const OldDefaultsReplacer& replaceOldDefaults) {
  const int slot = state.currentSlot;
  port.SetBusy(true);
  if (IsTextLinesChoice(slot, fileName, filterIndex)) {
    port.SetBusy(false);
    port.Inform(QStringLiteral("UNDER CONSTRUCTION"), QStringLiteral("Text import not available this way yet"));
    port.SetBusy(true);
  }
  LoadOutcome outcome;
  {
    // The progress dialog goes before any message, also when the load fails half-way.
    struct ProgressEnd {
      DialogPort& port;
      ~ProgressEnd() { port.EndProgress(); }
    } progressEnd{port};
    outcome = LoadFileIntoSlot(state, slot, fileName, filterIndex, replaceOldDefaults, std::nullopt,
                               [&](qint64 bytesRead, qint64 size) { return port.ReadProgress(fileName, bytesRead, size); });
  }
  return FinishLoad(state, port, hooks, slot, outcome);
}

void RunLoadCommand(AppState& state, DialogPort& port, LoadHooks& hooks, RegistryTool& tool,
                    const OldDefaultsReplacer& replaceOldDefaults) {
  const int slot = state.currentSlot;
  if (slot == kMixedSaveGame) {
    port.SetBusy(true);
    hooks.MixOnMixedSlot();
    hooks.SlotTabChanged();
    port.SetBusy(false);
    return;
  }

  if (state.memory[slot].source == DataSource::File) {
    FileDialogResult chosen = port.ChooseOpenFile(LoadDialogRequest(state, slot));
    ReturnToStartDirectory(state);
    if (!chosen.accepted) return;
    LoadChosenFile(state, port, hooks, chosen.fileName, chosen.filterIndex, replaceOldDefaults);
    return;
  }
  if (state.SlotLoaded(slot)) {
    QString kind = KindOfSlot(slot);
    QString text = QStringLiteral("Are you sure?") + kCrLf + QStringLiteral("You want to load ") + kDq + kind +
                   QStringLiteral(" data") + kDq + QStringLiteral(" from registry,") + kCrLf +
                   QStringLiteral("over currently loaded?");
    if (!port.Confirm(QStringLiteral("WARNING: Data loss"), text, MsgIcon::Question)) return;
  }
  port.SetBusy(true);
  FinishLoad(state, port, hooks, slot, LoadRegistryIntoSlot(state, slot, tool));
}

}  // namespace vt2
