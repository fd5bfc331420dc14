#include "cli/ToolCommands.h"

#include <exception>

#include "app/AppState.h"
#include "app/BatchCommands.h"
#include "app/CarCheckCommand.h"
#include "cli/RecordsOutput.h"
#include "cli/ToolDialogPort.h"
#include "storage/RegistryTool.h"

namespace vt2 {

namespace {

const QString kAskedHint = QStringLiteral("Not done: vt2-save-tool does not ask; give --yes to answer OK.");
const QString kCarsHint = QStringLiteral("Not fixed: give --fix -o OUT to apply the repair.");

int Result(bool done) { return done ? kExitDone : kExitFailed; }

int RunRecords(const ToolArguments& args, AppState& state, DialogPort& port, std::FILE* out) {
  if (!LoadFileStep(state, port, kSaveGame1, args.files[0], args.reader)) return kExitFailed;
  const bool demo = state.gameEdition == kEditionDemo;
  const auto block = state.Block(kSaveGame1);
  WriteText(out, args.format == RecordsFormat::Json ? RecordsJson(block, demo) : RecordsText(block, demo));
  return kExitDone;
}

// Without a base, SAVE1 is copied into the Mixed slot and SAVE2 merged in, as the mix button does;
// every further save is then merged into that mix as with "Keep mixed data". With a base, the
// base is the Mixed slot's data and every save is merged into it.
int RunMix(const ToolArguments& args, AppState& state, DialogPort& port) {
  QStringList merged = args.files;
  const bool haveBase = !args.base.isEmpty();
  if (haveBase) {
    if (!LoadFileStep(state, port, kMixedSaveGame, args.base, args.reader)) return kExitFailed;
  } else {
    if (!LoadFileStep(state, port, kSaveGame1, merged.takeFirst(), args.reader)) return kExitFailed;
  }
  bool mixedIsBase = haveBase;
  for (const QString& save : merged) {
    if (!LoadFileStep(state, port, kSaveGame2, save, args.reader)) return kExitFailed;
    if (!MixStep(state, port, mixedIsBase)) return kExitFailed;
    mixedIsBase = true;
  }
  return Result(SaveFileStep(state, port, kMixedSaveGame, args.output));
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

int RunRegistryLoad(const ToolArguments& args, AppState& state, DialogPort& port) {
  const int slot = args.optionsBlock ? kGameOptions : kSaveGame1;
  RegistryTool tool;
  if (!LoadRegistryStep(state, port, slot, tool)) return kExitFailed;
  return Result(SaveFileStep(state, port, slot, args.output));
}

int RunRegistrySave(const ToolArguments& args, AppState& state, DialogPort& port) {
  const int slot = args.optionsBlock ? kGameOptions : kSaveGame1;
  if (!LoadFileStep(state, port, slot, args.files[0], args.reader)) return kExitFailed;
  RegistryTool tool;
  return Result(SaveRegistryStep(state, port, slot, tool));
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
    case ToolCommand::Mix: return RunMix(args, state, port);
    case ToolCommand::Convert: return RunConvert(args, state, port);
    case ToolCommand::TextsExport: return RunTextsExport(args, state, port);
    case ToolCommand::TextsImport: return RunTextsImport(args, state, port);
    case ToolCommand::RegistryLoad: return RunRegistryLoad(args, state, port);
    case ToolCommand::RegistrySave: return RunRegistrySave(args, state, port);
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
