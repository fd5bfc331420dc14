#pragma once
// Placing the program's small modal windows: sizes and positions are designed in twips (1/1440
// inch) and converted for the screen's scaling, and a window always ends up wholly on the screen
// that shows the window it is placed against.
#include <QPoint>
#include <QSize>

class QWidget;

namespace vt2 {

// Twips to the toolkit's device-independent pixels of `widget`'s screen (15 twips a pixel at a
// scale of 1; Qt's own scaling takes care of 125 % to 200 %).
int TwipsToPixels(const QWidget* widget, int twips);

// The outer size `window` has, or will have once shown: before its first show the system has not
// framed it yet, and the frame of the shown window `like` stands for its frame.
QSize FrameSize(const QWidget* window, const QWidget* like);

// Moves the top level window `window` so that its outer frame's top left corner is at `topLeft`,
// shifted as little as needed to keep the whole frame on the available area of the screen that
// shows `reference` (the primary screen when there is none). `reference` also lends its frame
// before `window` has one.
void PlaceOnScreen(QWidget* window, QPoint topLeft, const QWidget* reference);

// A window that stays open beside the main window, on its first show: no larger than the screen
// of the window it belongs to (its parent's), centred over that window and wholly on its screen.
void CentreOverOwner(QWidget* window);

// Centres the top level window `window` on the available area of its screen (the primary screen
// before it has one).
void CentreOnScreen(QWidget* window);

}  // namespace vt2
