#ifndef MESSAGEBOX_H
#define MESSAGEBOX_H

class QMessageBox;
class QRect;

// Every message box of the program is shown through here.
//
// The toolkit sizes a box by its text and leaves its title fifty pixels besides, less than
// the window manager's title bar takes for its icon and its buttons: a short text under a
// longer title had the title cut. And a box answered just before the program blocks, in an
// exchange or in the pause after a write, stayed on the screen until the program was done,
// because nothing drew the windows under it again.

// Shows `box` modally and returns what QMessageBox::exec() returns. The box is made wide
// enough for its title in the window manager's title bar, as far as the screen allows, and
// once it is answered the program's windows are drawn again before the caller goes on.
int execMessageBox(QMessageBox &box);

// Draws the program's visible windows again at once and handles the window system's
// requests, not the user's input: after a box, and before every exchange, so that no
// window closed just before stays on the screen while the program blocks.
void drawWindowsAgain();

// The widest a message box may be on the screen area `available`, without its frame: its
// frame stays on the screen, and the toolkit's box cuts its own right side off past a limit
// of its own.
int maxMessageBoxWidth(const QRect &available);

#endif // MESSAGEBOX_H
