// The save dialog on a desktop whose platform theme has file dialogs of its own (the
// gtk3 theme), on a real X server: the theme's dialog closes on its answer before the
// program can ask whether to replace a file, so No would cancel the save.
#include "mainwindow/filequestion.h"
#include "support/modalanswer.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace
{

// The visible file dialog, whether the program shows it or the desktop does: the
// desktop's own stands for an invisible one of the program, never the active modal
// window, which the test would wait on for ever.
QFileDialog *shownFileDialog()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QFileDialog *>(window); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// The toolkit hands a file dialog to the platform theme when the theme has one; the
// program's own then stays off the screen.
bool desktopDialogShown(const QFileDialog &dialog)
{
    return dialog.testAttribute(Qt::WA_DontShowOnScreen);
}

} // namespace

class TestDesktopDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noReturnsToTheSaveDialog();
};

// Without the theme's plug-in the toolkit shows its own dialogs, and there is nothing to
// show here.
void TestDesktopDialog::initTestCase()
{
    QFileDialog plain;
    plain.setAcceptMode(QFileDialog::AcceptSave);
    plain.show();
    const bool desktop = desktopDialogShown(plain);
    plain.hide();
    if (!desktop)
        QSKIP("The gtk3 platform theme gives no file dialog of its own here: its plug-in "
              "(Debian package qt5-gtk-platformtheme) is not installed.");
}

// No to the question before a file is replaced goes back to the save dialog, as it does
// on every other desktop; nothing is written.
void TestDesktopDialog::noReturnsToTheSaveDialog()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("kept\n") == 5);
    old.close();

    QStringList seen; // each window as it came up
    QPointer<QWidget> last;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        QFileDialog *desktop = modal ? nullptr : shownFileDialog();
        if (desktop) {
            seen << QStringLiteral("the desktop's own dialog");
            desktop->reject();
            return;
        }
        if (!modal || modal == last)
            return;
        last = modal;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen << box->text();
            answerBox(*box, QMessageBox::No);
            return;
        }
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        auto *name = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!dialog || !name) {
            seen << QStringLiteral("another window");
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            return;
        }
        // The name it holds when it comes back.
        seen << QStringLiteral("save dialog") +
                    (seen.isEmpty() ? QString() : QStringLiteral(" holding ") + name->text());
        if (seen.size() == 1) {
            name->setText(QStringLiteral("a.txt"));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        }
    });
    user.start(10);
    const ChosenFile chosen = askWithSaveDialog(nullptr, QStringLiteral("Save reports"), dir.path(),
                                                QStringLiteral("Text (*.txt)"));

    QCOMPARE(seen,
             (QStringList{"save dialog", "a.txt already exists.", "save dialog holding a.txt"}));
    QVERIFY(chosen.name.isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("kept\n"));
}

// The theme is chosen once, when the application starts.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORMTHEME", "gtk3");
    QApplication app(argc, argv);
    TestDesktopDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopdialog.moc"
