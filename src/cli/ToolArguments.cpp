/*
 * Turns a command line into a command with its arguments or a usage error, and builds the usage,
 * help and option listings from the tables the parser reads. The first word or two select a
 * command's table row; a loop then reads the remaining arguments, filling the result and noting
 * options in a bit mask, and checks on that mask and the file list follow. Option names and the
 * sets each command accepts come from the tables, while rules between options are written out in
 * the parser. Nothing here opens a file or prints.
 */
#include "cli/ToolArguments.h"

#include <array>

#include "app/Version.h"

namespace vt2 {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// Each option is one bit, so a command's options fit in one number: kOptOutput | kOptFix is 4 +
// 128 = 132. A new option needs a bit of its own.
enum Option : unsigned {
  kOptEdition = 1u << 0,
  kOptFormat = 1u << 1,
  kOptOutput = 1u << 2,
  kOptBase = 1u << 3,
  kOptOptions = 1u << 4,
  kOptSave = 1u << 5,
  kOptYes = 1u << 6,
  kOptFix = 1u << 7,
  kOptBinary = 1u << 8,
  kOptReg = 1u << 9,
  kOptReport = 1u << 10,
  kOptBackup = 1u << 11,
  kOptPrefix = 1u << 12,
  kOptNoBackup = 1u << 13,
};
// Serves twice: as the pair of options a file reading command accepts, and as the mask that
// detects both being given.
constexpr unsigned kOptReaders = kOptBinary | kOptReg;

// Ties a spelling on the command line to its bit. takesValue decides whether the parser requires a
// value or refuses one.
struct OptionName {
  Option option;
  const char* name;
  bool takesValue;
};
// Two spellings may share a bit, as -o and --output do, and then behave alike. The array size must
// match the rows: with too few rows, the rest would be zeroed entries with a null name.
constexpr std::array<OptionName, 15> kOptionNames{{
    {kOptEdition, "--edition", true},
    {kOptFormat, "--format", true},
    {kOptOutput, "-o", true},
    {kOptOutput, "--output", true},
    {kOptBase, "--base", true},
    {kOptOptions, "--options", false},
    {kOptSave, "--save", false},
    {kOptYes, "--yes", false},
    {kOptFix, "--fix", false},
    {kOptBinary, "--binary", false},
    {kOptReg, "--reg", false},
    {kOptReport, "--report", false},
    {kOptBackup, "--backup", true},
    {kOptPrefix, "--prefix", true},
    {kOptNoBackup, "--no-backup", false},
}};

// One command: how it is called, what it accepts and what it says about itself. Parsing, usage,
// help and the argument table all read these rows.
struct CommandSpec {
  ToolCommand command;
  const char* word1;
  const char* word2;  // the second word of "texts export" and the like; nullptr for one-word commands
  // The parser raises this to 2 for a mix without --base.
  int minFiles;
  int maxFiles;       // -1: no limit
  // An option outside this mask is reported as unknown, even if another command has it.
  unsigned allowed;
  // The parser tests just the kOptOutput bit of this mask. Any other required option needs its own
  // check in ParseCommandArguments.
  unsigned required;
  // A single line without a line break: ToolUsage joins these with line breaks, and ToolHelp
  // indents after each one.
  const char* usage;
  // Ends with a line break, because ToolHelp appends the texts of a group directly after one
  // another.
  const char* help;
};

// The help texts list what each command does and the options it takes. Options common to the
// file reading commands are described once in the overview.
constexpr std::array<CommandSpec, 11> kCommands{{
    {ToolCommand::Records, "records", nullptr, 1, 1, kOptEdition | kOptFormat | kOptReaders, 0,
     "vt2-save-tool records FILE [--edition E] [--format text|json] [--binary|--reg]",
     "Loads FILE as a save game and prints all 67 record tables, one line per entry.\n"
     "  --format text  (default) fields separated by a tab: track index, track group, row 1 to 5,\n"
     "                 name, the time row as the records view shows it (\"00:17:35  G\", \"Track:7\")\n"
     "  --format json  an array of objects, one per entry, track 0 row 1 first (see below)\n"
     "  --edition E    the medal rows of edition E (the demo rates its scramble tracks differently)\n"
     "JSON: an array of 335 objects (67 tracks, 5 rows each), each with\n"
     "  track       number  the track index, 0 to 66\n"
     "  group       string  the track group's caption\n"
     "  row         number  1 to 5, best first\n"
     "  name        string  the driver's name as the window shows it\n"
     "  time        string  the time row as the records view shows it\n"
     "  minutes, seconds, hundredths  numbers  the time as the program reads it\n"
     "  key         number  what times are compared by (smaller is better)\n"
     "  medal       string  \"G\", \"S\", \"B\", \"-\" (slower than bronze) or \"\" (a track without medals)\n"
     "JSON example:\n"
     "  [{\"track\": 0, \"group\": \"Main Tracks\", \"row\": 1, \"name\": \"Anna\", \"time\": \"01:02:00  \",\n"
     "    \"minutes\": 1, \"seconds\": 2, \"hundredths\": 0, \"key\": 10200, \"medal\": \"\"}]\n"},
    {ToolCommand::Mix, "mix", nullptr, 1, -1,
     kOptEdition | kOptOutput | kOptBase | kOptReport | kOptFormat | kOptReaders, kOptOutput,
     "vt2-save-tool mix SAVE1 SAVE2 [SAVE3 ...] [--base MIXED] -o OUT [--report [--format text|json]] [--edition E] [--binary|--reg]",
     "Mixes save games into one whose record tables hold the best five entries of all of them.\n"
     "Without --base the mix starts as a copy of SAVE1 (progress, cars and all) and every further\n"
     "save is merged into it in order. With --base the mix starts from MIXED (as with \"Keep mixed\n"
     "data\") and every SAVE is merged into it. Writes the mix to OUT.\n"
     "  --report       prints, per track, each row of the mix with the file it came from, marking\n"
     "                 the rows that the base (SAVE1, or MIXED) did not hold: \"new\". With --report\n"
     "                 -o may be left out, to see what a mix would change before saving it.\n"
     "  --format json  the report as an array of tracks, each with its rows (see below)\n"
     "JSON (--report --format json): an array of 67 objects, track 0 first, each with\n"
     "  track       number  the track index, 0 to 66\n"
     "  group       string  the track group's caption\n"
     "  rows        array   the five rows of the mix, best first, each with\n"
     "    row       number  1 to 5\n"
     "    name      string  the driver's name\n"
     "    time      string  the time row as the records view shows it\n"
     "    from      string  the file the row came from, as given on the command line\n"
     "    new       boolean true for a row the base (SAVE1, or MIXED) did not hold\n"
     "JSON example (mix anna.bin ben.bin --report --format json; the first track):\n"
     "  [{\"track\": 0, \"group\": \"Main Tracks\", \"rows\": [\n"
     "    {\"row\": 1, \"name\": \"Ben\", \"time\": \"00:58:00  \", \"from\": \"ben.bin\", \"new\": true},\n"
     "    {\"row\": 2, \"name\": \"Ben\", \"time\": \"00:59:00  \", \"from\": \"ben.bin\", \"new\": true},\n"
     "    {\"row\": 3, \"name\": \"Anna\", \"time\": \"01:02:00  \", \"from\": \"anna.bin\", \"new\": false},\n"
     "    {\"row\": 4, \"name\": \"Anna\", \"time\": \"01:03:00  \", \"from\": \"anna.bin\", \"new\": false},\n"
     "    {\"row\": 5, \"name\": \"Anna\", \"time\": \"01:04:00  \", \"from\": \"anna.bin\", \"new\": false}]}]\n"},
    {ToolCommand::Convert, "convert", nullptr, 1, 1, kOptEdition | kOptOutput | kOptOptions | kOptReaders, kOptOutput,
     "vt2-save-tool convert IN -o OUT [--options] [--edition E] [--binary|--reg]",
     "Loads IN and writes it to OUT: a save game, or with --options the options block (which\n"
     "an OUT ending in \".txt\" receives as its text lines file).\n"},
    {ToolCommand::TextsExport, "texts", "export", 1, 1, kOptEdition | kOptOutput | kOptReaders, kOptOutput,
     "vt2-save-tool texts export OPTIONS -o OUT [--edition E] [--binary|--reg]",
     "Writes the 53 in-game text lines of the options block OPTIONS to the text lines file OUT.\n"
     "  --edition E    the edition named in the file's header\n"},
    {ToolCommand::TextsImport, "texts", "import", 2, 2, kOptEdition | kOptOutput | kOptYes | kOptReaders, kOptOutput,
     "vt2-save-tool texts import OPTIONS TEXTFILE -o OUT [--edition E] [--yes] [--binary|--reg]",
     "Reads the text lines file TEXTFILE into the options block OPTIONS and writes the block to\n"
     "OUT. TEXTFILE may be Windows-1252 (as the program writes it) or UTF-8 (with or without a\n"
     "byte-order mark). Warnings of the import (\"Line 3 too long - cut (line 14 of the file)\",\n"
     "...) go to stderr; the import still succeeds. A file with other than 53 text lines stops\n"
     "with the window's question and writes nothing, unless --yes is given: then missing lines\n"
     "are stored empty and lines after the 53rd are left out.\n"},
    {ToolCommand::RegistryLoad, "registry", "load", 0, 0, kOptEdition | kOptOutput | kOptOptions | kOptSave | kOptPrefix,
     kOptOutput, "vt2-save-tool registry load (--save|--options) -o OUT [--edition E] [--prefix DIR]",
     "Exports the game's registry key with the registry tool and writes its save game (--save)\n"
     "or options block (--options) to OUT.\n"
     "  --edition E    the key of edition E\n"
     "  --prefix DIR   the Wine prefix the game is in (in place of WINEPREFIX, else ~/.wine)\n"},
    {ToolCommand::RegistrySave, "registry", "save", 1, 1,
     kOptEdition | kOptOptions | kOptSave | kOptYes | kOptBackup | kOptNoBackup | kOptPrefix | kOptReaders, 0,
     "vt2-save-tool registry save FILE (--save|--options) [--edition E] [--yes] [--backup BACKUP] [--no-backup] [--prefix DIR] [--binary|--reg]",
     "Loads FILE as a save game (--save) or options block (--options) and has the registry tool\n"
     "import it into the game's registry key. The tool does not ask: without --yes it stops with\n"
     "the window's question (\"WARNING: Registry Overwrite\", ...) and changes nothing.\n"
     "Before it overwrites a value, the value is copied, exactly as the registry holds it, into the\n"
     "user's data folder: backups/<edition>-<DataPSX|DataPC>-<yyyyMMdd-HHmmss>Z.reg (time in UTC;\n"
     "20 copies of each prefix's value are kept, the newest of every distinct value first); if the\n"
     "copy cannot be written, nothing is overwritten. \"registry restore\" puts a copy back.\n"
     "  --backup BACKUP  also copies the value the key holds now to BACKUP, the same way (ready\n"
     "                 for \"registry restore BACKUP\"); if it cannot be written, nothing is\n"
     "                 overwritten\n"
     "  --no-backup    no copy in the backups folder\n"
     "  --edition E    the key of edition E\n"
     "  --prefix DIR   the Wine prefix the game is in (in place of WINEPREFIX, else ~/.wine)\n"},
    {ToolCommand::RegistryRestore, "registry", "restore", 1, 1, kOptYes | kOptNoBackup | kOptPrefix, 0,
     "vt2-save-tool registry restore COPY [--yes] [--no-backup] [--prefix DIR]",
     "Writes the copy COPY (from the backups folder, or one written with --backup) back where it\n"
     "was taken: into the key and value it names, in the Wine prefix it names, exactly as it was.\n"
     "Without --yes it stops with the window's question and changes nothing. The value the key\n"
     "holds now is copied into the backups folder first, as \"registry save\" does.\n"
     "  --no-backup    no copy of the value overwritten\n"
     "  --prefix DIR   another Wine prefix than the one the copy names\n"},
    {ToolCommand::RegistryPrefixes, "registry", "prefixes", 0, 0, kOptEdition | kOptFormat | kOptPrefix, 0,
     "vt2-save-tool registry prefixes [--edition E] [--format text|json] [--prefix DIR]",
     "Lists the Wine prefixes in the places players keep them (~/.wine and ~/.wine*,\n"
     "~/.local/share/wineprefixes, Lutris, Bottles, Steam's Proton, PlayOnLinux) and the one in\n"
     "use, reading their registry files without starting Wine.\n"
     "  --format text  (default) one line per prefix, fields separated by a tab: the folder,\n"
     "                 \"key\", \"DataPSX\" and \"DataPC\" for what its registry holds (\"-\" where\n"
     "                 it does not; \"unreadable\" for a registry that cannot be read), and\n"
     "                 \"in use\" for the prefix the registry commands use\n"
     "  --format json  an array of objects, one per prefix (see below)\n"
     "  --edition E    the key of edition E\n"
     "  --prefix DIR   the prefix in use (in place of WINEPREFIX, else ~/.wine)\n"
     "JSON (registry prefixes --format json): an array of objects, one per prefix, each with\n"
     "  path        string  the prefix folder\n"
     "  readable    boolean false when its registry file cannot be read (then all below are false)\n"
     "  key         boolean its registry holds the edition's key\n"
     "  DataPSX     boolean the key holds the save game value\n"
     "  DataPC      boolean the key holds the options value\n"
     "  inUse       boolean the prefix the registry commands use\n"
     "JSON example (a home folder /home/anna whose ~/.wine-veltrane holds the game, in use):\n"
     "  [{\"path\": \"/home/anna/.wine-veltrane\", \"readable\": true, \"key\": true, \"DataPSX\": true,\n"
     "    \"DataPC\": true, \"inUse\": true}]\n"},
    {ToolCommand::Cars, "cars", nullptr, 1, 1, kOptEdition | kOptOutput | kOptFix | kOptReaders, 0,
     "vt2-save-tool cars FILE [--fix -o OUT] [--edition E] [--binary|--reg]",
     "Checks the cars in play of the save game FILE as the window's \"Fix Cars Issues\" does. The\n"
     "game crashes without a \"Type I\" car in play, or without a \"Type II\" car once a campaign\n"
     "type above \"Type I\" is open. Good data: prints \"CARS ARE OK\" and exits 0. Faulty data:\n"
     "prints the faults on stderr and exits 1, unless --fix is given: then the repair is applied\n"
     "(car 0 into play, the campaign type back to \"Type I\") and the save game is written to OUT.\n"},
    {ToolCommand::Standings, "standings", nullptr, 1, -1, kOptEdition | kOptFormat | kOptReaders, 0,
     "vt2-save-tool standings SAVE... [--edition E] [--format text|json] [--binary|--reg]",
     "Who is better on which track: mixes the given save games (or takes one, such as a mix) and\n"
     "prints per driver name the first places, the gold, silver and bronze medals over all record\n"
     "tables, and the tracks the driver leads; best first (most first places, then medals).\n"
     "  --format json  an array of objects, one per driver, best first (see below)\n"
     "  --edition E    the medal rows of edition E\n"
     "JSON: an array of objects, one per driver name, best first, each with\n"
     "  name        string  the driver's name\n"
     "  first       number  the first places over all record tables\n"
     "  gold, silver, bronze  numbers  the medals over all record tables\n"
     "  leads       array   the track indexes (numbers) of the tracks the driver leads\n"
     "JSON example (standings anna.bin ben.bin --format json):\n"
     "  [{\"name\": \"Anna\", \"first\": 2, \"gold\": 0, \"silver\": 0, \"bronze\": 0, \"leads\": [1, 2]},\n"
     "   {\"name\": \"Ben\", \"first\": 1, \"gold\": 0, \"silver\": 0, \"bronze\": 0, \"leads\": [0]}]\n"},
}};

// Returns nullptr for None, Help and Version, which have no row. ToolUsage and ToolHelp take that
// to mean the general form covering all commands.
const CommandSpec* FindSpec(ToolCommand command) {
  for (const CommandSpec& spec : kCommands)
    if (spec.command == command) return &spec;
  return nullptr;
}

// Used both to check --edition and to list its choices, so the two agree.
QStringList Editions() { return {kEditionRetail, kEditionExtreme, kEditionMini, kEditionDemo}; }
// Feeds the argument table alone. The parser compares the format words itself, so a new format has
// to be added there too.
QStringList Formats() { return {QStringLiteral("text"), QStringLiteral("json")}; }

bool IsEdition(const QString& text) { return Editions().contains(text); }

// Leaves the arguments unset and keeps the command, so that the usage of the command that went
// wrong can still be looked up.
ToolParse UsageError(ToolCommand command, const QString& error) {
  ToolParse parse;
  parse.command = command;
  parse.error = error;
  return parse;
}

// Reads the arguments after the command words.
ToolParse ParseCommandArguments(const CommandSpec& spec, const QStringList& arguments, int first) {
  ToolArguments args;
  args.command = spec.command;
  // Records which options appeared, which the result alone can't tell: --save sets no field, and
  // an explicit "--format text" may look the same as none.
  unsigned given = 0;
  bool optionsEnded = false;
  for (int i = first; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    // A lone "-" is too short to be an option and counts as a file, standing for standard input.
    // An empty argument is taken as a file too.
    if (optionsEnded || arg.size() < 2 || !arg.startsWith(u'-')) {
      args.files.append(arg);
      continue;
    }
    // Everything after the first "--" is a file, so "-- -old.bin" names a file that starts with a
    // dash. A second "--" would itself be a file name.
    if (arg == QStringLiteral("--")) {
      optionsEnded = true;
      continue;
    }
    // Reading goes on after a help request, so an unknown option later on the line is still an
    // error. The checks after the loop are skipped.
    if (arg == QStringLiteral("--help") || arg == QStringLiteral("-h")) {
      args.help = true;
      continue;
    }
    QString name = arg;
    std::optional<QString> value;
    // Long options accept "--edition=demo", split at the first "=", so "--base=a=b" has the value
    // "a=b". Short ones don't: "-o=x" is looked up whole and not found.
    if (arg.startsWith(QStringLiteral("--"))) {
      if (qsizetype eq = arg.indexOf(u'='); eq > 0) {
        name = arg.left(eq);
        // "--output=" gives a value that is present but empty. It doesn't take the next argument
        // and is refused in the switch below.
        value = arg.mid(eq + 1);
      }
    }
    const OptionName* found = nullptr;
    // The names in the table differ, so at most one row matches although the loop runs to its end.
    for (const OptionName& option : kOptionNames)
      if (name == QLatin1String(option.name)) found = &option;
    // An option that exists but doesn't belong to this command gets the same message as a misspelt
    // one.
    if (!found || !(spec.allowed & found->option))
      return UsageError(spec.command, QStringLiteral("unknown option \"%1\"").arg(name));
    if (found->takesValue && !value) {
      if (i + 1 >= arguments.size())
        return UsageError(spec.command, QStringLiteral("option \"%1\" needs a value").arg(name));
      // Moves the loop past the value, so it isn't read again as a file or option. It is taken as
      // it stands, even with a leading dash, which is what lets "-o -" name standard output.
      value = arguments[++i];
    } else if (!found->takesValue && value) {
      // Catches forms such as "--yes=1", where the value would otherwise be dropped without a
      // word.
      return UsageError(spec.command, QStringLiteral("option \"%1\" takes no value").arg(name));
    }
    given |= found->option;
    // Options that take a value are sure to have one by now, so their cases may read *value. If an
    // option is repeated, the last value wins.
    switch (found->option) {
      case kOptEdition:
        // The message spells the editions out, so it has to be kept in step with Editions().
        if (!IsEdition(*value))
          return UsageError(spec.command,
                            QStringLiteral("unknown edition \"%1\" (retail, extreme, mini or demo)").arg(*value));
        args.edition = *value;
        break;
      case kOptFormat:
        if (*value == QStringLiteral("text")) args.format = OutputFormat::Text;
        else if (*value == QStringLiteral("json")) args.format = OutputFormat::Json;
        else return UsageError(spec.command, QStringLiteral("unknown format \"%1\" (text or json)").arg(*value));
        break;
      case kOptOutput:
        // An empty value is refused here and for the names below, since an empty string can't be
        // told from an option that was not given.
        if (value->isEmpty()) return UsageError(spec.command, QStringLiteral("empty output file name"));
        args.output = *value;
        break;
      case kOptBase:
        // The file count check further down reads an empty base as "no --base".
        if (value->isEmpty()) return UsageError(spec.command, QStringLiteral("empty base file name"));
        args.base = *value;
        break;
      case kOptOptions: args.optionsBlock = true; break;
      // Nothing to store: optionsBlock stays unset, which means the save game. The check after the
      // loop makes sure that one of the two was chosen.
      case kOptSave: break;
      case kOptYes: args.yes = true; break;
      case kOptFix: args.fix = true; break;
      // With both reader options the later one would win here, but the check after the loop
      // rejects that pair.
      case kOptBinary: args.reader = ReaderChoice::Binary; break;
      case kOptReg: args.reader = ReaderChoice::RegText; break;
      case kOptReport: args.report = true; break;
      case kOptBackup:
        if (value->isEmpty()) return UsageError(spec.command, QStringLiteral("empty backup file name"));
        args.backup = *value;
        break;
      case kOptPrefix:
        if (value->isEmpty()) return UsageError(spec.command, QStringLiteral("empty prefix folder name"));
        args.prefix = *value;
        break;
      case kOptNoBackup: args.noBackup = true; break;
    }
  }
  // Comes before the checks on required options and files, so "mix --help" works without naming
  // any file.
  if (args.help) {
    ToolParse parse;
    parse.command = spec.command;
    parse.arguments = args;
    return parse;
  }

  // Compares with the whole mask, because a test for nonzero would reject either option alone.
  if ((given & kOptReaders) == kOptReaders)
    return UsageError(spec.command, QStringLiteral("--binary and --reg exclude each other"));
  // Equal means both or neither, and both cases are errors. The test is limited to commands that
  // accept --save: convert takes --options by itself, and without it means the save game.
  if ((spec.allowed & kOptSave) && ((given & kOptSave) != 0) == ((given & kOptOptions) != 0))
    return UsageError(spec.command, QStringLiteral("give either --save or --options"));
  // Unequal means one without the other: a repair with nowhere to go, or an output file with
  // nothing to write to it.
  if (spec.command == ToolCommand::Cars && ((given & kOptFix) != 0) != ((given & kOptOutput) != 0))
    return UsageError(spec.command, QStringLiteral("--fix and -o go together"));
  // Without a report a mix prints no table, so a format would have no effect.
  if (spec.command == ToolCommand::Mix && (given & kOptFormat) && !(given & kOptReport))
    return UsageError(spec.command, QStringLiteral("--format goes with --report"));
  // A mix with --report may stop short of writing: the report shows what the mix would change.
  const bool outputOptional = spec.command == ToolCommand::Mix && (given & kOptReport);
  // The required mask asks for an output file, and a mix with --report is the one exception.
  if ((spec.required & kOptOutput) && !(given & kOptOutput) && !outputOptional)
    return UsageError(spec.command, QStringLiteral("no output file (-o OUT)"));

  // Standard input can be read once.
  const qsizetype fromStdin = args.files.count(kStandardStream) + (args.base == kStandardStream ? 1 : 0);
  // Counts input files and the base together: both "mix - -" and "mix a.bin --base -" with a
  // further "-" reach two and are refused.
  if (fromStdin > 1) return UsageError(spec.command, QStringLiteral("standard input (\"-\") given more than once"));
  // The report and the written save game would run into each other in one stream.
  if (args.report && args.output == kStandardStream)
    return UsageError(spec.command, QStringLiteral("--report and -o - both write to standard output"));

  const int files = static_cast<int>(args.files.size());
  int minFiles = spec.minFiles;
  // So "mix a.bin -o out.bin" lacks a file, while the same line with --base is complete.
  if (spec.command == ToolCommand::Mix && args.base.isEmpty()) minFiles = 2;  // SAVE1 is the base
  if (files < minFiles) return UsageError(spec.command, QStringLiteral("missing file name"));
  // Files count from 0, so files[maxFiles] is the first one too many: for "convert a b" with a
  // limit of 1, that is "b". The test for a negative limit must come first, as -1 means no limit
  // and is no index.
  if (spec.maxFiles >= 0 && files > spec.maxFiles)
    return UsageError(spec.command, QStringLiteral("unexpected argument \"%1\"").arg(args.files[spec.maxFiles]));

  ToolParse parse;
  parse.command = spec.command;
  parse.arguments = args;
  return parse;
}

}  // namespace

