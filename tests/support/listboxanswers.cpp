/*
 * Answers each new modal window the ModalAnswer hands over: every message box is recorded in
 * `seen`, and a plain one is answered with OK or its fallback. A list message box is also fitted,
 * measured, optionally saved as screenshots, clicked shut on OK, and recorded in `fitted`. The
 * click is a real mouse click on the button, so `closedByOk` shows whether that alone closed it.
 */
#include "support/listboxanswers.h"

#include "mainwindow/listmessagebox.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

ListBoxAnswers::ListBoxAnswers(const QRect &available, const QString &shotName)
    : available(available), shotName(shotName), modal([this](QWidget *w) { answer(w); })
{
}

void ListBoxAnswers::answer(QWidget *w)
{
    auto *box = qobject_cast<QMessageBox *>(w);
    if (!box)
        return;
    const SeenMessageBox shown = seenOf(*box);
    seen.append(shown);
    auto *list = dynamic_cast<ListMessageBox *>(box);
    if (!list) {
        answerBox(*box, QMessageBox::Ok);
        return;
    }

    FittedBox fit;
    fit.seen = shown;
    fit.format = box->textFormat();
    // With a null `available` the box keeps the size it chose for its own screen, and that
    // screen's available area is what gets recorded.
    fit.available = available.isNull() ? box->screen()->availableGeometry() : available;
    if (!available.isNull())
        list->fitInto(available);
    // Pending events are handled first, so the new size and layout are in place before the frame
    // and the scroll range are read.
    QCoreApplication::processEvents();
    fit.frame = box->frameGeometry();
    auto *area = box->findChild<QScrollArea *>();
    if (area && area->widget()) {
        if (auto *label = qobject_cast<QLabel *>(area->widget()))
            fit.shownText = label->text();
        // A vertical scroll range above zero means the text is taller than the visible part of the
        // scroll area.
        fit.scrolls = area->verticalScrollBar()->maximum() > 0;
    }
    QAbstractButton *ok = box->button(QMessageBox::Ok);
    if (ok) {
        fit.okVisible = ok->isVisible();
        fit.ok = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    }
    const QString dir = qEnvironmentVariable("VX_SCREENSHOTS");
    if (!dir.isEmpty() && !shotName.isEmpty()) {
        QDir().mkpath(dir);
        // The number is how many list boxes were fitted before this one, so the first is
        // <shotName>_0.
        const QString name = QStringLiteral("%1_%2").arg(shotName).arg(fitted.size());
        box->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
        // Where the box stands on the screen, too.
        box->screen()->grabWindow(0).save(QDir(dir).filePath(name + QStringLiteral("_screen.png")));
    }
    if (ok) {
        QTest::mouseClick(ok, Qt::LeftButton);
        fit.closedByOk = !box->isVisible();
    }
    fitted.append(fit);
    // A box that stayed open is closed all the same, so that the test goes on to fail.
    if (box->isVisible())
        box->done(QMessageBox::Ok);
}
