/*
 * Runs a callback once, either after the window is first exposed or when the patience timer fires,
 * whichever comes first; the done flag turns the later trigger into nothing.
 */
#include "mainwindow/whenonscreen.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

WhenOnScreen::WhenOnScreen(QWidget *widget, int patienceMs, std::function<void()> then)
    : QObject(widget), then(std::move(then))
{
    widget->windowHandle()->installEventFilter(this);
    QTimer::singleShot(patienceMs, this, [this] { run(); });
}

bool WhenOnScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The widget draws itself on this event; what follows it runs after that.
    if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed())
        QTimer::singleShot(0, this, [this] { run(); });
    return false;
}

void WhenOnScreen::run()
{
    if (done)
        return;
    done = true;
    then();
    // deleteLater rather than delete, since run is called from one of this object's own queued
    // timer calls.
    deleteLater();
}
