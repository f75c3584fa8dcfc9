#ifndef TEXTFIT_H
#define TEXTFIT_H

#include <QStringList>
#include <QTranslator>

class QStatusBar;
class QWidget;

// The texts of a window that its widgets cut: labels, buttons, check and radio boxes,
// group box titles and combo box items whose text needs more room than the widget gives
// it. Each entry names the widget, its text and the widths. The window is shown (a
// dialog non-modally) and laid out first, so call it on a window built the way its opener
// builds it.
QStringList cutTexts(QWidget *root);

// The width in which the status bar draws its message, as the bar lays it out: from 6 px
// in to 12 px before its end, or to its size grip or the first other widget it shows.
// Whatever of the message lies beyond is cut.
int statusMessageRoom(const QStatusBar *bar);

// The program's and the toolkit's Russian catalogues, installed as the program installs
// them, for the life of the object. Build the window after making one.
class RussianTranslation
{
public:
    RussianTranslation();
    ~RussianTranslation();
    RussianTranslation(const RussianTranslation &) = delete;
    RussianTranslation &operator=(const RussianTranslation &) = delete;

    bool isLoaded() const { return loaded; }

private:
    QTranslator own;
    QTranslator toolkit;
    bool loaded = false;
};

#endif // TEXTFIT_H
