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

#include "app/Edition.h"

namespace vt2 {

struct AppState;

// The argument list never holds more entries than this. Everything after the 256th argument is
// dropped (the split stops there), so a huge command line cannot grow the list without bound.
inline constexpr int kMaxCommandLineEntries = 256;

// Type tabs that an option can select (indices of SSTabType).
inline constexpr int kTypeTabCars = 1;
inline constexpr int kTypeTabBonus = 2;
inline constexpr int kTypeTabExpert = 4;

// Windows that options open at start-up, in the order they were given.
enum class StartWindow {
  About,            // "/about": the About window
  HtmHelp,          // "/htmhelp": the help document, as the Help [F1] menu entry
  AsciiHelp,        // "/asciihelp": the character table help
  CommandLineHelp,  // "/help", "/hlp", "/h", "/?": the command-line help window
};

// Colours given on the command line must lie in 0 .. 0x100FFFF (0x00BBGGRR plus that odd upper end).
inline constexpr double kMaxCommandLineColour = 16842751.0;

// Every option's effect. Defaults are the designed states of the controls, so a window can apply
// all fields unconditionally.
struct CommandLineOptions {
  QString edition = QStringLiteral("retail");  // "retail", "extreme", "mini" or "demo"; the last option wins
  bool demoWarning = true;                     // false after "/-demowarning"
  bool miniWarning = true;                     // false after "/-miniwarning"

  bool autoMix = true;        // chkAutoMix (and mnuAutoMix); "/-automix" clears it
  bool keepMixedData = true;  // chkKeepMixedData (and mnuKeepMixedData); "/-keepmixed" clears it
  bool allowBig = false;      // "/allowbig"
  bool allowNonStdChr = false;  // "/allownonstdchr"

  std::optional<int> selectTypeTab;  // SSTabType tab to select: kTypeTabCars, kTypeTabBonus or kTypeTabExpert
  bool expertVisible = false;        // SSTabType tab 4 made visible ("/expert", "/binedit", "/dev", "/tab:expert")
  bool showUnknownBits = false;      // fraBonus_6 shown ("/dev", "/unknown")

  std::array<bool, 4> showPlayer{true, true, true, true};  // chkShowPlayer_0..3; "/-sp1".."/-sp4" clear
  bool autoIncreasePlayer = true;  // chkAutoIncreasePN; "/-autoinc" clears it
  bool alsoSetCar = false;         // chkAlsoSet; "/alwayssetcar" sets it
  int selectedPlayer = 0;          // cboSelectPlayer index 0..3; "/p2".."/p4" choose 1..3

  bool scrollBoth = true;  // chkScrlBoth; "/-scrlboth" clears it

  // "/base:<number>": the value for txtBaseByte (the box checks its range itself). The box text is
  // BaseByteText(*baseByte).
  std::optional<double> baseByte;

  // "/c1:".."/c4:": colours (0x00BBGGRR) given for players 1 to 4; also written into
  // AppState::playerColours.
  std::array<std::optional<std::uint32_t>, 4> playerColours{};

  // Windows to open, in the order given (an option given twice opens its window twice).
  QList<StartWindow> openWindows;

  // Arguments that are no option and name an existing regular file, as full paths in the order
  // given: opened at start-up as Load would open them (app/FileArguments.h).
  QStringList files;

  bool operator==(const CommandLineOptions&) const = default;
};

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

// This process's arguments as the command line gives them, without the program's name: on Windows
// the raw text split as above; elsewhere the arguments exactly as the system passed them (the shell
// or the desktop has split them already: a name holding a double quote stays whole), never joined
// and split again. At least one entry, as SplitCommandLine gives.
QStringList ProcessArguments();

// The caption and the text of the command-line help window (lines joined by CR LF, no break at
// the end).
inline const QString kCommandLineHelpCaption = QStringLiteral("Vt2 Save Mixer Command Line Parameters");
QString CommandLineHelpText();

}  // namespace vt2
