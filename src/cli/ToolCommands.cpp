#include "cli/ToolCommands.h"

#include <QDir>
#include <exception>

#include "app/AppState.h"
#include "app/BatchCommands.h"
#include "app/CarCheckCommand.h"
#include "app/RegistryBackup.h"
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

namespace vt2 {

namespace {

const QString kAskedHint = QStringLiteral("Not done: vt2-save-tool does not ask; give --yes to answer OK.");
const QString kCarsHint = QStringLiteral("Not fixed: give --fix -o OUT to apply the repair.");

int Result(bool done) { return done ? kExitDone : kExitFailed; }

int RunRecords(const ToolArguments& args, AppState& state, DialogPort& port, std::FILE* out) {
  if (!LoadFileStep(state, port, kSaveGame1, args.files[0], args.reader)) return kExitFailed;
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
  if (!LoadFileStep(state, port, baseSlot, baseName, args.reader)) return false;
  if (sources) {
    sources->blocks.push_back(Copy(state.Block(baseSlot)));
    sources->names.append(baseName);
  }
  bool mixedIsBase = haveBase;
  for (const QString& save : merged) {
    if (!LoadFileStep(state, port, kSaveGame2, save, args.reader)) return false;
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
  return Result(SaveFileStep(state, port, kMixedSaveGame, args.output));
}

// One save is taken as it is (a mix, say); several are mixed first, as "mix" would.
int RunStandings(const ToolArguments& args, AppState& state, DialogPort& port, std::FILE* out) {
  int slot = kSaveGame1;
  if (args.files.size() == 1) {
    if (!LoadFileStep(state, port, kSaveGame1, args.files[0], args.reader)) return kExitFailed;
  } else {
    if (!MixFiles(args, state, port, nullptr)) return kExitFailed;
    slot = kMixedSaveGame;
  }
  const auto standings = Standings(state.Block(slot), state.gameEdition == kEditionDemo);
  WriteText(out, args.format == OutputFormat::Json ? StandingsJson(standings) : StandingsText(standings));
  return kExitDone;
}

int RunConvert(const ToolArguments& args, AppState& state, DialogPort& port) {
  const int slot = args.optionsBlock ? kGameOptions : kSaveGame1;
  if (!LoadFileStep(state, port, slot, args.files[0], args.reader)) return kExitFailed;
  return Result(SaveFileStep(state, port, slot, args.output));
}

int RunTextsExport(const ToolArguments& args, AppState& state, DialogPort& port) {
  if (!LoadFileStep(state, port, kGameOptions, args.files[0], args.reader)) return kExitFailed;
  return Result(ExportTextLinesStep(state, port, args.output));
}

int RunTextsImport(const ToolArguments& args, AppState& state, DialogPort& port) {
  if (!LoadFileStep(state, port, kGameOptions, args.files[0], args.reader)) return kExitFailed;
  if (!ImportTextLinesStep(state, port, args.files[1])) return kExitFailed;
  return Result(SaveFileStep(state, port, kGameOptions, args.output));
}

// The registry tool in the Wine prefix --prefix names, else in WINEPREFIX's (or ~/.wine).
RegistryTool ToolFor(const ToolArguments& args) {
  RegistryTool tool;
  tool.SetWinePrefix(args.prefix);
  return tool;
}

int RunRegistryLoad(const ToolArguments& args, AppState& state, DialogPort& port) {
  const int slot = args.optionsBlock ? kGameOptions : kSaveGame1;
  RegistryTool tool = ToolFor(args);
  if (!LoadRegistryStep(state, port, slot, tool)) return kExitFailed;
  return Result(SaveFileStep(state, port, slot, args.output));
}

// Exports the value the game's key holds now into `fileName` as REGEDIT4 text, before a registry
// save overwrites it. A key or value that is not there yet is nothing to keep: a note, and the
// save goes on. Any other failure stops the save.
bool BackupRegistryValue(const AppState& state, DialogPort& port, int slot, RegistryTool& tool, const QString& fileName,
                         std::FILE* err) {
  AppState scratch = state;  // the value read back must not replace FILE's block
  scratch.currentSlot = slot;
  const LoadOutcome loaded = LoadRegistryIntoSlot(scratch, slot, tool);
  const QString kind = slot == kGameOptions ? QStringLiteral("options") : QStringLiteral("save game");
  if (loaded.status == LoadStatus::NoRegistryData || loaded.status == LoadStatus::ValueNotFound) {
    WriteText(err, QStringLiteral("No backup written: the registry holds no %1 data yet.\n").arg(kind));
    return true;
  }
  if (!loaded.Succeeded()) {
    if (auto message = LoadMessage(loaded, scratch, slot)) port.Show(*message);
    WriteText(err, QStringLiteral("No backup: nothing was saved to the registry.\n"));
    return false;
  }
  SaveOutcome saved;
  saved.form = SaveForm::RegText;
  saved.error = WriteRegistryCopy(fileName, scratch.registryKey, slot, scratch.Block(slot));
  ReturnToStartDirectory(scratch);
  if (saved.error != FileError::None) {
    saved.status = SaveStatus::WriteFailed;
    if (auto message = SaveMessage(saved, scratch)) port.Show(*message);
    WriteText(err, QStringLiteral("Backup not written: nothing was saved to the registry.\n"));
    return false;
  }
  return true;
}

int RunRegistrySave(const ToolArguments& args, AppState& state, DialogPort& port, std::FILE* err) {
  const int slot = args.optionsBlock ? kGameOptions : kSaveGame1;
  if (!LoadFileStep(state, port, slot, args.files[0], args.reader)) return kExitFailed;
  RegistryTool tool = ToolFor(args);
  if (!args.backup.isEmpty() && !BackupRegistryValue(state, port, slot, tool, args.backup, err)) return kExitFailed;
  return Result(SaveRegistryStep(state, port, slot, tool, args.noBackup ? QString() : DefaultBackupFolder()));
}

// The prefixes found under the home folder and the one in use, wherever it is.
int RunRegistryPrefixes(const ToolArguments& args, const AppState& state, std::FILE* out) {
  const QList<WinePrefixFound> prefixes = ScanWinePrefixes(QDir::homePath(), state.registryKey, ToolFor(args).WinePrefix());
  WriteText(out, args.format == OutputFormat::Json ? PrefixesJson(prefixes) : PrefixesText(prefixes));
  return kExitDone;
}

int RunCars(const ToolArguments& args, AppState& state, DialogPort& loadPort, DialogPort& checkPort) {
  if (!LoadFileStep(state, loadPort, kSaveGame1, args.files[0], args.reader)) return kExitFailed;
  state.currentSlot = kSaveGame1;
  BatchDialogPort check(checkPort);
  CheckCars(state, check, kCarCheckAsked);
  if (check.Failed()) return kExitFailed;
  if (!args.fix) return kExitDone;
  return Result(SaveFileStep(state, loadPort, kSaveGame1, args.output));
}

int RunParsed(const ToolArguments& args, const QString& programDirectory, std::FILE* out, std::FILE* err) {
  AppState state;
  const bool registry = args.command == ToolCommand::RegistryLoad || args.command == ToolCommand::RegistrySave;
  SetUpBatchState(state, args.edition, programDirectory, registry);
  ToolDialogPort port(out, err, ToolPortSettings{args.yes, false, kAskedHint});
  switch (args.command) {
    case ToolCommand::Records: return RunRecords(args, state, port, out);
    case ToolCommand::Mix: return RunMix(args, state, port, out);
    case ToolCommand::Standings: return RunStandings(args, state, port, out);
    case ToolCommand::Convert: return RunConvert(args, state, port);
    case ToolCommand::TextsExport: return RunTextsExport(args, state, port);
    case ToolCommand::TextsImport: return RunTextsImport(args, state, port);
    case ToolCommand::RegistryLoad: return RunRegistryLoad(args, state, port);
    case ToolCommand::RegistrySave: return RunRegistrySave(args, state, port, err);
    case ToolCommand::RegistryPrefixes: return RunRegistryPrefixes(args, state, out);
    case ToolCommand::Cars: {
      // The check is what the user asked for: its answer goes to stdout, the faults to stderr.
      ToolDialogPort checkPort(out, err, ToolPortSettings{args.fix, true, kCarsHint});
      return RunCars(args, state, port, checkPort);
    }
    case ToolCommand::None:
    case ToolCommand::Help:
    case ToolCommand::Version: break;
  }
  return kExitUsage;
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
    return kExitDone;
  }
  if (args.command == ToolCommand::Help || args.help) {
    WriteText(out, ToolHelp(args.command));
    return kExitDone;
  }
  try {
    return RunParsed(args, programDirectory, out, err);
  } catch (const std::exception& e) {
    // The steps report every failure the program knows; this is for what it does not.
    WriteText(err, QStringLiteral("ERROR: ") + QString::fromLocal8Bit(e.what()) + u'\n');
    return kExitFailed;
  }
}

}  // namespace vt2
