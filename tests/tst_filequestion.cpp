/*
 * Tests the helpers that ask for a file name and the program's saves that use them.
 * withFilterSuffix gives a typed name the first suffix of its chosen filter, askWithSaveDialog and
 * askWithOpenDialog run a file dialog, and every save of the main window asks before it replaces a
 * file. In each test a ModalAnswer callback gets each modal widget in turn and answers it: it
 * picks a filter with Down presses, types a name and accepts or rejects with a queued call, so the
 * dialog's own loop runs first. The data-driven tests take their rows from the matching _data
 * slots.
 */
#include "mainwindow/filequestion.h"
#include "mainwindow/mainwindow.h"
#include "model/vorna3device.h"
#include "reports/dlgarhiverror.h"
#include "reports/dlgarhivworks.h"
#include "support/configbuilder.h"
#include "support/modalanswer.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// The order matters: the tests pick a filter by its index (0 text, 1 PDF, 2 HTML) through Down
// presses, and saveDialogAddsTheSuffix compares the returned filter with split(";;").at(picked).
const QString ReportFilters =
    QStringLiteral("Report text file (*.txt);;Report file (*.pdf);;Report file (*.html)");

// The saves of the program, each through its own dialog.
enum class Save { Configuration, ArchiveReports, TemplateReport, DiagnosticMessages };

// What the user chooses in the archive report dialog: the period (3 all of them), the
// object kind, the first object and how many.
struct ReportChoice {
    // These values are set as combo indices and spin box values in dlgArhivWorks; the all-1
    // default is the rows' `daily` choice.
    int period = 1;
    int kind = 1;
    int first = 1;
    int number = 1;
};

// The question before several files are replaced: all of them, the present ones marked.
QString severalFiles(const QStringList &lines)
{
    // Builds the header, a blank line, then one line per file with a closing newline: {"a", "b"}
    // gives "...?\n\na\nb\n".
    return QStringLiteral("These files will be written. Those marked already exist: do you "
                          "want to replace them?\n\n") +
           lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The whole content of every file in a folder, by name.
QMap<QString, QByteArray> filesIn(const QString &path)
{
    // Keyed by name, so two folders compare equal only when they hold the same names with the same
    // bytes.
    QMap<QString, QByteArray> files;
    const QDir dir(path);
    for (const QString &name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        // A file that cannot be read still shows under its name, with a marker, instead of
        // dropping out of the comparison.
        files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }
    return files;
}

} // namespace

// Needed so QTest::addColumn and QFETCH can carry these types.
Q_DECLARE_METATYPE(Save)
Q_DECLARE_METATYPE(ReportChoice)

class TestFileQuestion : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs each X_data slot first, then X once per row it added.
    void suffixOfTheChosenFilter_data();
    void suffixOfTheChosenFilter();
    void saveDialogAddsTheSuffix_data();
    void saveDialogAddsTheSuffix();
    void cancelledSaveDialog();
    void openAndSaveDialogsAreOfOneKind_data();
    void openAndSaveDialogsAreOfOneKind();
    void everySaveAsksAboutItsFiles_data();
    void everySaveAsksAboutItsFiles();
};

