/*
 * Tests two things through real Qt widgets and simulated input. The first is the NumberField
 * helpers, which put numbers into a QLineEdit and read them back. The second is the dlgArhRules
 * dialog, which edits an int rule word. The number tests check the shown text, that reading back
 * stores a value only after a user edit, which spellings are accepted, and how integer limits
 * clamp pasted text and refuse keystrokes. The dialog tests open it on a word, find its widgets by
 * object name through Rules, then click or press keys. They compare the public rules field, which
 * the slots change at once and which OK or Cancel then keeps or leaves.
 */
#include "dialogs/dlgarhrules.h"
#include "dialogs/numberfield.h"
#include "support/textfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QTest>

#include <memory>

// The archive rules dialog and the number rules every dialog's number fields share.
class TestArhRules : public QObject
{
    Q_OBJECT

private slots:
    void numberShownAsConfiguration_data();
    void numberShownAsConfiguration();
    void typedNumber_data();
    void typedNumber();
    void untouchedNumberStoresNothing();
    void integerField_data();
    void integerField();
    void integerFieldRefusesDigitsBeyondLimit();

    void slotsInOrder();
    void opensOnWord_data();
    void opensOnWord();
    void clicksChangeOnlyTheirBits_data();
    void clicksChangeOnlyTheirBits();
    void cancelKeepsRecord();
    void textsFit_data();
    void textsFit();
};

void TestArhRules::numberShownAsConfiguration_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("fraction") << 1.5 << "1.5";
    // 1234567 has seven significant digits, more than the six shown, so the expected text switches
    // to exponent form: 1.23457e+06.
    QTest::newRow("six digits") << 1234567.0 << "1.23457e+06";
    // The float 0.1 widened to double is not exactly 0.1, so this row requires show to round it
    // back to the short text rather than print every digit a double holds.
    QTest::newRow("float widened") << double(0.1f) << "0.1";
    QTest::newRow("negative") << -100.0 << "-100";
}

void TestArhRules::numberShownAsConfiguration()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QLineEdit edit;
    NumberField::show(&edit, value);
    QCOMPARE(edit.text(), text);
    // QLineEdit::setText clears the modified flag, and take relies on that flag to tell a shown
    // value from a typed one.
    QVERIFY(!edit.isModified());
}

void TestArhRules::typedNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    QTest::newRow("decimal point") << "1.5" << 1.5f;
    QTest::newRow("decimal comma") << "1,5" << 1.5f;
    QTest::newRow("blanks") << " 2,25 " << 2.25f;
    QTest::newRow("exponent") << "1e3" << 1000.0f;
    QTest::newRow("letters") << "abc" << 0.0f;
    QTest::newRow("empty") << "" << 0.0f;
}

void TestArhRules::typedNumber()
{
    QFETCH(QString, typed);
    QFETCH(float, stored);
    QLineEdit edit;
    // Showing 7 and then deleting it through a key event marks the edit modified, even for the
    // empty row, so take must store 0 there.
    NumberField::show(&edit, 7);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, typed);
    // Starting at 7 makes the rows that expect 0 prove that a write happened.
    float field = 7;
    QVERIFY(NumberField::take(&edit, field));
    QCOMPARE(field, stored);
    QCOMPARE(edit.text(), typed); // left as typed
}

// A field that only lost focus keeps the record's exact value, not the rounded text.
void TestArhRules::untouchedNumberStoresNothing()
{
    QLineEdit edit;
    float field = 1234567.0f;
    NumberField::show(&edit, field);
    // Had take parsed the shown text, the field would become 1234570, the value of 1.23457e+06.
    QVERIFY(!NumberField::take(&edit, field));
    QCOMPARE(field, 1234567.0f);
    quint8 byte = 42;
    // The same edit is reused for an integer, and showInteger must again leave nothing for
    // takeInteger to store.
    NumberField::showInteger(&edit, byte);
    QVERIFY(!NumberField::takeInteger(&edit, byte));
    QCOMPARE(byte, quint8(42));
}

void TestArhRules::integerField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("in range") << "30" << 30 << "30";
    QTest::newRow("top") << "255" << 255 << "255";
    // 300 does not fit the limit 255, so the field gets 255 and the text is rewritten to match;
    // empty or non-numeric text becomes 0 and "0".
    QTest::newRow("beyond the byte") << "300" << 255 << "255";
    QTest::newRow("empty") << "" << 0 << "0";
    QTest::newRow("no number") << "abc" << 0 << "0";
}

