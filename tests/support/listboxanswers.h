#ifndef LISTBOXANSWERS_H
#define LISTBOXANSWERS_H

#include "support/modalanswer.h"

#include <QRect>
#include <QString>
#include <QVector>

// How a list message box (mainwindow/listmessagebox.h) stood on its screen.
struct FittedBox {
    SeenMessageBox seen;
    Qt::TextFormat format = Qt::AutoText;
    QString shownText; // what the scrolling list shows
    QRect available;   // the area it was fitted into
    QRect frame;       // the box with its window frame
    QRect ok;          // the OK button, in screen coordinates
    bool okVisible = false;
    bool scrolls = false; // the list is taller than its place and scrolls
    bool closedByOk = false;
};

// Answers every message box as MessageBoxAnswers does (OK, else the default button) and
// keeps what each showed. A list box is first fitted into `available` (a null rectangle:
// the box stays as it fitted itself to the screen it opened on), measured, and then
// closed with a mouse click on its OK button. With VX_SCREENSHOTS naming a folder, each
// list box is saved there as <shotName>_<n>.png, and the screen with it as
// <shotName>_<n>_screen.png.
class ListBoxAnswers
{
public:
    explicit ListBoxAnswers(const QRect &available = QRect(), const QString &shotName = QString());

    QVector<SeenMessageBox> seen;
    QVector<FittedBox> fitted;

private:
    void answer(QWidget *modal);

    QRect available;
    QString shotName;
    ModalAnswer modal;
};

#endif // LISTBOXANSWERS_H
