#ifndef PAINTCOUNT_H
#define PAINTCOUNT_H

#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QWidget>

#include <functional>

// Counts the paint events of a widget and, when given `shown`, keeps what it gave at each
// one: what the widget was drawn with, also while the program blocks right after.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *widget, std::function<QString()> shown = {})
        : shown(std::move(shown))
    {
        widget->installEventFilter(this);
    }
    int count = 0;
    QStringList shownAtPaints;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        ++count;
        if (shown)
            shownAtPaints.append(shown());
        return false;
    }

private:
    const std::function<QString()> shown;
};

#endif // PAINTCOUNT_H
