// The cut-text check that the form tests rely on: it must find a cut text in each kind of
// widget it looks at, and stay quiet when the layout gives the text its room.
#include "support/textfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>

class TstTextFit : public QObject
{
    Q_OBJECT

private slots:
    void findsCutText_data();
    void findsCutText();
    void russianCatalogueLoads();
};

using Maker = std::function<QWidget *(QWidget *)>;
// The metatype declaration lets a QTest data column hold a widget factory, so each row can build a
// fresh widget in two different dialogs.
Q_DECLARE_METATYPE(Maker)

void TstTextFit::findsCutText_data()
{
    const QString text = QStringLiteral("Number of repetitions:");
    QTest::addColumn<Maker>("make");
    QTest::newRow("label") << Maker([=](QWidget *p) { return new QLabel(text, p); });
    QTest::newRow("two-line label")
        << Maker([=](QWidget *p) { return new QLabel(QStringLiteral("x\n") + text, p); });
    QTest::newRow("push button") << Maker([=](QWidget *p) { return new QPushButton(text, p); });
    QTest::newRow("check box") << Maker([=](QWidget *p) { return new QCheckBox(text, p); });
    QTest::newRow("radio button") << Maker([=](QWidget *p) { return new QRadioButton(text, p); });
    QTest::newRow("group box") << Maker([=](QWidget *p) { return new QGroupBox(text, p); });
    // The first item added, "a", is the one shown, so the single cut text expected below can only
    // come from the long second item.
    QTest::newRow("combo item") << Maker([=](QWidget *p) {
        auto *combo = new QComboBox(p);
        combo->addItems({QStringLiteral("a"), text});
        return combo;
    });
}

void TstTextFit::findsCutText()
{
    QFETCH(Maker, make);
    {
        // A 40 by 30 geometry with no layout is too small for the text, so exactly one cut text is
        // expected; the inner scope destroys this dialog before the second check starts.
        QDialog fixed;
        QWidget *widget = make(&fixed);
        widget->setGeometry(0, 0, 40, 30);
        fixed.resize(200, 100);
        QCOMPARE(cutTexts(&fixed).size(), 1);
    }
    // Here the horizontal layout sizes the same widget to its own size hint, so the check must
    // report nothing.
    QDialog laidOut;
    auto *layout = new QHBoxLayout(&laidOut);
    layout->addWidget(make(&laidOut));
    QCOMPARE(cutTexts(&laidOut), QStringList());
}

void TstTextFit::russianCatalogueLoads()
{
    // Building the object is expected to load the Russian catalogue the forms are checked with.
    RussianTranslation russian;
    QVERIFY(russian.isLoaded());
}

QTEST_MAIN(TstTextFit)
#include "tst_textfit.moc"
