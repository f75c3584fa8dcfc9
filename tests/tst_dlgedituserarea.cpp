/*
 * Checks the user-area editor, which keeps up to 32 tag words and their count and shows them as
 * comma-separated text. Each word packs a kind, a parameter and a number; tagText turns a word
 * into text, and tagText_data pins down that layout. The dialog writes into the tag array and
 * count it is given, so openOnCopy works on a copy and copies it back only on Ok, while the counts
 * array sets each kind's highest number. contextMenu drives the text's custom menu at a cursor
 * position to insert or delete the tag found there.
 */
#include "dialogs/dlgedituserarea.h"
#include "support/textfit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

namespace
{

// The user area as the opener holds it: the 32 words, the count as an int, and the
// device's record counts as a real array.
struct Area {
    // All MaxUserArea words are compared, not just the first count of them.
    quint16 tags[MaxUserArea];
    int count;
};

bool operator==(const Area &a, const Area &b)
{
    // Every word is compared, so a write past the tag count also fails the comparison.
    return a.count == b.count && std::equal(a.tags, a.tags + MaxUserArea, b.tags);
}

quint16 tag(int kind, int param, int number)
{
    // Packs kind, parameter and number; tagText_data shows the layout, e.g. pipeline, parameter 3,
    // number 3 as 0x0331.
    return packSource(kind, param, number);
}

// Three tags; the words beyond them are marked so that a test sees them pass through.
Area threeTags()
{
    Area a;
    for (int i = 0; i < MaxUserArea; ++i)
        a.tags[i] = quint16(0xE000 + i);
    a.tags[0] = tag(KindPipe, 3, 3);   // Pi3.T
    a.tags[1] = tag(KindPrimCh, 0, 5); // pC5
    a.tags[2] = tag(KindSite, 0, 12);  // Si12
    a.count = 3;
    return a;
}

Area emptyArea()
{
    Area a = threeTags();
    // Same words with count 0: the dialog opens empty, yet the markers sit in every word.
    a.count = 0;
    return a;
}

template <class T> T *child(QWidget *dialog, const char *name)
{
    T *w = dialog->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

// Runs the dialog as the main window's opener does: on copies, written back only when
// the dialog is accepted.
void openOnCopy(Area &device, const int (&counts)[3],
                const std::function<void(dlgEditUserArea &)> &edit,
                QDialogButtonBox::StandardButton button)
{
    Area copy = device;
    // Pointers into the copy; the three counts give the highest number per kind, which the tests
    // read as primary channels, pipelines and sites.
    dlgEditUserArea dialog(copy.tags, &copy.count, counts);
    edit(dialog);
    child<QDialogButtonBox>(&dialog, "buttonBox")->button(button)->click();
    if (dialog.result() == QDialog::Accepted)
        device = copy;
}

// Asks for the text's context menu at a text position and picks `action` in it.
void contextMenu(dlgEditUserArea &d, int position, const QString &action)
{
    d.show();
    QTextEdit *text = child<QTextEdit>(&d, "textEdit");
    QTextCursor cursor(text->document());
    cursor.setPosition(position);
    // Centre of the cursor rectangle at that position; the dialog finds the tag from this point.
    const QPoint pt = text->cursorRect(cursor).center();
    bool picked = false;
    // Polling every 10 ms from the event loop finds the popup as soon as it is active, even before
    // the emit below returns.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *a : menu->actions()) {
            // The menu is closed first, so the action runs with the menu gone.
            if (a->text() == action) {
                picked = true;
                menu->close();
                a->trigger();
            }
        }
    });
    poll.start(10);
    // The text edit uses a custom context menu, so emitting this signal is what opens the dialog's
    // menu.
    emit text->customContextMenuRequested(pt);
    // Fails when no popup offered the named action.
    QVERIFY(picked);
}

QString shownText(dlgEditUserArea &d)
{
    return child<QTextEdit>(&d, "textEdit")->toPlainText();
}

