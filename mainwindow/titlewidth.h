#ifndef TITLEWIDTH_H
#define TITLEWIDTH_H

class QWidget;

// What the window manager's title bar needs to show the title of the window `window`
// whole: the title itself, and beside it the window's icon and its buttons. Message boxes
// and dialogs are made at least this wide, as far as the screen allows.
int titleBarWidth(const QWidget &window);

// Makes every dialog of the program, each time it is shown, at least as wide as its title
// needs, within the screen it opens on. The toolkit sizes a dialog by its contents only,
// and a short form under a long title had the title cut. Message boxes are fitted on their
// own road (execMessageBox), where the box's own sizing is reckoned with.
// Installed once on the application; calling it again changes nothing.
void fitDialogsToTitles();

#endif // TITLEWIDTH_H
