#ifndef SCREENFIT_H
#define SCREENFIT_H

class QRect;
class QSize;
class QWidget;

// What the window manager's frame takes around a window, as far as the program can know
// before the window is shown: the toolkit's dialogs reckon with about as much when they
// keep themselves on the screen.
constexpr int WindowFrameTop = 40;
constexpr int WindowFrameBorder = 10;

// The available area of the screen `window` opens on.
QRect availableFor(const QWidget &window);

// The largest a window may be on the screen area `available`, without its frame, so that
// its frame stays on the screen too.
QSize windowRoom(const QRect &available);

// Makes `window`, about to be shown, no larger than the room its screen gives it; a window
// that fits keeps its size. A dialog whose form cannot shrink that far gets its form in a
// scroll area and its button box below the area, where the buttons stay in view however
// the form is scrolled.
void fitIntoScreen(QWidget &window);

// Moves `window`, frame and all, inside its screen's available area where it was placed
// partly outside. A window nobody placed is left to whoever places it: the window manager,
// or for a dialog the toolkit, which keeps it on the screen itself.
void placeInsideScreen(QWidget &window);

#endif // SCREENFIT_H