void TestFileQuestion::suffixOfTheChosenFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    const QString txt = QStringLiteral("Report text file (*.txt)");
    QTest::newRow("bare name") << "/r/desc"
                               << "Report file (*.pdf)"
                               << "/r/desc.pdf";
    QTest::newRow("a suffix is kept") << "/r/desc.backup" << txt << "/r/desc.backup";
    QTest::newRow("another filter's suffix is kept") << "/r/desc.vn3" << txt << "/r/desc.vn3";
    QTest::newRow("capitals are kept") << "/r/desc.TXT" << txt << "/r/desc.TXT";
    // The trailing dot is reused: "desc." becomes "desc.txt", not "desc..txt".
    QTest::newRow("closing dot: no second dot") << "/r/desc." << txt << "/r/desc.txt";
    QTest::newRow("dot in the folder only") << "/home/a.b/desc" << txt << "/home/a.b/desc.txt";
    QTest::newRow("relative bare name") << "desc" << txt << "desc.txt";
    QTest::newRow("spaces in the name") << "/r/my report" << txt << "/r/my report.txt";
    QTest::newRow("cancelled stays empty") << "" << txt << "";
    // A path ending in a slash has no file name part, so nothing is added.
    QTest::newRow("a folder is no file name") << "/r/" << txt << "/r/";
    // Where a filter has several patterns, only the first one gives the suffix.
    QTest::newRow("first of several patterns") << "/r/page"
                                               << "Web page (*.html *.htm)"
                                               << "/r/page.html";
    QTest::newRow("pattern without a name") << "/r/t"
                                            << "*.csv"
                                            << "/r/t.csv";
    QTest::newRow("suffix of two parts") << "/r/a"
                                         << "Archives (*.tar.gz)"
                                         << "/r/a.tar.gz";
    QTest::newRow("translated filter") << "/r/conf"
                                       << "Файлы конфигурации (*.vn3)"
                                       << "/r/conf.vn3";
    // Patterns with a wildcard in the suffix, and an empty filter, name no single suffix, so the
    // name stays as typed.
    QTest::newRow("any file names no suffix") << "/r/desc"
                                              << "All files (*)"
                                              << "/r/desc";
    QTest::newRow("star dot star names no suffix") << "/r/desc"
                                                   << "All files (*.*)"
                                                   << "/r/desc";
    QTest::newRow("wildcard in the suffix") << "/r/desc"
                                            << "Logs (*.log*)"
                                            << "/r/desc";
    QTest::newRow("no filter") << "/r/desc"
                               << ""
                               << "/r/desc";
}

void TestFileQuestion::suffixOfTheChosenFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    // ChosenFile is built from the typed name and the filter.
    QCOMPARE(withFilterSuffix(ChosenFile{typed, filter}), written);
}

// The toolkit's own save dialog, as the user meets it: the filter picked first, then the
// name typed. The dialog adds the suffix itself, so its question about replacing a file
// names the file that is written.
void TestFileQuestion::saveDialogAddsTheSuffix_data()
{
    QTest::addColumn<int>("picked");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("written");
    QTest::newRow("first filter as offered") << 0 << "desc" << false << "desc.txt";
    QTest::newRow("second filter picked") << 1 << "desc" << false << "desc.pdf";
    QTest::newRow("typed suffix kept") << 1 << "desc.html" << false << "desc.html";
    QTest::newRow("replacing asks about the suffixed file") << 2 << "desc" << true << "desc.html";
}

