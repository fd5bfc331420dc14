#include "cli/ToolCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <exception>
#include <string_view>

#include <unistd.h>

#include "app/AppState.h"
#include "app/BatchCommands.h"
#include "app/CarCheckCommand.h"
#include "app/FileMessages.h"
#include "app/ForwardingPort.h"
#include "app/RegistryBackup.h"
#include "app/RestoreBackupCommand.h"
#include "app/SaveCommand.h"
#include "cli/PrefixesOutput.h"
#include "cli/RecordsOutput.h"
#include "cli/ReportOutput.h"
#include "cli/ToolArguments.h"
#include "cli/ToolDialogPort.h"
#include "records/MixReport.h"
#include "records/Standings.h"
#include "storage/FileIo.h"
#include "storage/RegText.h"
#include "storage/RegistryTool.h"
#include "storage/WinePrefixes.h"
#include "texts/TextLinesFile.h"

namespace vt2 {

namespace {

const QString kAskedHint = QStringLiteral("Not done: vt2-save-tool does not ask; give --yes to answer OK.");
const QString kCarsHint = QStringLiteral("Not fixed: give --fix -o OUT to apply the repair.");

int Result(bool done) { return done ? kExitDone : kExitFailed; }

bool IsStandardStream(const QString& name) { return name == kStandardStream; }

// The messages of a step on one file start with the file's name ("friend.reg: ERROR: File not
// found!"), so that a command on several files says which one failed.
class FileNamingPort : public ForwardingPort {
 public:
  FileNamingPort(DialogPort& out, QString fileName) : ForwardingPort(out), m_fileName(std::move(fileName)) {}
  MsgAnswer Show(const Message& message) override {
    Message named = message;
    NameFileInFront(named, m_fileName);
    return ForwardingPort::Show(named);
  }

