#include "model/vorna3device.h"
#include "reports/dlgarhiverror.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>

namespace
{

template <class T> T *child(QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

} // namespace

class TestArhivError : public QObject
{
    Q_OBJECT

private slots:
    void opensOnActiveErrors();
    void typeChoiceEnablesPeriod_data();
    void typeChoiceEnablesPeriod();
    void closeRejects();
    void russianTexts_data();
    void russianTexts();
};

void TestArhivError::opensOnActiveErrors()
{
    Vorna3Device device;
    const QDateTime before = QDateTime::currentDateTime();
    dlgArhivError dialog(&device);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Work with instrument diagnostic messages"));
    auto *type = child<QComboBox>(dialog, "cbxTypeArhiv");
    QCOMPARE(type->count(), 5);
    QCOMPARE(type->currentIndex(), 4);
    QCOMPARE(type->currentText(), QStringLiteral("archive of active errors"));
    for (const char *name : {"lblStart", "dteStart", "lblStop", "dteStop"})
        QVERIFY2(!child<QWidget>(dialog, name)->isEnabled(), name);
    const QDateTime stop = child<QDateTimeEdit>(dialog, "dteStop")->dateTime();
    const QDateTime start = child<QDateTimeEdit>(dialog, "dteStart")->dateTime();
    // The edits show whole seconds at best; the period is the hour before the opening.
    QVERIFY(qAbs(before.secsTo(stop)) <= 60);
    QCOMPARE(start.secsTo(stop), qint64(3600));
    QVERIFY(child<QPushButton>(dialog, "pbSaveAs")->isHidden());
    QVERIFY(!child<QPushButton>(dialog, "pbRead")->isHidden());
    QVERIFY(child<QTextEdit>(dialog, "teErrors")->isReadOnly());
    QCOMPARE(child<QTextEdit>(dialog, "teErrors")->horizontalScrollBarPolicy(),
             Qt::ScrollBarAlwaysOff);
}

void TestArhivError::typeChoiceEnablesPeriod_data()
{
    QTest::addColumn<int>("index"); // an event archive: it has a period
    QTest::newRow("power on and off") << 0;
    QTest::newRow("parameter changes") << 1;
    QTest::newRow("configuration changes") << 2;
    QTest::newRow("errors") << 3;
}

void TestArhivError::typeChoiceEnablesPeriod()
{
    QFETCH(int, index);
    Vorna3Device device;
    dlgArhivError dialog(&device);
    auto *type = child<QComboBox>(dialog, "cbxTypeArhiv");
    type->setCurrentIndex(index);
    for (const char *name : {"lblStart", "dteStart", "lblStop", "dteStop"})
        QVERIFY2(child<QWidget>(dialog, name)->isEnabled(), name);
    // Back to the active errors: no period.
    type->setCurrentIndex(4);
    for (const char *name : {"lblStart", "dteStart", "lblStop", "dteStop"})
        QVERIFY2(!child<QWidget>(dialog, name)->isEnabled(), name);
}

void TestArhivError::closeRejects()
{
    Vorna3Device device;
    dlgArhivError dialog(&device);
    dialog.show();
    auto *buttons = child<QDialogButtonBox>(dialog, "buttonBox");
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void TestArhivError::russianTexts_data()
{
    QTest::addColumn<QString>("text");
    for (const char *text :
         {"Work with instrument diagnostic messages", "Archive type:", "power on / off archive",
          "archive of parameter changes", "configuration change archive", "archive of errors",
          "archive of active errors", "Start by", "Stop by", "Read", "Save as"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

void TestArhivError::russianTexts()
{
    QFETCH(QString, text);
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(":/vx_ru.qm")));
    QVERIFY(!catalogue.translate("dlgArhivError", text.toUtf8().constData()).isEmpty());
}

QTEST_MAIN(TestArhivError)
#include "tst_arhiverror.moc"
