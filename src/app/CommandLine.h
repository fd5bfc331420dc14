#pragma once
// The program's command line: splitting the text into arguments, reading the options, the
// numeric values of "/base:" and "/c1:".."/c4:", and the help text of the command-line window.
//
// The command line is read once at start-up. Options that preset controls are collected in
// CommandLineOptions and kept in AppState::commandLine; each tab applies what concerns it when
// it is built. Options that open windows are listed in the order given; the main window opens
// them one after another.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/CommandLineOptions.h"
#include "app/Edition.h"
#include "storage/Platform.h"

namespace vt2 {

struct AppState;

// The argument list never holds more entries than this. Everything after the 256th argument is
// dropped (the split stops there), so a huge command line cannot grow the list without bound.
inline constexpr int kMaxCommandLineEntries = 256;

// Splits a command-line text into arguments. Blanks and tabs separate arguments; a double quote
// toggles quoting and is dropped; inside quotes a tab becomes a blank; text directly before a
// quoted part joins it, text directly after it starts a new argument. Entry 0 always exists and is
// empty when the text is empty or starts with a blank. At most kMaxCommandLineEntries entries.
QStringList SplitCommandLine(const QString& text);

// The command-line text of this process, without the program's name.
// On Windows the raw text the process was started with. Elsewhere the arguments are joined with
// blanks, quoting every argument that holds a blank or a tab (and every empty one), so that
// SplitCommandLine gives them back. `programArguments` is the full list with the program's name
// first, as QCoreApplication::arguments() gives it; on Windows it is not used.
QString JoinArguments(const QStringList& programArguments);

// JoinArguments(QCoreApplication::arguments()); needs a QCoreApplication.
QString ProcessCommandLineText();

// Reads a number the way a numeric literal is read: leading blanks skipped, an optional sign,
// decimal digits with an optional fraction up to the first character that does not fit; "&H"
// (either case) introduces hexadecimal digits, and a hexadecimal number of at most four digits is
// a signed 16-bit value (&HFFFF is -1), of five to eight digits a signed 32-bit value. A text
// without a leading number gives 0.
double NumericValue(const QString& text);

// The decimal text put into txtBaseByte for a "/base:" value ("12345", "-1", "1.5").
QString BaseByteText(double value);

// Whether `path` names an existing regular file (or a link to one), relative to the current folder.
bool NamesRegularFile(const QString& path);
using PathCheck = std::function<bool(const QString& path)>;

// Reads the command line into state.commandLine and applies what belongs to the state:
// gameEdition, allowBig, allowNonStdChr and playerColours; then calls ApplyEdition, which builds
// state.registryKey, and returns its outcome (caption mark, demo presentation, start-up warning).
// An argument that is no option and that `namesFile` takes for a file goes into
// state.commandLine.files; other arguments that are no option are passed over.
// The caller shows the windows of state.commandLine.openWindows in order, then the warning, then
// opens the files.
EditionOutcome ParseCommandLine(AppState& state, const QString& text, const PathCheck& namesFile = NamesRegularFile);
// The same for arguments already split (at most kMaxCommandLineEntries are looked at).
EditionOutcome ParseCommandLine(AppState& state, const QStringList& arguments,
                                const PathCheck& namesFile = NamesRegularFile);

// A process's arguments as the command line gives them, without the program's name: on Windows
// `rawText` (the text the process was started with, GetCommandLineW's) split as above; elsewhere
// `programArguments` (the list with the program's name first) exactly as the system passed them (the
// shell or the desktop has split them already: a name holding a double quote stays whole), never
// joined and split again. At least one entry, as SplitCommandLine gives; at most
// kMaxCommandLineEntries.
QStringList ArgumentsOf(Platform platform, const QStringList& programArguments, const QString& rawText);

// ArgumentsOf for this process; needs a QCoreApplication.
QStringList ProcessArguments();

// The caption and the text of the command-line help window (lines joined by CR LF, no break at
// the end).
inline const QString kCommandLineHelpCaption = QStringLiteral("Vt2 Save Mixer Command Line Parameters");
QString CommandLineHelpText();

}  // namespace vt2
