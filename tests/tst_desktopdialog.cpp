// The file dialogs on a desktop whose platform theme has file dialogs of its own (the gtk3
// theme), on a real X server: the open and the save dialogs are both the desktop's own, and
// the program asks whether to replace a file once the save dialog has returned, No opening
// it again where the user left it.
#include "mainwindow/filequestion.h"
#include "support/modalanswer.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>
#include <type_traits>

namespace
{

// The desktop's own file dialog, met as the user meets it: among the theme's windows on the
// screen, through its name field and its buttons. The theme has loaded its toolkit into the
// program; its functions are looked up there, so that the test needs none of its headers.
class GtkFileChooser
{
public:
    GtkFileChooser()
    {
        void *gtk = dlopen("libgtk-3.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (!gtk)
            return;
        const auto find = [gtk](auto &function, const char *name) {
            function =
                reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(gtk, name));
            return function != nullptr;
        };
        loaded = find(listToplevels, "gtk_window_list_toplevels") &&
                 find(freeList, "g_list_free") && find(freeText, "g_free") &&
                 find(visible, "gtk_widget_get_visible") && find(mapped, "gtk_widget_get_mapped") &&
                 find(chooserType, "gtk_file_chooser_get_type") &&
                 find(instanceOf, "g_type_check_instance_is_a") &&
                 find(currentFolder, "gtk_file_chooser_get_current_folder") &&
                 find(currentName, "gtk_file_chooser_get_current_name") &&
                 find(setCurrentName, "gtk_file_chooser_set_current_name") &&
                 find(buttonFor, "gtk_dialog_get_widget_for_response") &&
                 find(click, "gtk_button_clicked");
    }

    bool isLoaded() const { return loaded; }

    // The file dialog the theme shows now; none when it shows none.
    void *shown() const
    {
        if (!loaded)
            return nullptr;
        void *found = nullptr;
        List *windows = listToplevels();
        for (List *it = windows; it; it = it->next)
            if (visible(it->data) && instanceOf(it->data, chooserType()))
                found = it->data;
        freeList(windows);
        return found;
    }

    // On the screen and showing its folder, as the user meets it: GTK's buttons answer only
    // a dialog that is on the screen.
    bool ready(void *chooser) const { return mapped(chooser) && !folder(chooser).isEmpty(); }
    QString folder(void *chooser) const { return taken(currentFolder(chooser)); }
    QString name(void *chooser) const { return taken(currentName(chooser)); }
    void type(void *chooser, const QString &name) const
    {
        setCurrentName(chooser, name.toUtf8().constData());
    }
    // Save (or Open) when `accept`, else Cancel.
    void press(void *chooser, bool accept) const
    {
        click(buttonFor(chooser, accept ? ResponseOk : ResponseCancel));
    }

private:
    struct List {
        void *data;
        List *next;
        List *prev;
    };
    static constexpr int ResponseOk = -5;
    static constexpr int ResponseCancel = -6;

    QString taken(char *text) const
    {
        const QString value = QString::fromUtf8(text);
        freeText(text);
        return value;
    }

    bool loaded = false;
    List *(*listToplevels)() = nullptr;
    void (*freeList)(List *) = nullptr;
    void (*freeText)(void *) = nullptr;
    int (*visible)(void *) = nullptr;
    int (*mapped)(void *) = nullptr;
    unsigned long (*chooserType)() = nullptr;
    int (*instanceOf)(void *, unsigned long) = nullptr;
    char *(*currentFolder)(void *) = nullptr;
    char *(*currentName)(void *) = nullptr;
    void (*setCurrentName)(void *, const char *) = nullptr;
    void *(*buttonFor)(void *, int) = nullptr;
    void (*click)(void *) = nullptr;
};

// The toolkit hands a file dialog to the platform theme when the theme has one; the
// program's own then stays off the screen.
bool desktopDialogShown(const QFileDialog &dialog)
{
    return dialog.testAttribute(Qt::WA_DontShowOnScreen);
}

// The toolkit's file dialog on the screen, the active modal window; none when the
// desktop's own is up in its place.
QFileDialog *toolkitDialog()
{
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    return dialog && !desktopDialogShown(*dialog) ? dialog : nullptr;
}

} // namespace

class TestDesktopDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openAndSaveAreOfOneKind_data();
    void openAndSaveAreOfOneKind();
    void noOpensTheSaveDialogAgain_data();
    void noOpensTheSaveDialogAgain();

private:
    GtkFileChooser gtk;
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
    QVERIFY2(gtk.isLoaded(), "The theme's file dialog is shown, but not by GTK 3");
}

void TestDesktopDialog::openAndSaveAreOfOneKind_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

// The user meets the desktop's own dialog, with its places and recent files, when opening
// a file and when saving one.
void TestDesktopDialog::openAndSaveAreOfOneKind()
{
    QFETCH(bool, save);
    QTemporaryDir dir;
    QStringList seen;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (void *chooser = gtk.shown(); chooser && gtk.ready(chooser)) {
            seen << QStringLiteral("the desktop's own dialog");
            gtk.press(chooser, false);
        } else if (QFileDialog *dialog = toolkitDialog()) {
            seen << QStringLiteral("the toolkit's dialog");
            dialog->reject();
        }
    });
    user.start(10);
    const QString caption = QStringLiteral("Files");
    const QString filter = QStringLiteral("Text (*.txt)");
    const ChosenFile chosen = save ? askWithSaveDialog(nullptr, caption, dir.path(), filter)
                                   : askWithOpenDialog(nullptr, caption, dir.path(), filter);
    QCOMPARE(seen, QStringList{"the desktop's own dialog"});
    QVERIFY(chosen.name.isEmpty());
}

void TestDesktopDialog::noOpensTheSaveDialogAgain_data()
{
    QTest::addColumn<QString>("second"); // saved under this name the second time; none: Cancel
    QTest::newRow("No, then Cancel") << "";
    QTest::newRow("No, then another name") << "b.txt";
}

// No to the question before a file is replaced opens the desktop's save dialog again at the
// folder and the name the user had chosen, where Cancel cancels the save; nothing is
// written over.
void TestDesktopDialog::noOpensTheSaveDialogAgain()
{
    QFETCH(QString, second);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("kept\n") == 5);
    old.close();

    QStringList seen; // each window as it came up
    void *answered = nullptr;
    bool saving = false; // Save was pressed in the dialog answered
    int waited = 0;
    QPointer<QWidget> last;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            if (box == last)
                return;
            last = box;
            answered = nullptr;
            seen << box->text();
            answerBox(*box, QMessageBox::No);
            return;
        }
        if (QFileDialog *dialog = toolkitDialog()) {
            seen << QStringLiteral("the toolkit's dialog");
            dialog->reject();
            return;
        }
        // Each dialog is answered once, when it is ready; another may take the place of one
        // gone. GTK lets a press of Save go by now and then while it completes a typed name
        // of a file that is there, and the user presses again.
        void *chooser = gtk.shown();
        if (chooser && chooser == answered) {
            if (saving && ++waited % 50 == 0)
                gtk.press(chooser, true);
            return;
        }
        answered = nullptr;
        if (!chooser || !gtk.ready(chooser))
            return;
        answered = chooser;
        const QString folder =
            gtk.folder(chooser) == dir.path() ? QStringLiteral("the folder") : gtk.folder(chooser);
        // The first dialog's name is the desktop's to choose: GTK may put the first file of
        // the folder there as its list takes the focus. The one that comes again is the point.
        const QString name = seen.isEmpty() ? QString() : gtk.name(chooser);
        seen << QStringLiteral("the desktop's own dialog in ") + folder +
                    (name.isEmpty() ? QString() : QStringLiteral(" holding ") + name);
        const QString typed = seen.size() == 1 ? QStringLiteral("a.txt") : second;
        saving = !typed.isEmpty();
        if (saving)
            gtk.type(chooser, typed);
        gtk.press(chooser, saving);
    });
    user.start(10);
    const ChosenFile chosen = askWithSaveDialog(nullptr, QStringLiteral("Save reports"), dir.path(),
                                                QStringLiteral("Text (*.txt)"));

    QCOMPARE(seen, (QStringList{"the desktop's own dialog in the folder", "a.txt already exists.",
                                "the desktop's own dialog in the folder holding a.txt"}));
    QCOMPARE(chosen.name, second.isEmpty() ? QString() : dir.filePath(second));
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
