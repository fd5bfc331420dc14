#pragma once
// How the window shows the game edition. For the demo, the window marks what the demo game honours
// in blue, adds "*" to the tab captions, names each demo scramble track after the full game's
// track whose medal limits it shares, and shows the demo notes.
//
// The presentation finds controls by their object names, so it serves whatever tabs the window has
// and passes over controls that do not exist. Every tab's demo look belongs in this one place.
#include <QColor>

class QWidget;

namespace vt2 {

struct AppState;

// The text colour that marks, in the demo, what the demo game honours (0x00BBGGRR 0xFF0000).
inline const QColor kDemoBlue{0, 0, 255};

// The demo's blue as it is shown: kDemoBlue, or a lighter blue where the application's palette is
// too dark for it to read.
QColor DemoBlue();

// Applies the demo presentation to `mainWindow` when state.gameEdition is the demo; does nothing
// for the other editions. Runs once at start-up, after the controls exist. The caption mark is not
// set here: the main window appends ApplyEdition's mark for every edition. A tab page built later
// (the Cars and Bonus pages are built when first shown) passes itself as the root, so it gets its
// part of the same presentation; applying it twice changes nothing more.
void ApplyEditionPresentation(QWidget* mainWindow, const AppState& state);

// Gives a control blue text: a group box its title, any other control its caption.
void SetDemoBlueText(QWidget* control);

}  // namespace vt2