// Ten primary channels, four pipelines and two sites, as the number ranges in form and
// kindChoosesNumberRange show.
const int someCounts[3] = {10, 4, 2};

} // namespace

class TestDlgEditUserArea : public QObject
{
    Q_OBJECT

private slots:
    void tagText_data();
    void tagText();
    void form();
    void opensShowingTagsAndCount();
    void addBuildsTagFromInputs();
    void addStopsAt32();
    void deleteOnEmptyListChangesNothing();
    void contextMenuPicksTag_data();
    void contextMenuPicksTag();
    void kindChoosesNumberRange();
    void noPipelinesLowersMinimumForGood();
    void addAppendsWhereverTheCursorIs();
    void okWithoutEditLeavesArea();
    void cancelLeavesDevice();
    void textsFit_data();
    void textsFit();
};

void TestDlgEditUserArea::tagText_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("text");
    // The low nibble is the kind (1 pipeline, 0 primary channel, 2 site), the next nibble the
    // parameter and the high byte the number: 0x0331 is pipeline 3, parameter 3 (T).
    QTest::newRow("pipeline 3 temperature") << 0x0331 << "Pi3.T";
    QTest::newRow("primary channel 5") << 0x0500 << "pC5";
    QTest::newRow("site 12") << 0x0C02 << "Si12";
    // Parameters 0 to 6 read q, W, P, T, dP, h and r, while 7 and 15 read q.
    QTest::newRow("pipeline flow") << 0x0101 << "Pi1.q";
    QTest::newRow("pipeline heat") << 0x0111 << "Pi1.W";
    QTest::newRow("pipeline pressure") << 0x0121 << "Pi1.P";
    QTest::newRow("pipeline pressure drop") << 0x0141 << "Pi1.dP";
    QTest::newRow("pipeline enthalpy") << 0x0151 << "Pi1.h";
    QTest::newRow("pipeline density") << 0x0861 << "Pi8.r";
    QTest::newRow("pipeline parameter 7 reads q") << 0x0171 << "Pi1.q";
    QTest::newRow("pipeline parameter 15 reads q") << 0x01F1 << "Pi1.q";
    // Kinds 3 and 15 read as primary channels, and a site's text ignores its parameter.
    QTest::newRow("kind 3 reads pC") << 0x0203 << "pC2";
    QTest::newRow("kind 15 reads pC") << 0xFF0F << "pC255";
    QTest::newRow("site with a parameter") << 0x0232 << "Si2";
    // Number 0 is printed as it stands.
    QTest::newRow("number 0") << 0x0001 << "Pi0.q";
}

void TestDlgEditUserArea::tagText()
{
    QFETCH(int, word);
    QFETCH(QString, text);
    QCOMPARE(dlgEditUserArea::tagText(quint16(word)), text);
}

