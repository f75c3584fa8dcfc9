#include "mainwindow/filequestion.h"
#include "support/modalanswer.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace
{

const QString ReportFilters =
    QStringLiteral("Report text file (*.txt);;Report file (*.pdf);;Report file (*.html)");

} // namespace

class TestFileQuestion : public QObject
{
    Q_OBJECT

private slots:
    void suffixOfTheChosenFilter_data();
    void suffixOfTheChosenFilter();
    void saveDialogAddsTheSuffix_data();
    void saveDialogAddsTheSuffix();
    void cancelledSaveDialog();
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
    QTest::newRow("closing dot: no second dot") << "/r/desc." << txt << "/r/desc.txt";
    QTest::newRow("dot in the folder only") << "/home/a.b/desc" << txt << "/home/a.b/desc.txt";
    QTest::newRow("relative bare name") << "desc" << txt << "desc.txt";
    QTest::newRow("spaces in the name") << "/r/my report" << txt << "/r/my report.txt";
    QTest::newRow("cancelled stays empty") << "" << txt << "";
    QTest::newRow("a folder is no file name") << "/r/" << txt << "/r/";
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
    if (exists) {
        QFile old(dir.filePath(written));
        QVERIFY(old.open(QIODevice::WriteOnly));
    }

    QString asked;
    ModalAnswer answer([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
            return;
        }
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        auto *filters = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(filters && name);
        for (int i = 0; i < picked; ++i)
            QTest::keyClick(filters, Qt::Key_Down);
        name->setText(typed);
        // Accepted from the dialog's own loop, where its question can be answered in turn.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    const ChosenFile chosen =
        askWithSaveDialog(nullptr, QStringLiteral("Save reports"), dir.path(), ReportFilters);

    QCOMPARE(chosen.name, dir.filePath(written));
    QCOMPARE(chosen.filter, ReportFilters.split(QStringLiteral(";;")).at(picked));
    QCOMPARE(withFilterSuffix(chosen), chosen.name);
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
    QCOMPARE(answer.answered(), 1);
    QVERIFY(chosen.name.isEmpty());
    QVERIFY(withFilterSuffix(chosen).isEmpty());
}

QTEST_MAIN(TestFileQuestion)
#include "tst_filequestion.moc"
