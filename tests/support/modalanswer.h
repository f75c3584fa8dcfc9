#ifndef MODALANSWER_H
#define MODALANSWER_H

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>

#include <functional>

// Plays the user for the modal windows an action opens while the test waits in it: each
// window that becomes the active modal widget is handed to the handler, which answers it,
// once it is the active window and has the keyboard, as the user meets it.
class ModalAnswer : public QObject
{
public:
    using Handler = std::function<void(QWidget *)>;
    explicit ModalAnswer(Handler handler);

    int answered() const { return count; }

private:
    void poll();

    Handler handler;
    QTimer timer;
    QPointer<QWidget> last;
    int count = 0;
};

// What a message box showed.
struct SeenMessageBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool hasParent = false;
    QString informativeText;
};

// What `box` shows.
SeenMessageBox seenOf(const QMessageBox &box);
// Clicks `button` when the box has it, else its default button, else its first.
void answerBox(QMessageBox &box, QMessageBox::StandardButton button);

// Answers every message box with `button` when it has one, else with its default button,
// and keeps what each showed.
class MessageBoxAnswers
{
public:
    explicit MessageBoxAnswers(QMessageBox::StandardButton button = QMessageBox::Ok);

    QVector<SeenMessageBox> seen;

private:
    QMessageBox::StandardButton button;
    ModalAnswer answer;
};

#endif // MODALANSWER_H
