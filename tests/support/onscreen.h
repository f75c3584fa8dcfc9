#ifndef ONSCREEN_H
#define ONSCREEN_H

class QWidget;

// Whether the user sees `widget` whole: it lies inside every widget around it in its
// window, so that none of them cuts it off, and inside the available area of the window's
// screen.
bool shownWhole(const QWidget &widget);

// Scrolls every scroll area around `widget` to it, as the user would to reach it.
void scrollTo(QWidget &widget);

#endif // ONSCREEN_H
