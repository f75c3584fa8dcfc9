// Boxes that list many lines: the configuration check's findings, and the box itself on
// screens of several sizes. The verification's list of keys is tested on its road in
// tst_deviceroads.
#include "mainwindow/listmessagebox.h"
#include "mainwindow/mainwindow.h"
#include "model/vorna3device.h"
#include "support/fullconfig.h"
#include "support/listboxanswers.h"
#include "support/textfit.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace
{

Vorna3Device *deviceOf(MainWindow &window)
{
    return window.findChild<Vorna3Device *>(QStringLiteral("wgtVorna3Device"));
}

// A full configuration whose every primary channel has an input type and a sensor type
// out of range and whose every pipeline refers past the table: two findings a channel,
// more for the pipelines.
void spoil(Vorna3Device &d)
{
    FullConfig::fill(d, 3);
    for (int i = 0; i < d.CntPrimCh; ++i) {
        d.primCh[i].type = 99;
        d.primCh[i].typesens = 99;
    }
    for (int i = 0; i < d.CntPipeCh; ++i)
        d.pipeCh[i].chT = 40;
}

QString frameText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestListMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void checkFitsScreen_data();
    void checkFitsScreen();
    void boxFitsArea_data();
    void boxFitsArea();
};

void TestListMessageBox::checkFitsScreen_data()
{
    QTest::addColumn<QRect>("available"); // null: the screen the box opens on
    QTest::addColumn<bool>("russian");
    QTest::addColumn<bool>("findings");
    const QRect large(0, 0, 1280, 900);
    const QRect small(0, 0, 1024, 768);
    QTest::newRow("many findings, the offscreen screen") << QRect() << false << true;
    QTest::newRow("many findings, 1280x900") << large << false << true;
    QTest::newRow("many findings, 1024x768") << small << false << true;
    QTest::newRow("many findings in Russian, 1024x768") << small << true << true;
    QTest::newRow("many findings in Russian, 1280x900") << large << true << true;
    QTest::newRow("no findings, 1024x768") << small << false << false;
    QTest::newRow("no findings in Russian, 1280x900") << large << true << false;
}

// The check's box keeps its rich text, its empty title and its lack of an icon; however
// many the findings, it stays inside the screen and OK closes it.
void TestListMessageBox::checkFitsScreen()
{
    QFETCH(QRect, available);
    QFETCH(bool, russian);
    QFETCH(bool, findings);
    std::unique_ptr<RussianTranslation> catalogues;
    if (russian) {
        catalogues = std::make_unique<RussianTranslation>();
        QVERIFY(catalogues->isLoaded());
    }
    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    Vorna3Device twin;
    if (findings) {
        spoil(*device);
        spoil(twin);
    }
    QString found;
    twin.testConfig(found);
    QCOMPARE(found.isEmpty(), !findings);
    if (findings)
        QVERIFY2(found.count(QLatin1String("<br>")) > 60, qPrintable(found));
    const QString expected =
        QStringLiteral("<html><body><p>") +
        (findings ? found : QCoreApplication::translate("MainWindow", "No found errors")) +
        QStringLiteral("</p></body>");
    ListBoxAnswers boxes(available, QStringLiteral("check_%1").arg(QTest::currentDataTag()));

    window.findChild<QAction *>(QStringLiteral("actionTestConfig"))->trigger();
    QCOMPARE(boxes.fitted.size(), 1);
    const FittedBox &box = boxes.fitted.first();
    QCOMPARE(box.seen.text, expected);
    QCOMPARE(box.shownText, expected);
    QCOMPARE(box.format, Qt::RichText);
    QCOMPARE(box.seen.title, QString());
    QCOMPARE(box.seen.icon, QMessageBox::NoIcon);
    QCOMPARE(box.seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!box.seen.hasParent);
    QCOMPARE(box.scrolls, findings);
    QVERIFY2(box.available.contains(box.frame), qPrintable(frameText(box.frame)));
    QVERIFY(box.okVisible);
    QVERIFY2(box.frame.contains(box.ok), qPrintable(frameText(box.ok)));
    QVERIFY(box.closedByOk);
    QCOMPARE(int(device->modified), findings ? 1 : 0);
}

void TestListMessageBox::boxFitsArea_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("three lines on 1024x768") << QRect(0, 0, 1024, 768) << 3 << false;
    QTest::newRow("a thousand lines on 1280x900") << QRect(0, 0, 1280, 900) << 1000 << true;
    QTest::newRow("a thousand lines on a second screen")
        << QRect(1280, 0, 1024, 768) << 1000 << true;
    QTest::newRow("a thousand lines on 640x480") << QRect(0, 0, 640, 480) << 1000 << true;
}

// The box alone: a list as long as it gets, lines longer than the box is wide, and the
// area it is fitted into on an open box.
void TestListMessageBox::boxFitsArea()
{
    QFETCH(QRect, available);
    QFETCH(int, lines);
    QFETCH(bool, scrolls);
    QString text = QStringLiteral("A heading longer than any box is wide: ") +
                   QString(QStringLiteral("word ")).repeated(60) + QLatin1Char('\n');
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("Key%1.value\n").arg(i);
    ListMessageBox box(QMessageBox::Warning, QStringLiteral("Title"), text, Qt::PlainText);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.fitInto(available);
    QCoreApplication::processEvents();

    QVERIFY2(available.contains(box.frameGeometry()), qPrintable(frameText(box.frameGeometry())));
    auto *area = box.findChild<QScrollArea *>();
    QVERIFY(area);
    QCOMPARE(area->verticalScrollBar()->maximum() > 0, scrolls);
    // The lines wrap: nothing is hidden to the right.
    auto *label = qobject_cast<QLabel *>(area->widget());
    QVERIFY(label);
    QVERIFY(label->width() <= area->viewport()->width());
    QCOMPARE(label->text(), text);
    QCOMPARE(box.text(), text);
    // The end of the list can be scrolled to.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QVERIFY(label->geometry().bottom() <= area->viewport()->height() + 1);
    QPushButton *ok = qobject_cast<QPushButton *>(box.button(QMessageBox::Ok));
    QVERIFY(ok && ok->isVisible());
    QVERIFY(available.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!box.isVisible());
}

QTEST_MAIN(TestListMessageBox)
#include "tst_listmessagebox.moc"