// Text set as if typed (a paste, an input method) is stored within the limits and
// shown as stored.
void TestArhRules::integerField()
{
    QFETCH(QString, text);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QLineEdit edit;
    NumberField::limitInteger(&edit, 0, 255);
    // setText skips the validator and clears the modified flag, so setModified(true) stands in for
    // a paste; any clamping must then happen in takeInteger.
    edit.setText(text);
    edit.setModified(true);
    quint8 field = 7;
    QVERIFY(NumberField::takeInteger(&edit, field));
    QCOMPARE(int(field), stored);
    QCOMPARE(edit.text(), shown);
}

void TestArhRules::integerFieldRefusesDigitsBeyondLimit()
{
    QLineEdit edit;
    NumberField::limitInteger(&edit, 0, 255);
    // The validator accepts "3" and "30" but refuses the last "0", as 300 is past 255.
    QTest::keyClicks(&edit, QStringLiteral("300"));
    QCOMPARE(edit.text(), QStringLiteral("30"));
    // A letter is refused, and so is a minus sign, since the minimum is 0.
    QTest::keyClicks(&edit, QStringLiteral("x-"));
    QCOMPARE(edit.text(), QStringLiteral("30"));
    int field = 0;
    // The key clicks set the modified flag, so takeInteger stores; this overload writes into an
    // int.
    QVERIFY(NumberField::takeInteger(&edit, field));
    QCOMPARE(field, 30);
}

namespace
{
// The slots a class declares itself, in meta-object order.
QStringList ownSlots(const QMetaObject &meta)
{
    QStringList names;
    // Starting at methodOffset skips the methods inherited from QDialog and its bases, so only the
    // slots dlgArhRules declares are listed.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Slot)
            names << QString::fromLatin1(meta.method(i).methodSignature());
    return names;
}

// Looks up the dialog's widgets by object name. findChild returns null when no name matches, and
// the tests use these pointers unchecked, so every name here must match the dialog's objects.
struct Rules {
    explicit Rules(dlgArhRules &d)
        : hour(d.findChild<QCheckBox *>("chbHourEn")), day(d.findChild<QCheckBox *>("chbDayEn")),
          month(d.findChild<QCheckBox *>("chbMonthEn")),
          user(d.findChild<QCheckBox *>("chbUserEn")),
          sample(d.findChild<QComboBox *>("cbxSample")),
          buttons(d.findChild<QDialogButtonBox *>("buttonBox"))
    {
    }
    QCheckBox *hour, *day, *month, *user;
    QComboBox *sample;
    QDialogButtonBox *buttons;
};
} // namespace

void TestArhRules::slotsInOrder()
{
    QCOMPARE(QString::fromLatin1(dlgArhRules::staticMetaObject.className()),
             QStringLiteral("dlgArhRules"));
    // Each name follows the on_<objectName>_<signal> form that QMetaObject::connectSlotsByName
    // connects, and the list also fixes the order in which they are declared.
    const QStringList expected{"on_chbHourEn_clicked(bool)", "on_chbDayEn_clicked(bool)",
                               "on_chbMonthEn_clicked(bool)", "on_chbUserEn_clicked(bool)",
                               "on_cbxSample_activated(int)"};
    QCOMPARE(ownSlots(dlgArhRules::staticMetaObject), expected);
}

void TestArhRules::opensOnWord_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("checks"); // bit i: check box i checked
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("accepted");
    // Bits 0-3 drive the four check boxes and bits 8-11 the combo index; here 0xF checks all four,
    // and index 0 is the first item.
    QTest::newRow("all four, average") << 0xF << 0xF << 0 << 0xF;
    QTest::newRow("none, against the form") << 0x0 << 0x0 << 0 << 0x0;
    // In 0xA703, bits 0-1 check hour and day. Bits 8-11 hold 7, which is past the four items, so
    // index 3 is shown and OK writes 3 back. The result is 0xA303, with bits 12-15 untouched.
    QTest::newRow("unknown kind shown as weighted") << 0xA703 << 0x3 << 3 << 0xA303;
    QTest::newRow("kind 15") << 0x0F00 << 0x0 << 3 << 0x0300;
    // The low byte 0xF5 checks hour and month (0x5), while bits 4-7 and 16-31 are kept. Index 2 is
    // a known kind, so OK returns the word unchanged.
    QTest::newRow("maximum, high bits carried") << int(0xDEAD02F5u) << 0x5 << 2 << int(0xDEAD02F5u);
}