// Expects the arguments without the program's own name, so the first one is the command word.
// Tries the general switches first, then the command table.
ToolParse ParseToolArguments(const QStringList& arguments) {
  if (arguments.isEmpty()) return UsageError(ToolCommand::None, QStringLiteral("no command given"));
  const QString& first = arguments[0];
  if (first == QStringLiteral("--version") || first == QStringLiteral("--help") || first == QStringLiteral("-h")) {
    const ToolCommand command = first == QStringLiteral("--version") ? ToolCommand::Version : ToolCommand::Help;
    // --version and --help stand alone. The error carries no command, which gives the general
    // usage.
    if (arguments.size() > 1)
      return UsageError(ToolCommand::None, QStringLiteral("unexpected argument \"%1\"").arg(arguments[1]));
    ToolParse parse;
    parse.command = command;
    parse.arguments = ToolArguments{};
    parse.arguments->command = command;
    return parse;
  }
  // Tells a misspelt first word from a known one whose second word is missing or wrong, so each
  // gets its own message.
  bool knownWord = false;
  for (const CommandSpec& spec : kCommands) {
    if (first != QLatin1String(spec.word1)) continue;
    knownWord = true;
    // A row without a second word matches at once, so such a row would hide later rows with the
    // same first word.
    if (!spec.word2) return ParseCommandArguments(spec, arguments, 1);
    // On a different second word the loop goes on to the group's next row, as "registry save" does
    // after passing "registry load".
    if (arguments.size() > 1 && arguments[1] == QLatin1String(spec.word2))
      return ParseCommandArguments(spec, arguments, 2);
  }
  if (!knownWord) return UsageError(ToolCommand::None, QStringLiteral("unknown command \"%1\"").arg(first));
  // "texts" or "registry" without a known second word: the usage of all its forms.
  const ToolCommand group = first == QStringLiteral("texts") ? ToolCommand::TextsExport : ToolCommand::RegistryLoad;
  // The choice of group above knows two first words. A third group would get the usage of
  // "registry" unless it is given a case of its own there.
  ToolParse parse = UsageError(group, arguments.size() > 1
                                          ? QStringLiteral("unknown command \"%1 %2\"").arg(first, arguments[1])
                                          : QStringLiteral("\"%1\" needs a second word").arg(first));
  // "texts --help" is a request and not a mistake, so the error built above is turned into a help
  // result: arguments set, error cleared.
  if (arguments.size() > 1 && (arguments[1] == QStringLiteral("--help") || arguments[1] == QStringLiteral("-h"))) {
    parse.arguments = ToolArguments{};
    parse.arguments->command = group;
    parse.arguments->help = true;
    parse.error.clear();
  }
  return parse;
}

