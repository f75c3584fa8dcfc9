#include "mainwindow/messagebox.h"

#include "mainwindow/screenfit.h"
#include "mainwindow/titlewidth.h"

#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace
{

// The toolkit's box sizes itself for the screen under the pointer, where it opens.
QRect availableUnderPointer(const QWidget &box)
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    return (screen ? screen : box.screen())->availableGeometry();
}

// The button box spans the whole width of the box, so its minimum width makes the box's:
// the toolkit keeps to it each time it sizes the box, also when the box is laid out anew.
void fitTitle(QMessageBox &box)
{
    auto *buttons = box.findChild<QDialogButtonBox *>(QStringLiteral("qt_msgbox_buttonbox"));
    const QLayout *layout = box.layout();
    if (!buttons || !layout)
        return;
    const QMargins around = layout->contentsMargins() + box.contentsMargins();
    const int width = std::min(titleBarWidth(box), maxMessageBoxWidth(availableUnderPointer(box)));
    buttons->setMinimumWidth(std::max(0, width - around.left() - around.right()));
}

} // namespace

// A window just closed leaves the window system asking the windows it covered to draw
// that area again. They are drawn at once: what the caller does next may block the
// program, an exchange or a pause, and until then the closed window would seem to stand
// where it stood. The window system's own requests are handled too, but not the user's
// input, which waits for the program, so that nothing clicked now runs in the middle of
// the caller's work.
void drawWindowsAgain()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int execMessageBox(QMessageBox &box)
{
    fitTitle(box);
    const int answer = box.exec();
    drawWindowsAgain();
    return answer;
}

int maxMessageBoxWidth(const QRect &available)
{
    const int toolkitLimit =
        available.width() > 1024 ? std::min(available.width() - 480, 1000) : available.width();
    return std::min(toolkitLimit, available.width() - 2 * WindowFrameBorder);
}
