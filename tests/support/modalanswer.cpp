#include "support/modalanswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

ModalAnswer::ModalAnswer(Handler handler) : handler(std::move(handler))
{
    connect(&timer, &QTimer::timeout, this, &ModalAnswer::poll);
    timer.start(10);
}

void ModalAnswer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == last)
        return;
    // Answered once it is the active window: a window that gets the keyboard after the
    // handler has run behaves otherwise than one that had it from the start (the file
    // dialog's name field, with the focus, keeps its text against selectFile, as it keeps
    // what the user types). A window that comes to the top again when the one above it
    // closes is not made active by every window system: the user clicks it.
    if (!modal->isActiveWindow()) {
        modal->activateWindow();
        return;
    }
    last = modal;
    ++count;
    handler(modal);
}

SeenMessageBox seenOf(const QMessageBox &box)
{
    return {box.windowTitle(),
            box.text(),
            box.icon(),
            box.standardButtons(),
            box.parentWidget() != nullptr,
            box.informativeText()};
}

void answerBox(QMessageBox &box, QMessageBox::StandardButton button)
{
    QAbstractButton *choice = box.button(button);
    if (!choice)
        choice = box.defaultButton();
    if (!choice && !box.buttons().isEmpty())
        choice = box.buttons().first();
    if (choice)
        choice->click();
}

MessageBoxAnswers::MessageBoxAnswers(QMessageBox::StandardButton button)
    : button(button), answer([this](QWidget *modal) {
          auto *box = qobject_cast<QMessageBox *>(modal);
          if (!box)
              return;
          seen.append(seenOf(*box));
          answerBox(*box, this->button);
      })
{
}
