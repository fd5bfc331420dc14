#pragma once
// The game editions: retail (the default), extreme, mini and demo. The edition decides the
// registry key of the game, the mark in the window caption, the demo presentation of the window
// and the start-up warning of the mini and demo editions. The block layouts are the same for all.
#include <QString>
#include <optional>

#include "app/DialogPort.h"

namespace vt2 {

struct AppState;

// "HKEY_LOCAL_MACHINE\Software\Orvex\Veltrane\BootSys" and its siblings. An unknown edition
// gets the retail key.
QString RegistryKeyFor(const QString& edition);

// " [Vt2 Retail mode]", " [Vt2 Extreme mode]", " [Vt2 MINI mode]", " [Vt2 DEMO mode]"; empty for
// an unknown edition.
QString CaptionMark(const QString& edition);

// The start-up warnings (lines joined by CR LF, no break at the end); shown with the title
// "WARNING", the exclamation icon and OK.
QString MiniWarningText();
QString DemoWarningText();

// The text of lblDemoScramble, shown below the scramble tabs in the demo edition (CR LF breaks).
QString DemoScrambleText();

// The text of lblDemoPlayer on the Cars tab in the demo edition.
inline const QString kDemoPlayerText = QStringLiteral("Only Player one is accessible in Vt2 demo version.");

// What the window does for the edition once the command line has been read.
struct EditionOutcome {
  QString captionMark;              // appended to the window caption
  bool demoPresentation = false;    // apply the demo presentation (ApplyEditionPresentation)
  std::optional<Message> warning;   // the start-up warning to show, if any
  bool operator==(const EditionOutcome&) const = default;
};

// Builds state.registryKey from state.gameEdition and returns what the window must do; the mini
// and demo warnings respect state.commandLine.miniWarning / demoWarning.
EditionOutcome ApplyEdition(AppState& state);

}  // namespace vt2
