#ifndef GROUPESCREEN_H
#define GROUPESCREEN_H

#include "mainwindow/screengrid.h"
#include "model/records.h"

#include <QPoint>
#include <QWidget>

// The preview of one screen group in the group editor: a chart symbol for a graph page,
// or the signal cards on the model's screen grid. Dragging a card's edge, corner or
// middle with the left button moves or resizes it by one cell per gesture, writing the
// signal's placement straight into the group; a double click asks to edit the signal.
class GroupeScreen : public QWidget
{
    Q_OBJECT

public:
    explicit GroupeScreen(QWidget *parent = nullptr);

    struct ItemRect {
        int left, right, top, bottom;
    };
    static constexpr int NoRect = -100;

    gui_data_content_t *group = nullptr; // not owned
    // The smallest grid until the owner names the model, so that a paint before that
    // never divides by an unset column count.
    int columns = 4;
    int rows = 4;
    int cellWidth = 0;
    int cellHeight = 0;
    ItemRect itemRects[MaxGroupItems];

    void clearItemRects();
    // The card's text: "BC", "Pl" or "SC" with the record number, a pipeline followed by
    // the letter of its parameter.
    static QString cardLabel(quint16 packch);

signals:
    void beginEdit(int syg);

public slots:
    void changeScr(gui_data_content_t *scrcur);
    void GetModel(int Model);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The part of a card the mouse grips.
    enum Handle {
        NoHandle = 0,
        TopLeft = 1,
        Top = 2,
        TopRight = 3,
        Right = 4,
        BottomRight = 5,
        Bottom = 6,
        BottomLeft = 7,
        Left = 8,
        Move = 9
    };

    int hitTest(const QPoint &pos) const;
    void hover(const QPoint &pos);
    void drag(const QPoint &pos);
    void resetGesture();
    bool stepHorizontally(gui_data_item_t &item, int direction) const;
    bool stepVertically(gui_data_item_t &item, int direction) const;
    void paintCards(class QPainter &painter);

    // The mouse state: the card and handle under the pointer at the last hover, and the
    // drag gesture under way, which may make one step each way.
    int selected = -1;
    Handle handle = NoHandle;
    QPoint gestureStart;
    bool gestureStarted = false;
    bool horizontalAllowed = true;
    bool verticalAllowed = true;
};

#endif // GROUPESCREEN_H
