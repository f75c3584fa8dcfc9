#ifndef TITLEWIDTH_H
#define TITLEWIDTH_H

class QDialog;
class QWidget;

// What the window manager's title bar needs to show the title of the window `window`
// whole: the title itself, and beside it the window's icon and its buttons. Message boxes
// and dialogs are made at least this wide, as far as the screen allows.
int titleBarWidth(const QWidget &window);

// Makes `dialog`, about to be shown, at least as wide as its title needs, within the room
// the screen it opens on gives it. The toolkit sizes a dialog by its contents only, and a
// short form under a long title had the title cut. Message boxes are fitted on their own
// road (execMessageBox), where the box's own sizing is reckoned with.
void fitToTitle(QDialog &dialog);

#endif // TITLEWIDTH_H