void TestDlgEditUserArea::form()
{
    Area a = emptyArea();
    dlgEditUserArea d(a.tags, &a.count, someCounts);
    QCOMPARE(d.windowTitle(), QStringLiteral("Editing a user's device area settings"));
    QComboBox *kind = child<QComboBox>(&d, "cbxTypeCh");
    QCOMPARE(kind->count(), 3);
    QCOMPARE(kind->itemText(2), QStringLiteral("Node"));
    // Opens on the pipeline kind, with the parameter list visible and numbers 1 to 4 from the
    // second count.
    QCOMPARE(kind->currentIndex(), 1);
    QComboBox *param = child<QComboBox>(&d, "cbxParam");
    QCOMPARE(param->count(), 7);
    QCOMPARE(param->itemText(4), QStringLiteral("Pressure drop/ Flow volume"));
    QVERIFY(!param->isHidden());
    QSpinBox *number = child<QSpinBox>(&d, "spbNumberCh");
    QCOMPARE(number->minimum(), 1);
    QCOMPARE(number->maximum(), 4);
    QTextEdit *text = child<QTextEdit>(&d, "textEdit");
    QVERIFY(text->isReadOnly());
    // Read-only text with a custom menu, so tags change only through Add and that menu.
    QCOMPARE(text->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(child<QPushButton>(&d, "pbAdd")->text(), QStringLiteral("Add"));
}

void TestDlgEditUserArea::opensShowingTagsAndCount()
{
    Area a = emptyArea();
    {
        // Scoped, so the first dialog is gone before the count changes.
        dlgEditUserArea d(a.tags, &a.count, someCounts);
        QCOMPARE(shownText(d), QString());
        QCOMPARE(child<QLabel>(&d, "lblCnt")->text(),
                 QStringLiteral("Current number of tags: 0. Maximum: 32."));
    }
    // Only the first two words show; the third stays in the array.
    a.count = 2;
    dlgEditUserArea d(a.tags, &a.count, someCounts);
    QCOMPARE(shownText(d), QStringLiteral("Pi3.T, pC5"));
    QCOMPARE(child<QLabel>(&d, "lblCnt")->text(),
             QStringLiteral("Current number of tags: 2. Maximum: 32."));
}

// The parameter comes from its list whatever the kind, also while the list is hidden.
void TestDlgEditUserArea::addBuildsTagFromInputs()
{
    Area device = emptyArea();
    openOnCopy(device, someCounts, [](dlgEditUserArea &d) {
        // Parameter 3 is T, so the first add gives Pi4.T.
        child<QComboBox>(&d, "cbxParam")->setCurrentIndex(3);
        child<QSpinBox>(&d, "spbNumberCh")->setValue(4);
        child<QPushButton>(&d, "pbAdd")->click();
        child<QComboBox>(&d, "cbxTypeCh")->setCurrentIndex(KindPrimCh);
        // 9 lies within the ten primary channels.
        child<QSpinBox>(&d, "spbNumberCh")->setValue(9);
        child<QPushButton>(&d, "pbAdd")->click();
        // Sites go up to 2, so the 9 left from before is clamped and the add gives Si2.
        child<QComboBox>(&d, "cbxTypeCh")->setCurrentIndex(KindSite);
        child<QPushButton>(&d, "pbAdd")->click();
        QCOMPARE(shownText(d), QStringLiteral("Pi4.T, pC9, Si2"));
        QCOMPARE(child<QLabel>(&d, "lblCnt")->text(),
                 QStringLiteral("Current number of tags: 3. Maximum: 32."));
    }, QDialogButtonBox::Ok);
    QCOMPARE(device.count, 3);
    QCOMPARE(device.tags[0], tag(KindPipe, 3, 4));
    // The hidden parameter list still holds 3, and it goes into the primary-channel and site
    // words.
    QCOMPARE(device.tags[1], tag(KindPrimCh, 3, 9));
    QCOMPARE(device.tags[2], tag(KindSite, 3, 2));
    // The word after the three added ones keeps its marker.
    QCOMPARE(device.tags[3], quint16(0xE003));
}

void TestDlgEditUserArea::addStopsAt32()
{
    Area device = emptyArea();
    openOnCopy(device, someCounts, [](dlgEditUserArea &d) {
        QPushButton *add = child<QPushButton>(&d, "pbAdd");
        // Each click appends the default tag, pipeline 1 flow (Pi1.q).
        for (int i = 0; i < MaxUserArea; ++i)
            add->click();
        const QString full = shownText(d);
        QCOMPARE(full.count(QStringLiteral("Pi1.q")), 32);
        child<QSpinBox>(&d, "spbNumberCh")->setValue(2);
        // A 33rd tag, by Add or by Insert, changes neither the text nor the count.
        add->click();
        contextMenu(d, 0, QStringLiteral("Insert"));
        QCOMPARE(shownText(d), full);
        QCOMPARE(child<QLabel>(&d, "lblCnt")->text(),
                 QStringLiteral("Current number of tags: 32. Maximum: 32."));
    }, QDialogButtonBox::Ok);
    QCOMPARE(device.count, 32);
    for (quint16 t : device.tags)
        QCOMPARE(t, tag(KindPipe, 0, 1));
}

void TestDlgEditUserArea::deleteOnEmptyListChangesNothing()
{
    Area device = emptyArea();
    const Area before = device;
    openOnCopy(device, someCounts, [](dlgEditUserArea &d) {
        // Delete on an empty list leaves it empty, and Ok writes back the same count and words.
        contextMenu(d, 0, QStringLiteral("Delete"));
        QCOMPARE(shownText(d), QString());
    }, QDialogButtonBox::Ok);
    QVERIFY(device == before);
}

void TestDlgEditUserArea::contextMenuPicksTag_data()
{
    // "Pi3.T, pC5, Si12": Pi3.T ends at 5, pC5 at 10, Si12 at 16.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("after");
    // Position 6, the blank after the comma, already picks the second tag, while 5, right after
    // the first tag, still picks the first.
    QTest::newRow("insert before the second") << 8 << "Insert" << "Pi3.T, Pi1.q, pC5, Si12";
    QTest::newRow("delete the second") << 8 << "Delete" << "Pi3.T, Si12";
    QTest::newRow("right behind the first picks it") << 5 << "Delete" << "pC5, Si12";
    QTest::newRow("on the blank before the second") << 6 << "Delete" << "Pi3.T, Si12";
    QTest::newRow("start of the text picks the first") << 0 << "Delete" << "pC5, Si12";
    QTest::newRow("behind the end deletes the last") << 16 << "Delete" << "Pi3.T, pC5";
    // Insert puts the default Pi1.q before the picked tag, so position 16 inserts ahead of Si12
    // instead of appending.
    QTest::newRow("insert before the last") << 16 << "Insert" << "Pi3.T, pC5, Pi1.q, Si12";
}

void TestDlgEditUserArea::contextMenuPicksTag()
{
    QFETCH(int, position);
    QFETCH(QString, action);
    QFETCH(QString, after);
    Area device = threeTags();
    openOnCopy(device, someCounts, [&](dlgEditUserArea &d) {
        QCOMPARE(shownText(d), QStringLiteral("Pi3.T, pC5, Si12"));
        contextMenu(d, position, action);
        QCOMPARE(shownText(d), after);
    }, QDialogButtonBox::Ok);
    // The tags in after are counted as their commas plus one.
    const int count = after.count(QLatin1Char(',')) + 1;
    QCOMPARE(device.count, count);
    QString stored;
    for (int i = 0; i < device.count; ++i)
        stored += (i ? ", " : "") + dlgEditUserArea::tagText(device.tags[i]);
    QCOMPARE(stored, after);
    // Deleting leaves the word behind the new last tag as it was.
    if (action == QLatin1String("Delete"))
        QCOMPARE(device.tags[2], threeTags().tags[2]);
    // The fifth word stays a marker in every row: the count ends at 2 or 4, and an insert shifts
    // words only up to index 3.
    QCOMPARE(device.tags[4], quint16(0xE004));
}

void TestDlgEditUserArea::kindChoosesNumberRange()
{
    Area a = emptyArea();
    dlgEditUserArea d(a.tags, &a.count, someCounts);
    QComboBox *kind = child<QComboBox>(&d, "cbxTypeCh");
    QComboBox *param = child<QComboBox>(&d, "cbxParam");
    QSpinBox *number = child<QSpinBox>(&d, "spbNumberCh");
    // Parameter 5 and number 4 are set so the kind switches below show what is kept.
    param->setCurrentIndex(5);
    number->setValue(4);
    kind->setCurrentIndex(KindPrimCh);
    QVERIFY(param->isHidden());
    QCOMPARE(number->maximum(), 10);
    QCOMPARE(number->value(), 4);
    // Sites allow only 2, so 4 clamps to 2 and stays 2 on the way back to pipelines.
    kind->setCurrentIndex(KindSite);
    QVERIFY(param->isHidden());
    QCOMPARE(number->maximum(), 2);
    QCOMPARE(number->value(), 2); // kept within the new range
    kind->setCurrentIndex(KindPipe);
    QVERIFY(!param->isHidden());
    // The parameter choice survives being hidden.
    QCOMPARE(param->currentIndex(), 5);
    QCOMPARE(number->maximum(), 4);
}

void TestDlgEditUserArea::noPipelinesLowersMinimumForGood()
{
    // Zero pipelines: both ends of the pipeline range drop to 0.
    const int noPipes[3] = {3, 0, 2};
    Area device = emptyArea();
    openOnCopy(device, noPipes, [](dlgEditUserArea &d) {
        QSpinBox *number = child<QSpinBox>(&d, "spbNumberCh");
        QCOMPARE(number->maximum(), 0);
        QCOMPARE(number->minimum(), 0);
        child<QPushButton>(&d, "pbAdd")->click();
        child<QComboBox>(&d, "cbxTypeCh")->setCurrentIndex(KindPrimCh);
        // Once dropped, the minimum stays 0 for the other kinds too.
        QCOMPARE(number->minimum(), 0);
        QCOMPARE(number->maximum(), 3);
    }, QDialogButtonBox::Ok);
    QCOMPARE(device.count, 1);
    // The add from the 0..0 range stores pipeline number 0 with parameter q.
    QCOMPARE(device.tags[0], tag(KindPipe, 0, 0));
}

void TestDlgEditUserArea::addAppendsWhereverTheCursorIs()
{
    Area a = threeTags();
    dlgEditUserArea d(a.tags, &a.count, someCounts);
    d.show();
    QTextEdit *text = child<QTextEdit>(&d, "textEdit");
    QTextCursor cursor(text->document());
    cursor.setPosition(2);
    // A real click moves the text cursor to 2, inside Pi3.T.
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, text->cursorRect(cursor).center());
    QCOMPARE(text->textCursor().position(), 2);
    child<QPushButton>(&d, "pbAdd")->click();
    // Add ignores the cursor and appends at the end.
    QCOMPARE(shownText(d), QStringLiteral("Pi3.T, pC5, Si12, Pi1.q"));
}