 private:
  QString m_fileName;
};

// Loads a file argument into `slot`: a file, or "-" for standard input.
bool LoadInput(AppState& state, DialogPort& port, int slot, const QString& name, ReaderChoice reader) {
  if (IsStandardStream(name)) return LoadStandardInputStep(state, port, slot, reader);
  FileNamingPort named(port, name);
  return LoadFileStep(state, named, slot, name, reader);
}

// Writes data to standard output; a failure (a closed pipe, a full disk behind a redirection) is
// the command's failure.
bool WriteData(std::FILE* out, DialogPort& port, std::string_view bytes) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
  if (!written)
    port.Show(Message{QStringLiteral("ERROR"), QStringLiteral("Cannot write to standard output!"), MsgIcon::Critical,
                      MsgButtons::Ok, MsgAnswer::Ok});
  return written;
}

// The form of a block written to standard output: REGEDIT4 text, or with --binary the raw block.
SaveForm StandardOutputForm(const ToolArguments& args) {
  return args.reader == ReaderChoice::Binary ? SaveForm::Binary : SaveForm::RegText;
}

// Writes the slot to -o OUT: a file as the window's Save writes it, or "-" for standard output.
bool SaveOutput(const ToolArguments& args, AppState& state, DialogPort& port, int slot, std::FILE* out) {
  if (!IsStandardStream(args.output)) {
    FileNamingPort named(port, args.output);
    return SaveFileStep(state, named, slot, args.output);
  }
  return WriteData(out, port, SlotBytesIn(state, slot, StandardOutputForm(args)));
}

int RunRecords(const ToolArguments& args, AppState& state, DialogPort& port, std::FILE* out) {
  if (!LoadInput(state, port, kSaveGame1, args.files[0], args.reader)) return kExitFailed;
  const bool demo = state.gameEdition == kEditionDemo;
  const auto block = state.Block(kSaveGame1);
  WriteText(out, args.format == OutputFormat::Json ? RecordsJson(block, demo) : RecordsText(block, demo));
  return kExitDone;
}

using Block = std::vector<std::uint8_t>;

Block Copy(std::span<const std::uint8_t> block) { return Block(block.begin(), block.end()); }

// The blocks a mix was made of, base first, with their file names; filled as the mix goes.
struct MixSources {
  std::vector<Block> blocks;
  QStringList names;
};

// Without a base, SAVE1 is copied into the Mixed slot and SAVE2 merged in, as the mix button does;
// every further save is then merged into that mix as with "Keep mixed data". With a base, the
// base is the Mixed slot's data and every save is merged into it. Leaves the mix in the Mixed slot.
bool MixFiles(const ToolArguments& args, AppState& state, DialogPort& port, MixSources* sources) {
  QStringList merged = args.files;
  const bool haveBase = !args.base.isEmpty();
  const QString baseName = haveBase ? args.base : merged.takeFirst();
  const int baseSlot = haveBase ? kMixedSaveGame : kSaveGame1;
  if (!LoadInput(state, port, baseSlot, baseName, args.reader)) return false;
  if (sources) {
    sources->blocks.push_back(Copy(state.Block(baseSlot)));
    sources->names.append(baseName);
  }
  bool mixedIsBase = haveBase;
  for (const QString& save : merged) {
    if (!LoadInput(state, port, kSaveGame2, save, args.reader)) return false;
    if (sources) {
      sources->blocks.push_back(Copy(state.Block(kSaveGame2)));
      sources->names.append(save);
    }
    if (!MixStep(state, port, mixedIsBase)) return false;
    mixedIsBase = true;
  }
  return true;
}

int RunMix(const ToolArguments& args, AppState& state, DialogPort& port, std::FILE* out) {
  MixSources sources;
  if (!MixFiles(args, state, port, args.report ? &sources : nullptr)) return kExitFailed;
  if (args.report) {
    const std::vector<std::span<const std::uint8_t>> blocks(sources.blocks.begin(), sources.blocks.end());
    const auto mixed = state.Block(kMixedSaveGame);
    const auto origins = MixOrigins(blocks, mixed);
    const bool demo = state.gameEdition == kEditionDemo;
    WriteText(out, args.format == OutputFormat::Json ? MixReportJson(mixed, origins, sources.names, demo)
                                                     : MixReportText(mixed, origins, sources.names, demo));
  }
  if (args.output.isEmpty()) return kExitDone;  // a report of what the mix would change
  return Result(SaveOutput(args, state, port, kMixedSaveGame, out));
}

// One save is taken as it is (a mix, say); several are mixed first, as "mix" would.
int RunStandings(const ToolArguments& args, AppState& state, DialogPort& port, std::FILE* out) {
  int slot = kSaveGame1;
  if (args.files.size() == 1) {
    if (!LoadInput(state, port, kSaveGame1, args.files[0], args.reader)) return kExitFailed;
  } else {
    if (!MixFiles(args, state, port, nullptr)) return kExitFailed;
    slot = kMixedSaveGame;
  }
  const auto standings = Standings(state.Block(slot), state.gameEdition == kEditionDemo);
  WriteText(out, args.format == OutputFormat::Json ? StandingsJson(standings) : StandingsText(standings));
  return kExitDone;
}

int RunConvert(const ToolArguments& args, AppState& state, DialogPort& port, std::FILE* out) {
  const int slot = args.optionsBlock ? kGameOptions : kSaveGame1;
  if (!LoadInput(state, port, slot, args.files[0], args.reader)) return kExitFailed;
  return Result(SaveOutput(args, state, port, slot, out));
}

int RunTextsExport(const ToolArguments& args, AppState& state, DialogPort& port, std::FILE* out) {
  if (!LoadInput(state, port, kGameOptions, args.files[0], args.reader)) return kExitFailed;
  if (!IsStandardStream(args.output)) {
    FileNamingPort named(port, args.output);
    return Result(ExportTextLinesStep(state, named, args.output));
  }
  const std::string lines = SlotBytesIn(state, kGameOptions, SaveForm::TextLines, [&](const std::string& warning) {
    port.Inform(QString::fromLatin1(kTextFileWarningTitle.data(), static_cast<qsizetype>(kTextFileWarningTitle.size())),
                QString::fromStdString(warning));
  });
  return Result(WriteData(out, port, lines));
}

int RunTextsImport(const ToolArguments& args, AppState& state, DialogPort& port, std::FILE* out) {
  if (!LoadInput(state, port, kGameOptions, args.files[0], args.reader)) return kExitFailed;
  FileNamingPort named(port, IsStandardStream(args.files[1]) ? QString() : args.files[1]);
  if (!ImportTextLinesStep(state, named, args.files[1], IsStandardStream(args.files[1]))) return kExitFailed;
  return Result(SaveOutput(args, state, port, kGameOptions, out));
}

// The Wine prefix --prefix names, made absolute (Wine takes no relative prefix).
QString PrefixArgument(const ToolArguments& args) {
  return args.prefix.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(args.prefix).absoluteFilePath());
}

// The registry tool in the Wine prefix --prefix names, else in WINEPREFIX's (or ~/.wine).
RegistryTool ToolFor(const ToolArguments& args) {
  RegistryTool tool;
  tool.SetWinePrefix(PrefixArgument(args));
  return tool;
}