// One usage line per command, in table order. For a two-word command this takes in the whole
// group: asking for TextsImport also lists the export form.
QString ToolUsage(ToolCommand command) {
  QStringList lines;
  const CommandSpec* spec = FindSpec(command);
  for (const CommandSpec& other : kCommands) {
    // The forms of "texts" and of "registry" are shown together.
    const bool sameGroup = spec && spec->word2 && other.word2 && QLatin1String(spec->word1) == QLatin1String(other.word1);
    // Without a row of its own, as for None, the command gets the lines of all commands.
    if (!spec || other.command == command || sameGroup) lines.append(QLatin1String(other.usage));
  }
  // The version switch is no command and has no row, so the general usage adds it by hand.
  if (!spec) lines.append(QStringLiteral("vt2-save-tool --version"));
  return lines.join(u'\n');
}

// Describes one command or its group, or introduces the whole tool if the command has no table
// row.
QString ToolHelp(ToolCommand command) {
  if (const CommandSpec* spec = FindSpec(command)) {
    // The seven spaces are as wide as "usage: ", so that further usage lines start below the
    // first.
    QString text = QStringLiteral("usage: ") + ToolUsage(command).replace(u'\n', QStringLiteral("\n       ")) +
                   QStringLiteral("\n\n");
    // For a two-word group, the help of both forms.
    for (const CommandSpec& other : kCommands) {
      const bool sameGroup = spec->word2 && other.word2 && QLatin1String(spec->word1) == QLatin1String(other.word1);
      // The same grouping rule as in ToolUsage, so each usage line shown above has its description
      // here.
      if (other.command == command || sameGroup) text += QLatin1String(other.help);
    }
    // Input forms, output names and exit codes are the same for the commands, so this text is
    // added once, after the last description.
    text += u'\n' + ToolCommonNotes();
    return text;
  }
  // Passing None makes ToolUsage list all commands.
  return Latin1(kToolName) + QStringLiteral(" - ") + ToolVersionText() +
         QStringLiteral(" for batch work on Veltrane save games and options\n\nusage: ") +
         ToolUsage(ToolCommand::None).replace(u'\n', QStringLiteral("\n       ")) +
         QStringLiteral("\n\n\"vt2-save-tool COMMAND --help\" describes a command.\n");
}