// OK without a change hands back the word, corrected only in an unknown value kind.
void TestArhRules::opensOnWord()
{
    QFETCH(int, word);
    QFETCH(int, checks);
    QFETCH(int, kind);
    QFETCH(int, accepted);
    dlgArhRules d(word);
    Rules r(d);
    QCOMPARE(d.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(r.hour->isChecked(), bool(checks & 1));
    QCOMPARE(r.day->isChecked(), bool(checks & 2));
    QCOMPARE(r.month->isChecked(), bool(checks & 4));
    QCOMPARE(r.user->isChecked(), bool(checks & 8));
    QCOMPARE(r.sample->currentIndex(), kind);
    QCOMPARE(r.sample->count(), 4);
    QCOMPARE(r.sample->itemText(3), QStringLiteral("Weighted average"));
    // The dialog is shown and exposed before its OK button is clicked.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    r.buttons->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.rules, accepted);
}

void TestArhRules::clicksChangeOnlyTheirBits_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("result");
    // Bits 0-3 and 8-11, the ones the dialog edits, are clear in carried, so each row sets exactly
    // the bits under test and must keep every other bit.
    const int carried = int(0x5A00F0F0u); // bits 4-7, 12-15 and 16-31 set
    QTest::newRow("hourly off") << "chbHourEn" << (carried | 0xF) << (carried | 0xE);
    QTest::newRow("daily off") << "chbDayEn" << (carried | 0xF) << (carried | 0xD);
    QTest::newRow("monthly on") << "chbMonthEn" << carried << (carried | 0x4);
    QTest::newRow("user on") << "chbUserEn" << carried << (carried | 0x8);
    // Index 2 is "Maximum", and the key Up activates index 1, "Minimal", so bits 8-11 go from 2 to
    // 1: 0x0203 becomes 0x0103.
    QTest::newRow("minimal") << "Minimal" << (carried | 0x0203) << (carried | 0x0103);
}

void TestArhRules::clicksChangeOnlyTheirBits()
{
    QFETCH(QString, widget);
    QFETCH(int, word);
    QFETCH(int, result);
    dlgArhRules d(word);
    Rules r(d);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Clicking 5 pixels from the left at mid height lands on the box itself. A mouse click emits
    // clicked(bool), the signal the dialog's slots are named for.
    if (auto *box = d.findChild<QCheckBox *>(widget)) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    } else {
        r.sample->setFocus();
        QTest::keyClick(r.sample, Qt::Key_Up); // activates the item above "Maximum"
        QCOMPARE(r.sample->currentText(), widget);
    }
    // Compared without pressing OK, because the slot has already written the change into rules.
    QCOMPARE(d.rules, result);
}

void TestArhRules::cancelKeepsRecord()
{
    int record = 0xA703;
    {
        dlgArhRules d(record);
        Rules r(d);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        r.hour->click();
        // The click changes rules at once, before any button is pressed.
        QCOMPARE(d.rules & 1, 0);
        r.buttons->button(QDialogButtonBox::Cancel)->click();
        // The caller copies rules back only when the dialog was accepted, and Cancel leaves the
        // result Rejected.
        if (d.result() == QDialog::Accepted)
            record = d.rules;
    }
    // Checked after the inner scope has destroyed the dialog, so only the copy-back rule decides
    // the record.
    QCOMPARE(record, 0xA703);
}

void TestArhRules::textsFit_data()
{
    QTest::addColumn<bool>("russian");
    QTest::newRow("English") << false;
    QTest::newRow("Russian") << true;
}

void TestArhRules::textsFit()
{
    QFETCH(bool, russian);
    // The translation object is declared before the dialog, so it outlives it, and it is created
    // and checked loaded before the dialog is built.
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation = std::make_unique<RussianTranslation>();
        QVERIFY(translation->isLoaded());
    }
    dlgArhRules d(0x0F);
    // One translated text is checked, so a run that still shows English texts cannot pass as the
    // Russian row.
    if (russian)
        QCOMPARE(d.findChild<QCheckBox *>("chbHourEn")->text(),
                 QString::fromUtf8("Сохранять в часовом архиве"));
    // cutTexts yields the texts that do not fit; joined, the list becomes the failure message.
    const QStringList cut = cutTexts(&d);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestArhRules)
#include "tst_arhrules.moc"
