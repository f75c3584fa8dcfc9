#ifndef WHENONSCREEN_H
#define WHENONSCREEN_H

#include <QObject>

#include <functional>

class QWidget;

// Runs `then` once from the event loop, as soon as the window system has put the window of
// `widget` on the screen and it was drawn there, or after a patience of `patienceMs`, for
// a window system that never says so. It is owned by the widget and goes once it ran.
class WhenOnScreen : public QObject
{
public:
    WhenOnScreen(QWidget *widget, int patienceMs, std::function<void()> then);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run();

    std::function<void()> then;
    bool done = false;
};

#endif // WHENONSCREEN_H