// ToolHelp appends this to the help of any command, so it should not describe what belongs to one
// of them.
QString ToolCommonNotes() {
  return QStringLiteral(
        "Files are read as the window's Load reads them, by what they hold: registry text (8-bit or\n"
        "UTF-16) as registry text, a file of a block's size as the binary block (also the 8740- and\n"
        "8736-byte forms); only where a file fits both or neither does its name decide (\".bin\" and\n"
        "\"Configuration Data\" binary, any other name text). --binary or --reg forces a reader.\n"
        "Output files are written as the window's Save writes them with \"All files\": \".bin\" and\n"
        "\"Configuration Data\" as the raw block, \".txt\" for the options block as the text lines\n"
        "file, any other name as REGEDIT4 text with the edition's registry key.\n"
        "\"-\" as an input file is standard input (once per command), read the same way; -o - (and\n"
        "--backup -) writes to standard output: REGEDIT4 text, or the raw block with --binary, which\n"
        "is refused when standard output is a terminal. Messages then go to stderr only.\n"
        "--edition is retail (default), extreme, mini or demo.\n"
        "Exit status: 0 done, 1 failed (the window's message is printed on stderr), 2 usage error.\n");
}

// The order is that of the rows in the command table, which the general usage follows too.
QList<ToolCommand> ToolCommandsInOrder() {
  QList<ToolCommand> commands;
  for (const CommandSpec& spec : kCommands) commands.append(spec.command);
  return commands;
}

