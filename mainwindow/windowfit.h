#ifndef WINDOWFIT_H
#define WINDOWFIT_H

// Each time the main window or a dialog of the program is shown, fits it into the screen
// it opens on (fitIntoScreen), makes a dialog as wide as its title needs within that room
// (fitToTitle), and keeps a placed window inside the screen (placeInsideScreen). Message
// boxes size themselves on their own road (execMessageBox).
// Installed once on the application; calling it again changes nothing.
void fitWindowsWhenShown();

#endif // WINDOWFIT_H
