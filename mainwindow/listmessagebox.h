#ifndef LISTMESSAGEBOX_H
#define LISTMESSAGEBOX_H

#include <QMessageBox>
#include <QRect>

class QScrollArea;

// A message box whose text may be a list of hundreds of lines: the text scrolls inside
// the box, and the box never grows past the screen's available area, so that its buttons
// (OK unless others are given) can always be reached. Title, icon, text, text format and
// buttons are the message box's own, set once here (a later setIcon would rebuild the box
// without the list).
//
// No meta-object of its own: to the toolkit and to whoever looks at the open windows it is
// a message box like any other.
class ListMessageBox : public QMessageBox
{
public:
    ListMessageBox(Icon icon, const QString &title, const QString &text, Qt::TextFormat format,
                   StandardButtons buttons = Ok, QWidget *parent = nullptr);

    // Sizes the box for an available area and, once shown, places it there. Showing the
    // box fits it into the available area of the screen it opens on.
    void fitInto(const QRect &available);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The scrolling copy of the text, in the place of the box's own label; none when the
    // toolkit's box is not laid out as expected, and the box is then left as it is.
    QScrollArea *area = nullptr;
};

#endif // LISTMESSAGEBOX_H
