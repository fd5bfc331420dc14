#pragma once
// What the command line asked for: the options that preset controls and the windows and files
// to open at start-up. Kept in AppState::commandLine; read by app/CommandLine.h.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace vt2 {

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

}  // namespace vt2