int RunRegistryLoad(const ToolArguments& args, AppState& state, DialogPort& port, std::FILE* out) {
  const int slot = args.optionsBlock ? kGameOptions : kSaveGame1;
  RegistryTool tool = ToolFor(args);
  if (!LoadRegistryStep(state, port, slot, tool)) return kExitFailed;
  return Result(SaveOutput(args, state, port, slot, out));
}

// Copies the value the game's key holds now into `fileName` (or standard output), exactly as the
// registry tool exported it, before a registry save overwrites it. A key or value that is not
// there yet is nothing to keep: a note, and the save goes on. Any other failure stops the save.
bool BackupRegistryValue(const AppState& state, DialogPort& port, int slot, RegistryTool& tool, const QString& fileName,
                         std::FILE* out, std::FILE* err) {
  const QString kind = slot == kGameOptions ? QStringLiteral("options") : QStringLiteral("save game");
  QTemporaryDir scratch;  // the copy is made here first, then moved where it was asked for
  if (!scratch.isValid()) {
    WriteText(err, QStringLiteral("Backup not written: no temporary folder. Nothing was saved to the registry.\n"));
    return false;
  }
  const BackupOutcome taken = TakeRegistryCopy(state, tool, scratch.path(), slot, QDateTime::currentDateTimeUtc());
  if (!taken.Written()) {
    port.Show(BackupFailedMessage(taken));
    return false;
  }
  if (taken.fileName.isEmpty()) {
    WriteText(err, QStringLiteral("No backup written: the registry holds no %1 data yet.\n").arg(kind));
    return true;
  }
  QFile copy(taken.fileName);
  const QByteArray bytes = copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
  if (IsStandardStream(fileName)) {
    if (WriteData(out, port, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) return true;
    WriteText(err, QStringLiteral("Backup not written: nothing was saved to the registry.\n"));
    return false;
  }
  SaveOutcome saved;
  saved.form = SaveForm::RegText;
  saved.fileName = fileName;
  saved.error = WriteWholeFile(fileName, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  ReturnToStartDirectory(state);
  if (saved.error != FileError::None) {
    saved.status = SaveStatus::WriteFailed;
    FileNamingPort named(port, fileName);
    if (auto message = SaveMessage(saved, state)) named.Show(*message);
    WriteText(err, QStringLiteral("Backup not written: nothing was saved to the registry.\n"));
    return false;
  }
  return true;
}

int RunRegistrySave(const ToolArguments& args, AppState& state, DialogPort& port, std::FILE* out, std::FILE* err) {
  const int slot = args.optionsBlock ? kGameOptions : kSaveGame1;
  if (!LoadInput(state, port, slot, args.files[0], args.reader)) return kExitFailed;
  RegistryTool tool = ToolFor(args);
  if (!args.backup.isEmpty() && !BackupRegistryValue(state, port, slot, tool, args.backup, out, err)) return kExitFailed;
  return Result(SaveRegistryStep(state, port, slot, tool, args.noBackup ? QString() : DefaultBackupFolder()));
}

int RunRegistryRestore(const ToolArguments& args, AppState& state, DialogPort& port) {
  RegistryTool tool = ToolFor(args);
  BatchDialogPort batch(port);
  const RestoreOutcome restored = RestoreRegistryCopy(state, batch, tool, args.files[0],
                                                      args.noBackup ? QString() : DefaultBackupFolder(), PrefixArgument(args));
  return Result(restored.restored && !batch.Failed());
}

// The prefixes found under the home folder and the one in use, wherever it is.
int RunRegistryPrefixes(const ToolArguments& args, const AppState& state, std::FILE* out) {
  const QList<WinePrefixFound> prefixes = ScanWinePrefixes(QDir::homePath(), state.registryKey, ToolFor(args).WinePrefix());
  WriteText(out, args.format == OutputFormat::Json ? PrefixesJson(prefixes) : PrefixesText(prefixes));
  return kExitDone;
}

int RunCars(const ToolArguments& args, AppState& state, DialogPort& loadPort, DialogPort& checkPort, std::FILE* out) {
  if (!LoadInput(state, loadPort, kSaveGame1, args.files[0], args.reader)) return kExitFailed;
  state.currentSlot = kSaveGame1;
  BatchDialogPort check(checkPort);
  CheckCars(state, check, kCarCheckAsked);
  if (check.Failed()) return kExitFailed;
  if (!args.fix) return kExitDone;
  return Result(SaveOutput(args, state, loadPort, kSaveGame1, out));
}

int RunParsed(const ToolArguments& args, const QString& programDirectory, std::FILE* out, std::FILE* err) {
  AppState state;
  const bool registry = args.command == ToolCommand::RegistryLoad || args.command == ToolCommand::RegistrySave ||
                        args.command == ToolCommand::RegistryRestore;
  SetUpBatchState(state, args.edition, programDirectory, registry);
  // Where the data goes to standard output, it holds the data alone: every word goes to stderr.
  const bool dataToStdout = IsStandardStream(args.output) || IsStandardStream(args.backup);
  std::FILE* words = dataToStdout ? err : out;
  ToolDialogPort port(words, err, ToolPortSettings{args.yes, false, kAskedHint});
  switch (args.command) {
    case ToolCommand::Records: return RunRecords(args, state, port, out);
    case ToolCommand::Mix: return RunMix(args, state, port, out);
    case ToolCommand::Standings: return RunStandings(args, state, port, out);
    case ToolCommand::Convert: return RunConvert(args, state, port, out);
    case ToolCommand::TextsExport: return RunTextsExport(args, state, port, out);
    case ToolCommand::TextsImport: return RunTextsImport(args, state, port, out);
    case ToolCommand::RegistryLoad: return RunRegistryLoad(args, state, port, out);
    case ToolCommand::RegistrySave: return RunRegistrySave(args, state, port, out, err);
    case ToolCommand::RegistryRestore: return RunRegistryRestore(args, state, port);
    case ToolCommand::RegistryPrefixes: return RunRegistryPrefixes(args, state, out);
    case ToolCommand::Cars: {
      // The check is what the user asked for: its answer goes to stdout, the faults to stderr.
      ToolDialogPort checkPort(words, err, ToolPortSettings{args.fix, true, kCarsHint});
      return RunCars(args, state, port, checkPort, out);
    }
    case ToolCommand::None:
    case ToolCommand::Help:
    case ToolCommand::Version: break;
  }
  return kExitUsage;
}

// Binary data sprayed onto a terminal helps nobody and may upset it.
bool BinaryToTerminal(const ToolArguments& args, std::FILE* out) {
  return IsStandardStream(args.output) && StandardOutputForm(args) == SaveForm::Binary &&
         args.command != ToolCommand::TextsExport && ::isatty(::fileno(out));
}

int Finished(int status, std::FILE* out, std::FILE* err) {
  // Everything written reaches its file before the exit status says so: a full disk or a closed
  // output is a failure, not a silent success.
  if (std::fflush(out) != 0 || std::ferror(out)) {
    // A step that wrote data has said so already.
    if (status == kExitDone) WriteText(err, QStringLiteral("ERROR: Cannot write to standard output!\n"));
    std::fflush(err);
    return kExitFailed;
  }
  if (std::fflush(err) != 0 || std::ferror(err)) return kExitFailed;
  return status;
}

}  // namespace

int RunTool(const QStringList& arguments, const QString& programDirectory, std::FILE* out, std::FILE* err) {
  const ToolParse parse = ParseToolArguments(arguments);
  if (!parse.arguments) {
    WriteText(err, QString::fromLatin1(kToolName.data(), static_cast<qsizetype>(kToolName.size())) +
                       QStringLiteral(": ") + parse.error + QStringLiteral("\nusage: ") +
                       ToolUsage(parse.command).replace(u'\n', QStringLiteral("\n       ")) + u'\n');
    return kExitUsage;
  }
  const ToolArguments& args = *parse.arguments;
  if (args.command == ToolCommand::Version) {
    WriteText(out, ToolVersionText() + u'\n');
    return Finished(kExitDone, out, err);
  }
  if (args.command == ToolCommand::Help || args.help) {
    WriteText(out, ToolHelp(args.command));
    return Finished(kExitDone, out, err);
  }
  if (BinaryToTerminal(args, out)) {
    WriteText(err, QString::fromLatin1(kToolName.data(), static_cast<qsizetype>(kToolName.size())) +
                       QStringLiteral(": binary data is not written to a terminal; redirect standard output to a "
                                      "file or a pipe, or leave out --binary for REGEDIT4 text\n"));
    return kExitUsage;
  }
  int status = kExitFailed;
  try {
    status = RunParsed(args, programDirectory, out, err);
  } catch (const std::exception& e) {
    // The steps report every failure the program knows; this is for what it does not.
    WriteText(err, QStringLiteral("ERROR: ") + QString::fromLocal8Bit(e.what()) + u'\n');
  }
  return Finished(status, out, err);
}

}  // namespace vt2
