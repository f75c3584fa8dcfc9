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