// Describes words, options and choices as data, built from the tables the parser uses, so an
// option added to a command shows up here without further work.
QList<ToolCommandInfo> ToolArgumentTable() {
  QList<ToolCommandInfo> table;
  for (const CommandSpec& spec : kCommands) {
    ToolCommandInfo info;
    info.words.append(Latin1(spec.word1));
    // A null second word must not reach Latin1, because a string_view can't be made from a null
    // pointer.
    if (spec.word2) info.words.append(Latin1(spec.word2));
    // A limit of -1 means any number and so counts as taking files; 0 is the one value that means
    // none.
    info.takesFiles = spec.maxFiles != 0;
    for (const OptionName& option : kOptionNames) {
      if (!(spec.allowed & option.option)) continue;
      // Works per spelling and not per bit, so a command with an output file lists both -o and
      // --output.
      ToolOptionInfo optionInfo{Latin1(option.name), option.takesValue, {}};
      if (option.option == kOptEdition) optionInfo.choices = Editions();
      if (option.option == kOptFormat) optionInfo.choices = Formats();
      // Marks the value as a folder and not a file, which is true of --prefix alone.
      optionInfo.folder = option.option == kOptPrefix;
      info.options.append(optionInfo);
    }
    // The parser handles --help before it looks at the option table, so it has no row there and is
    // added here for each command.
    info.options.append(ToolOptionInfo{QStringLiteral("--help"), false, {}, false});
    table.append(info);
  }
  return table;
}

QString ToolVersionText() { return Latin1(kTitleWithVersion); }

}  // namespace vt2
