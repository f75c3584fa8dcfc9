#include "mainwindow/windowfit.h"

#include "mainwindow/screenfit.h"
#include "mainwindow/titlewidth.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

namespace
{

// The window has its size now, before the window system shows it. The title's width
// comes after the screen's room, which bounds it, and the place after both.
class WindowFit : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow() || qobject_cast<QMessageBox *>(window))
            return false;
        auto *dialog = qobject_cast<QDialog *>(window);
        if (!dialog && !qobject_cast<QMainWindow *>(window))
            return false;
        fitIntoScreen(*window);
        if (dialog)
            fitToTitle(*dialog);
        placeInsideScreen(*window);
        return false;
    }
};

} // namespace

void fitWindowsWhenShown()
{
    static QPointer<WindowFit> installed;
    if (installed || !qApp)
        return;
    installed = new WindowFit(qApp);
    qApp->installEventFilter(installed);
}