void TestFileQuestion::saveDialogAddsTheSuffix()
{
    QFETCH(int, picked);
    QFETCH(QString, typed);
    QFETCH(bool, exists);
    QFETCH(QString, written);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An empty file at the name that will be written makes the dialog ask whether to replace it;
    // QFile closes it when it goes out of scope.
    if (exists) {
        QFile old(dir.filePath(written));
        QVERIFY(old.open(QIODevice::WriteOnly));
    }

    QString asked;
    // The replace question is recorded and answered Yes; any other modal widget must be the file
    // dialog.
    ModalAnswer answer([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
            return;
        }
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        // These object names belong to the toolkit's widget-based dialog, so both are found only
        // when it is not the desktop's own.
        auto *filters = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(filters && name);
        // Each Down press moves one filter: picked 2 lands on HTML.
        for (int i = 0; i < picked; ++i)
            QTest::keyClick(filters, Qt::Key_Down);
        name->setText(typed);
        // Accepted from the dialog's own loop, where its question can be answered in turn.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    const ChosenFile chosen =
        askWithSaveDialog(nullptr, QStringLiteral("Save reports"), dir.path(), ReportFilters);

    // The dialog itself has added the suffix, so the returned name is already the written one.
    QCOMPARE(chosen.name, dir.filePath(written));
    QCOMPARE(chosen.filter, ReportFilters.split(QStringLiteral(";;")).at(picked));
    // A name the dialog has already suffixed must pass through withFilterSuffix unchanged.
    QCOMPARE(withFilterSuffix(chosen), chosen.name);
    // The question comes only when the file existed, and then it must name the suffixed file.
    QCOMPARE(asked.isEmpty(), !exists);
    if (exists)
        QVERIFY2(asked.contains(written), qPrintable(asked));
}

void TestFileQuestion::cancelledSaveDialog()
{
    QTemporaryDir dir;
    ModalAnswer answer([](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    const ChosenFile chosen =
        askWithSaveDialog(nullptr, QStringLiteral("Save reports"), dir.path(), ReportFilters);
    // Only the rejected dialog was shown; no question followed it.
    QCOMPARE(answer.answered(), 1);
    QVERIFY(chosen.name.isEmpty());
    QVERIFY(withFilterSuffix(chosen).isEmpty());
}

void TestFileQuestion::openAndSaveDialogsAreOfOneKind_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

// Both dialogs are the desktop's own where the platform has one: here it has none, and both
// are the toolkit's.
void TestFileQuestion::openAndSaveDialogsAreOfOneKind()
{
    QFETCH(bool, save);
    QTemporaryDir dir;
    QStringList kinds;
    ModalAnswer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return;
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // A visible name edit marks the toolkit's dialog; any other kind is recorded as such.
        kinds << (name && name->isVisible() ? QStringLiteral("the toolkit's dialog")
                                            : QStringLiteral("another dialog"));
        // Without DontUseNativeDialog the dialog would use the desktop's own where the platform
        // offers one.
        if (!dialog->testOption(QFileDialog::DontUseNativeDialog))
            kinds << QStringLiteral("the desktop's own where there is one");
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    const QString caption = QStringLiteral("Files");
    if (save)
        askWithSaveDialog(nullptr, caption, dir.path(), ReportFilters);
    else
        askWithOpenDialog(nullptr, caption, dir.path(), ReportFilters);
    // Exactly one dialog came up, and it held both marks in this order.
    QCOMPARE(kinds, (QStringList{"the toolkit's dialog", "the desktop's own where there is one"}));
}

void TestFileQuestion::everySaveAsksAboutItsFiles_data()
{
    QTest::addColumn<Save>("save");
    // Filter index, typed name, present files, expected caption and question text follow.
    QTest::addColumn<ReportChoice>("choice"); // archive reports only
    QTest::addColumn<int>("picked");          // the filter picked, from 0
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("present"); // files in the folder before the save
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text"); // the question
    // The question for a single file; severalFiles builds the one for more.
    const QString one = QStringLiteral("%1 already exists.");
    const ReportChoice daily;
    const QString reports = QStringLiteral("Save reports");

    QTest::newRow("configuration")
        << Save::Configuration << daily << 0 << "a.vn3" << QStringList{"a.vn3"}
        << "Save configuration" << one.arg("a.vn3");
    // The bare name "a" under filter 1 is written as a.txt, and the question names that file.
    QTest::newRow("configuration, bare name with the filter's suffix")
        << Save::Configuration << daily << 1 << "a" << QStringList{"a.txt"} << "Save configuration"
        << one.arg("a.txt");
    // The reports are written to the typed name's base with each report's part, and the
    // question is about those files, not the typed one.
    QTest::newRow("archive report, typed name stands for its report")
        << Save::ArchiveReports << daily << 0 << "rep1.txt" << QStringList{"rep1_DT1.txt"}
        << reports << one.arg("rep1_DT1.txt");
    QTest::newRow("archive report, the report's own name picked")
        << Save::ArchiveReports << daily << 0 << "rep1_DT1.txt" << QStringList{"rep1_DT1.txt"}
        << reports << one.arg("rep1_DT1.txt");
    QTest::newRow("archive report, bare name under the PDF filter")
        << Save::ArchiveReports << daily << 1 << "rep1" << QStringList{"rep1_DT1.pdf"} << reports
        << one.arg("rep1_DT1.pdf");
    QTest::newRow("archive report, HTML")
        << Save::ArchiveReports << daily << 2 << "rep1.html" << QStringList{"rep1_DT1.html"}
        << reports << one.arg("rep1_DT1.html");
    // The row expects REPORT_HC1.txt, although "REPORT.PDF" was typed under the PDF filter.
    QTest::newRow("archive report, capitals give a text report")
        << Save::ArchiveReports << ReportChoice{0, 0, 1, 1} << 1 << "REPORT.PDF"
        << QStringList{"REPORT_HC1.txt"} << reports << one.arg("REPORT_HC1.txt");
    QTest::newRow("archive report, a suffix of two parts gives a text report")
        << Save::ArchiveReports << ReportChoice{2, 2, 3, 1} << 0 << "report.2020.pdf"
        << QStringList{"report_MU3.txt"} << reports << one.arg("report_MU3.txt");
    // First object 2, three objects: files DT2, DT3 and DT4; only DT3 exists, so only it is
    // marked.
    QTest::newRow("archive report, several objects, one there")
        << Save::ArchiveReports << ReportChoice{1, 1, 2, 3} << 0 << "rep1.txt"
        << QStringList{"rep1_DT3.txt"} << reports
        << severalFiles({"rep1_DT2.txt", "rep1_DT3.txt (already exists)", "rep1_DT4.txt"});
    // Period 3 writes one file per archive (HC1, DC1, MC1); rep1.txt is not among them and goes
    // unlisted.
    QTest::newRow("archive report, all archives, the typed file beside them")
        << Save::ArchiveReports << ReportChoice{3, 0, 1, 1} << 0 << "rep1_MC1.txt"
        << QStringList{"rep1_HC1.txt", "rep1_MC1.txt", "rep1.txt"} << reports
        << severalFiles(
               {"rep1_HC1.txt (already exists)", "rep1_DC1.txt", "rep1_MC1.txt (already exists)"});
    QTest::newRow("template report")
        << Save::TemplateReport << daily << 0 << "t.txt" << QStringList{"t.txt"} << "Output to file"
        << one.arg("t.txt");
    QTest::newRow("template report, CSV")
        << Save::TemplateReport << daily << 1 << "t" << QStringList{"t.csv"} << "Output to file"
        << one.arg("t.csv");
    QTest::newRow("diagnostic messages")
        << Save::DiagnosticMessages << daily << 0 << "d.txt" << QStringList{"d.txt"}
        << "Save error report" << one.arg("d.txt");
    QTest::newRow("diagnostic messages, HTML")
        << Save::DiagnosticMessages << daily << 1 << "d" << QStringList{"d.html"}
        << "Save error report" << one.arg("d.html");
}

// Every save of the program asks before it replaces a file it writes, naming the files
// it writes, and No opens the dialog again at the folder, name and filter it was accepted
// with: nothing is written, and every file in the folder stays as it was.
void TestFileQuestion::everySaveAsksAboutItsFiles()
{
    QFETCH(Save, save);
    QFETCH(ReportChoice, choice);
    QFETCH(int, picked);
    QFETCH(QString, typed);
    QFETCH(QStringList, present);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Each file holds its own name, so it is non-empty and any overwrite changes the snapshot.
    for (const QString &name : present) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(name.toUtf8()) > 0);
    }
    const QMap<QString, QByteArray> before = filesIn(dir.path());

    MainWindow window;
    Vorna3Device *device = window.findChild<Vorna3Device *>();
    ConfigBuilder::typicalConfig(*device);
    // Both point into the temporary folder, so the save dialogs start there.
    window.appDir = dir.path();
    window.fileName = dir.filePath(QStringLiteral("start.vn3"));
    QVector<SeenMessageBox> boxes;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QStringList offered; // the file and the filter the save dialog holds each time it comes up
    QStringList dialogCaptions;
    int templateDialogs = 0;
    // Branches in turn: the replace question gets No, the archive dialog gets the row's choice and
    // OK, the template dialog, then the file dialog on its first and later showings.
    ModalAnswer user([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxes << seenOf(*box);
            // Read before answering, while the box still holds its default button.
            defaultButton = box->standardButton(box->defaultButton());
            answerBox(*box, QMessageBox::No);
            return;
        }
        if (auto *works = qobject_cast<dlgArhivWorks *>(modal)) {
            works->findChild<QComboBox *>(QStringLiteral("cbxTypearhiv"))
                ->setCurrentIndex(choice.period);
            works->findChild<QComboBox *>(QStringLiteral("cbxTypechannel"))
                ->setCurrentIndex(choice.kind);
            works->findChild<QSpinBox *>(QStringLiteral("spbStartChannel"))->setValue(choice.first);
            works->findChild<QSpinBox *>(QStringLiteral("spbNumberChannel"))
                ->setValue(choice.number);
            works->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Ok)
                ->click();
            return;
        }
        auto *fileDialog = qobject_cast<QFileDialog *>(modal);
        if (!fileDialog) {
            // The template report's dialog: its file button the first time, then Cancel.
            auto *button = modal->findChild<QPushButton *>(QStringLiteral("pbFileOpen"));
            // Only the first showing of the template dialog opens its file button; any later
            // showing is rejected so the action can end.
            if (button && templateDialogs++ == 0)
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            return;
        }
        auto *filters = fileDialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *name = fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(filters && name);
        dialogCaptions << fileDialog->windowTitle();
        // A non-empty list means the dialog has come back after No: what it now holds is recorded,
        // and it is rejected.
        if (!offered.isEmpty()) {
            offered << QDir(fileDialog->directory()).filePath(name->text())
                    << fileDialog->selectedNameFilter();
            QMetaObject::invokeMethod(fileDialog, "reject", Qt::QueuedConnection);
            return;
        }
        for (int i = 0; i < picked; ++i)
            QTest::keyClick(filters, Qt::Key_Down);
        // The full path is typed, so the folder the dialog starts in does not matter.
        name->setText(dir.filePath(typed));
        // Accepted, the name gets the filter's suffix.
        offered << withFilterSuffix({dir.filePath(typed), filters->currentText()})
                << filters->currentText();
        QMetaObject::invokeMethod(fileDialog, "accept", Qt::QueuedConnection);
    });

    // The diagnostic messages are saved from their own dialog on the window's device; the other
    // saves start from the window's actions.
    if (save == Save::DiagnosticMessages) {
        dlgArhivError dialog(device, &window);
        dialog.findChild<QPushButton *>(QStringLiteral("pbSaveAs"))->click();
    } else {
        const char *action = save == Save::Configuration    ? "actionTbtSaveFile"
                             : save == Save::ArchiveReports ? "actionArhivWorks"
                                                            : "actionArhivPrt";
        auto *trigger = window.findChild<QAction *>(QLatin1String(action));
        QVERIFY(trigger);
        // Enabled first, since trigger() on a disabled QAction does nothing.
        trigger->setEnabled(true);
        trigger->trigger();
    }

    // The same dialog twice: once accepted, once reopened after No.
    QCOMPARE(dialogCaptions, (QStringList{caption, caption}));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, caption);
    QCOMPARE(boxes[0].text, text);
    // The question offers only Yes and No, with No as its default.
    QCOMPARE(boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(defaultButton, QMessageBox::No);
    QVERIFY(boxes[0].hasParent);
    // No: the dialog comes back holding the file and the filter it was accepted with.
    QCOMPARE(offered.size(), 4);
    QCOMPARE(offered.mid(2), offered.mid(0, 2));
    // Answering No must leave every file in the folder byte for byte as it was.
    QCOMPARE(filesIn(dir.path()), before);
}

QTEST_MAIN(TestFileQuestion)
#include "tst_filequestion.moc"