void TestDlgEditUserArea::okWithoutEditLeavesArea()
{
    // Both an empty area and a filled one must come back unchanged.
    for (Area device : {emptyArea(), threeTags()}) {
        const Area before = device;
        openOnCopy(device, someCounts, [](dlgEditUserArea &) {}, QDialogButtonBox::Ok);
        QVERIFY(device == before);
    }
}

void TestDlgEditUserArea::cancelLeavesDevice()
{
    Area device = threeTags();
    const Area before = device;
    openOnCopy(device, someCounts, [](dlgEditUserArea &d) {
        // Add, delete and insert all change the copy; Cancel drops it.
        child<QPushButton>(&d, "pbAdd")->click();
        contextMenu(d, 0, QStringLiteral("Delete"));
        contextMenu(d, 0, QStringLiteral("Insert"));
    }, QDialogButtonBox::Cancel);
    QVERIFY(device == before);
}

void TestDlgEditUserArea::textsFit_data()
{
    QTest::addColumn<bool>("russian");
    QTest::newRow("English") << false;
    QTest::newRow("Russian") << true;
}

void TestDlgEditUserArea::textsFit()
{
    QFETCH(bool, russian);
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation = std::make_unique<RussianTranslation>();
        QVERIFY(translation->isLoaded());
    }
    Area a = threeTags();
    // Count 32 shows every word, markers included, for the longest text and count label.
    a.count = 32;
    dlgEditUserArea d(a.tags, &a.count, someCounts);
    if (russian) {
        // The first 12 characters show the first two tags in translated form.
        QCOMPARE(shownText(d).left(12), QString::fromUtf8("Тр3.T, пК5, "));
        QCOMPARE(child<QLabel>(&d, "lblCnt")->text(),
                 QString::fromUtf8("Текущее количество тегов: 32. Максимум: 32."));
    }
    // cutTexts lists the texts that don't fit their widgets; the joined list serves as the failure
    // message.
    const QStringList cut = cutTexts(&d);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestDlgEditUserArea)
#include "tst_dlgedituserarea.moc"
