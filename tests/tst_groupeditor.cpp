// The screen-group editor, the signal dialog it opens, and the main window's action that
// runs the editor on a copy of the configuration's groups.
#include "mainwindow/dlggroupeed.h"
#include "mainwindow/dlgsignal.h"
#include "mainwindow/groupescreen.h"
#include "mainwindow/mainwindow.h"
#include "model/vorna3device.h"
#include "support/modalanswer.h"
#include "support/textfit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace
{

// A single device is built on the first call, and its groups are those of a new configuration.
// placed and Groups only copy from it.
Vorna3Device &newConfiguration()
{
    static Vorna3Device device;
    return device;
}

// qFatal ends the whole run when a widget is missing, so a renamed form widget is reported by name
// instead of causing a null pointer dereference.
template <class T> T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

// The widgets of the editor's form.
struct EditorForm {
    // Looks every widget up once when built. form() builds a new one on each call, so each
    // form(editor) searches the dialog again.
    explicit EditorForm(QWidget *d)
        : lblNumberSign(child<QLabel>(d, "lblNumberSign")), pbAdd(child<QPushButton>(d, "pbAdd")),
          pbDel(child<QPushButton>(d, "pbDel")), pbEdit(child<QPushButton>(d, "pbEdit")),
          spbGroupe(child<QSpinBox>(d, "spbGroupe")), spbSignal(child<QSpinBox>(d, "spbSignal")),
          cbxType(child<QComboBox>(d, "cbxType")), gvScreenV4(child<GroupeScreen>(d, "gvScreenV4"))
    {
    }
    QLabel *lblNumberSign;
    QPushButton *pbAdd, *pbDel, *pbEdit;
    QSpinBox *spbGroupe, *spbSignal;
    QComboBox *cbxType;
    GroupeScreen *gvScreenV4;
};

// The widgets of the signal dialog's form.
struct SignalForm {
    explicit SignalForm(QWidget *d)
        : cbxTypeCh(child<QComboBox>(d, "cbxTypeCh")),
          cbxParametr(child<QComboBox>(d, "cbxParametr")),
          spbNumberCh(child<QSpinBox>(d, "spbNumberCh")), spbX(child<QSpinBox>(d, "spbX")),
          spbY(child<QSpinBox>(d, "spbY")), spbSzX(child<QSpinBox>(d, "spbSzX")),
          spbSzY(child<QSpinBox>(d, "spbSzY")), leMin(child<QLineEdit>(d, "leMin")),
          leMax(child<QLineEdit>(d, "leMax")), leLL(child<QLineEdit>(d, "leLL")),
          leLH(child<QLineEdit>(d, "leLH")), leHL(child<QLineEdit>(d, "leHL")),
          leHH(child<QLineEdit>(d, "leHH")), lblParametr(child<QLabel>(d, "lblParametr")),
          pbColor(child<QPushButton>(d, "pbColor"))
    {
    }
    QComboBox *cbxTypeCh, *cbxParametr;
    QSpinBox *spbNumberCh, *spbX, *spbY, *spbSzX, *spbSzY;
    QLineEdit *leMin, *leMax, *leLL, *leLH, *leHL, *leHH;
    QLabel *lblParametr;
    QPushButton *pbColor;
};

EditorForm form(dlgGroupeEd &editor)
{
    return EditorForm(&editor);
}

SignalForm form(dlgSignal &dialog)
{
    return SignalForm(&dialog);
}

// Starts from the first slot of a new configuration, so the limits, colour and units not set here
// keep that slot's values.
gui_data_item_t placed(int row, int column, int rowSpan = 1, int columnSpan = 1,
                       quint16 packch = 0x0100)
{
    gui_data_item_t item = newConfiguration().groups[0].items[0];
    item.row = quint8(row);
    item.column = quint8(column);
    item.row_span = quint8(rowSpan);
    item.column_span = quint8(columnSpan);
    item.packch = packch;
    return item;
}

// The six groups of a new configuration.
struct Groups {
    // Copies every group, so each test edits its own array and the template stays as it is.
    Groups()
    {
        std::copy(std::begin(newConfiguration().groups), std::end(newConfiguration().groups), g);
    }
    gui_data_content_t g[MaxGroups];
};

// Writes the items into the first slots and sets count; later slots keep what they held. Callers
// pass at most MaxGroupItems items.
void fill(gui_data_content_t &group, const QVector<gui_data_item_t> &items)
{
    for (int k = 0; k < items.size(); ++k)
        group.items[k] = items[k];
    group.count = qint16(items.size());
}

// Compares field by field, so padding bytes never affect the result. Floats are compared exactly
// because the code under test is expected to copy them unchanged.
bool sameItem(const gui_data_item_t &a, const gui_data_item_t &b)
{
    return a.min == b.min && a.max == b.max && a.lvl_LL == b.lvl_LL && a.lvl_LH == b.lvl_LH &&
           a.lvl_HL == b.lvl_HL && a.lvl_HH == b.lvl_HH && a.color == b.color && a.row == b.row &&
           a.column == b.column && a.row_span == b.row_span && a.column_span == b.column_span &&
           a.packch == b.packch && a.idUnits == b.idUnits;
}

// Shows colour and packch in hex, for the message COMPARE_ITEM prints on a mismatch.
QString describe(const gui_data_item_t &a)
{
    return QStringLiteral("min %1 max %2 LL %3 LH %4 HL %5 HH %6 color %7 row %8 column %9 "
                          "spans %10x%11 packch %12 idUnits %13")
        .arg(a.min)
        .arg(a.max)
        .arg(a.lvl_LL)
        .arg(a.lvl_LH)
        .arg(a.lvl_HL)
        .arg(a.lvl_HH)
        .arg(a.color, 0, 16)
        .arg(a.row)
        .arg(a.column)
        .arg(a.row_span)
        .arg(a.column_span)
        .arg(a.packch, 0, 16)
        .arg(a.idUnits);
}

// Written as a macro so that a failure reports the calling test's line along with both records.
#define COMPARE_ITEM(actual, expected)                                                             \
    QVERIFY2(sameItem(actual, expected),                                                           \
             qPrintable(describe(actual) + QStringLiteral("\n   expected ") + describe(expected)))

// Clicking the standard button of buttonBox runs the dialog's accept or reject path just as a
// user's click would.
void clickButton(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which)->click();
}

// Answers the signal dialog that the next action opens: edits it, then OK or Cancel.
struct SignalAnswer {
    // ModalAnswer calls the lambda for modal widgets, and any modal that is not a dlgSignal is
    // ignored. The lambda reaches seen through this, so the object must stay where it was built
    // while the answer is live.
    SignalAnswer(std::function<void(dlgSignal *)> edit, QDialogButtonBox::StandardButton button)
        : answer([=](QWidget *modal) {
              auto *dialog = qobject_cast<dlgSignal *>(modal);
              if (!dialog)
                  return;
              ++seen;
              edit(dialog);
              clickButton(dialog, button);
          })
    {
    }
    // Lets a test check that the action opened the dialog exactly once.
    int seen = 0;
    ModalAnswer answer;
};

} // namespace

using Items = QVector<gui_data_item_t>;
using SignalEdit = std::function<void(const SignalForm &)>;
using ItemChange = std::function<void(gui_data_item_t &)>;
// QTest data columns need these types registered with the metatype system.
Q_DECLARE_METATYPE(Items)
Q_DECLARE_METATYPE(SignalEdit)
Q_DECLARE_METATYPE(ItemChange)

class TestGroupEditor : public QObject
{
    Q_OBJECT

private slots:
    void addOnANewConfiguration();
    void add_data();
    void add();
    void deleteRemovesTheLastSignal_data();
    void deleteRemovesTheLastSignal();
    void graphPage();
    void groupSelection();
    void editAnySlot();
    void doubleClickOpensTheSignal();

    void signalShowsTheRecord();
    void signalRoundTrip_data();
    void signalRoundTrip();
    void signalOkWithoutEditKeepsTheRecord();
    void signalGridLimits_data();
    void signalGridLimits();
    void signalSourceKind();
    void signalColour_data();
    void signalColour();

    void actionCancelLeavesTheFileAsItWas();
    void actionOkKeepsTheGroups();

    void textsFit_data();
    void textsFit();
};

// On model 65, an empty first group gets its first signal at row 1, column 1, with range 0 to 100.
void TestGroupEditor::addOnANewConfiguration()
{
    Groups groups;
    // The editor works on the array it is given, so each click shows in groups.g at once, without
    // OK.
    dlgGroupeEd editor(groups.g, 65);
    QCOMPARE(form(editor).lblNumberSign->text(), QStringLiteral("Number of signals: 0"));
    form(editor).pbAdd->click();
    const gui_data_content_t &group = groups.g[0];
    QCOMPARE(group.count, qint16(1));
    gui_data_item_t expected = placed(1, 1);
    expected.min = 0;
    expected.max = 100;
    COMPARE_ITEM(group.items[0], expected);
    QCOMPARE(form(editor).lblNumberSign->text(), QStringLiteral("Number of signals: 1"));
    // Only the shown group changes.
    for (int j = 1; j < MaxGroups; ++j)
        QCOMPARE(groups.g[j].count, qint16(0));
}

void TestGroupEditor::add_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<Items>("items");
    QTest::addColumn<int>("storedCount"); // -100: the number of items
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row"); // of the new signal, 0 for none
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("packch");

    // The new signal takes the record number after the last signal's, with kind and parameter
    // kept. Its cell is the first free one, taken column by column from the top, which here is (2,
    // 1).
    QTest::newRow("follows the last source") << 65 << Items{placed(1, 1, 1, 1, packSource(1, 2, 5))}
                                             << -100 << 2 << 2 << 1 << int(packSource(1, 2, 6));
    // The record number wraps from 255 to 0, and nothing else in packch changes.
    QTest::newRow("record number 255 is followed by 0")
        << 65 << Items{placed(1, 1, 1, 1, packSource(2, 0, 255))} << -100 << 2 << 2 << 1
        << int(packSource(2, 0, 0));
    // On model 69 (8 columns, 7 rows) column 1 is full, so the new signal goes to row 1 of column
    // 2.
    Items column;
    for (int r = 1; r <= 7; ++r)
        column << placed(r, 1);
    QTest::newRow("10-inch, first column taken")
        << 69 << column << -100 << 8 << 1 << 2 << int(packSource(0, 0, 2));
    // One signal spanning 7 rows and 8 columns covers the grid, so Add changes nothing.
    QTest::newRow("10-inch, all 56 cells taken")
        << 69 << Items{placed(1, 1, 7, 8)} << -100 << 1 << 0 << 0 << 0;
    QTest::newRow("4.3-inch, one signal fills the grid")
        << 64 << Items{placed(1, 1, 4, 4)} << -100 << 1 << 0 << 0 << 0;
    // The first item spans far past the 4 by 4 grid, but only its cell (4, 4) lies within it. With
    // rows 1 to 3 of column 1 taken, the new signal lands at (4, 1).
    QTest::newRow("cells beyond the grid are ignored")
        << 64 << Items{placed(4, 4, 9, 9), placed(1, 1, 3, 1)} << -100 << 3 << 4 << 1
        << int(packSource(0, 0, 2));
    // Fills all MaxGroupItems slots with distinct cells, six per column, so only the count stops
    // Add.
    Items fifteen;
    for (int k = 0; k < MaxGroupItems; ++k)
        fifteen << placed(1 + k % 6, 1 + k / 6);
    QTest::newRow("15 signals") << 65 << fifteen << -100 << 15 << 0 << 0 << 0;
    // A stored count of 16 is written back as 15, and no signal is added.
    QTest::newRow("stored count 16") << 65 << fifteen << 16 << 15 << 0 << 0 << 0;
    // A negative count reads as an empty group, so slot 0 is overwritten with a signal at (1, 1)
    // and record number 1.
    QTest::newRow("negative count counts as none")
        << 65 << Items{placed(3, 3)} << -2 << 1 << 1 << 1 << int(packSource(0, 0, 1));
}

void TestGroupEditor::add()
{
    QFETCH(int, model);
    QFETCH(Items, items);
    QFETCH(int, storedCount);
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, packch);

    Groups groups;
    fill(groups.g[0], items);
    if (storedCount != -100)
        groups.g[0].count = qint16(storedCount);
    const Groups before = groups;
    dlgGroupeEd editor(groups.g, model);
    form(editor).pbAdd->click();

    const gui_data_content_t &group = groups.g[0];
    QCOMPARE(int(group.count), count);
    for (int k = 0; k < MaxGroupItems; ++k) {
        // Only the slot Add filled may differ from the snapshot, and only when row marks an added
        // signal.
        if (row && k == count - 1) {
            QCOMPARE(int(group.items[k].row), row);
            QCOMPARE(int(group.items[k].column), column);
            QCOMPARE(int(group.items[k].packch), packch);
            QCOMPARE(group.items[k].max, 100.0f);
            // The limits and units of the slot stay as they were.
            QCOMPARE(group.items[k].lvl_HH, before.g[0].items[k].lvl_HH);
            QCOMPARE(group.items[k].idUnits, before.g[0].items[k].idUnits);
        } else {
            COMPARE_ITEM(group.items[k], before.g[0].items[k]);
        }
    }
    QCOMPARE(form(editor).lblNumberSign->text(),
             QStringLiteral("Number of signals: %1").arg(row ? count : before.g[0].count));
}

void TestGroupEditor::deleteRemovesTheLastSignal_data()
{
    // used is how many signals exist before Delete; selected is the signal shown in spbSignal.
    QTest::addColumn<int>("used");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // Delete takes the last signal, whichever one is selected.
    QTest::newRow("three, first selected") << 3 << 1 << 2 << "Number of signals: 2";
    QTest::newRow("three, last selected") << 3 << 3 << 2 << "Number of signals: 2";
    // A single remaining signal is never deleted.
    QTest::newRow("one stays") << 1 << 1 << 1 << "Number of signals: 1";
    // An empty group stays empty: no signal is made up from the first slot.
    QTest::newRow("none stays none") << 0 << 1 << 0 << "Number of signals: 0";
}

void TestGroupEditor::deleteRemovesTheLastSignal()
{
    QFETCH(int, used);
    QFETCH(int, selected);
    QFETCH(int, count);
    QFETCH(QString, text);

    Groups groups;
    Items items;
    // Each slot gets its own record number and lvl_HL, so a reused slot can be told apart from its
    // neighbours.
    for (int k = 0; k < used; ++k) {
        items << placed(1 + k, 1, 1, 1, packSource(0, 0, 1 + k));
        items.last().lvl_HL = 10.0f * (k + 1);
    }
    fill(groups.g[0], items);
    dlgGroupeEd editor(groups.g, 64);
    form(editor).spbSignal->setValue(selected);
    form(editor).pbDel->click();
    QCOMPARE(int(groups.g[0].count), count);
    QCOMPARE(form(editor).lblNumberSign->text(), text);
    // Delete only lowers count; the records stay in their slots.
    for (int k = 0; k < used; ++k)
        COMPARE_ITEM(groups.g[0].items[k], items[k]);

    if (used == 3) {
        // Add reuses the removed slot, keeping its limits.
        form(editor).pbAdd->click();
        // Slot 2 keeps lvl_HL 30 from before the Delete. Its record number, one past slot 1's 2,
        // is 3 again.
        QCOMPARE(groups.g[0].items[2].lvl_HL, 30.0f);
        QCOMPARE(int(groups.g[0].items[2].packch), int(packSource(0, 0, 3)));
    }
}

void TestGroupEditor::graphPage()
{
    Groups groups;
    fill(groups.g[0], {placed(1, 1), placed(2, 1)});
    dlgGroupeEd editor(groups.g, 64);
    // The preview needs a size before grab can paint it.
    form(editor).gvScreenV4->resize(500, 300);
    // Index 1 of cbxType makes the group a graph page and writes isChart at once.
    form(editor).cbxType->setCurrentIndex(1);
    QCOMPARE(int(groups.g[0].isChart), 1);
    const QImage image = form(editor).gvScreenV4->grab().toImage();
    // The graph page paints something other than light grey at (20, 20) and lays out no rectangle
    // for slot 0.
    QVERIFY(image.pixelColor(20, 20) != QColor(Qt::lightGray));
    QCOMPARE(form(editor).gvScreenV4->itemRects[0].left, GroupeScreen::NoRect);

    // Add and Delete also work on a graph page; the second Delete stops at one signal.
    form(editor).pbAdd->click();
    QCOMPARE(int(groups.g[0].count), 3);
    form(editor).pbDel->click();
    form(editor).pbDel->click();
    QCOMPARE(int(groups.g[0].count), 1);

    // Back on a cell page, the next paint gives slot 0 a rectangle again.
    form(editor).cbxType->setCurrentIndex(0);
    QCOMPARE(int(groups.g[0].isChart), 0);
    form(editor).gvScreenV4->grab();
    QCOMPARE(form(editor).gvScreenV4->itemRects[0].left, 6);
}

void TestGroupEditor::groupSelection()
{
    Groups groups;
    fill(groups.g[2], {placed(1, 1), placed(1, 2)});
    groups.g[2].isChart = 1;
    groups.g[4].isChart = 2; // a damaged flag, still a graph page
    dlgGroupeEd editor(groups.g, 65);
    GroupeScreen *preview = form(editor).gvScreenV4;
    // The preview starts on the first group, with the 6 columns of model 65.
    QCOMPARE(preview->group, &groups.g[0]);
    QCOMPARE(preview->columns, 6);
    form(editor).spbSignal->setValue(5);

    // spbGroupe counts from 1, so value 3 selects g[2]. Switching resets spbSignal to 1 and shows
    // that group's count and page kind.
    form(editor).spbGroupe->setValue(3);
    QCOMPARE(preview->group, &groups.g[2]);
    QCOMPARE(form(editor).lblNumberSign->text(), QStringLiteral("Number of signals: 2"));
    QCOMPARE(form(editor).cbxType->currentIndex(), 1);
    QCOMPARE(form(editor).spbSignal->value(), 1);
    // Leaving the first group writes nothing back into it.
    QCOMPARE(int(groups.g[0].isChart), 0);

    // An isChart of 2 shows as a graph page yet stays 2; switching away and back rewrites neither
    // flag.
    form(editor).spbGroupe->setValue(5);
    QCOMPARE(form(editor).cbxType->currentIndex(), 1);
    QCOMPARE(int(groups.g[4].isChart), 2);
    form(editor).spbGroupe->setValue(1);
    QCOMPARE(form(editor).cbxType->currentIndex(), 0);
    QCOMPARE(int(groups.g[2].isChart), 1);
    QCOMPARE(int(groups.g[4].isChart), 2);
}

// Signal 10 of a group of three can be edited; it joins the group only once the count
// reaches it. Cancel in the signal dialog keeps the slot as it was.
void TestGroupEditor::editAnySlot()
{
    Groups groups;
    fill(groups.g[1], {placed(1, 1), placed(2, 1), placed(3, 1)});
    const Groups before = groups;
    dlgGroupeEd editor(groups.g, 65);
    form(editor).spbGroupe->setValue(2);
    // Signal 10 is slot 9, past the count of 3.
    form(editor).spbSignal->setValue(10);
    {
        // Each answer lives in its own block, so it stops answering once the block ends.
        SignalAnswer answer([](dlgSignal *d) { form(*d).leMax->setText(QStringLiteral("55")); },
                            QDialogButtonBox::Ok);
        form(editor).pbEdit->click();
        QCOMPARE(answer.seen, 1);
    }
    // OK stores the new maximum in slot 9, while count stays 3.
    QCOMPARE(groups.g[1].items[9].max, 55.0f);
    QCOMPARE(int(groups.g[1].count), 3);
    {
        SignalAnswer answer(
            [](dlgSignal *d) {
                form(*d).leMax->setText(QStringLiteral("77"));
                form(*d).spbX->setValue(3);
            },
            QDialogButtonBox::Cancel);
        // Cancel drops both edits, even though the dialog's widgets write the record as they
        // change (see signalRoundTrip).
        form(editor).pbEdit->click();
        QCOMPARE(answer.seen, 1);
    }
    gui_data_item_t expected = before.g[1].items[9];
    expected.max = 55;
    COMPARE_ITEM(groups.g[1].items[9], expected);
    for (int k = 0; k < 3; ++k)
        COMPARE_ITEM(groups.g[1].items[k], before.g[1].items[k]);
}

void TestGroupEditor::doubleClickOpensTheSignal()
{
    Groups groups;
    fill(groups.g[0], {placed(1, 1), placed(2, 2)});
    const Groups before = groups;
    dlgGroupeEd editor(groups.g, 64);
    GroupeScreen *preview = form(editor).gvScreenV4;
    preview->resize(500, 300);
    // Painting fills itemRects, which the double-click is aimed at.
    preview->grab();
    // Slot 1 is the signal at (2, 2); the click goes to the middle of its rectangle.
    const GroupeScreen::ItemRect r = preview->itemRects[1];
    const QPoint middle((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    auto doubleClick = [&] {
        QMouseEvent event(QEvent::MouseButtonDblClick, middle, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers at once, so the modal signal dialog opens and is answered before this
        // call returns.
        QApplication::sendEvent(preview, &event);
    };
    {
        SignalAnswer answer([](dlgSignal *d) { form(*d).leMin->setText(QStringLiteral("-5")); },
                            QDialogButtonBox::Cancel);
        doubleClick();
        QCOMPARE(answer.seen, 1);
    }
    COMPARE_ITEM(groups.g[0].items[1], before.g[0].items[1]);
    {
        SignalAnswer answer([](dlgSignal *d) { form(*d).leMin->setText(QStringLiteral("-5")); },
                            QDialogButtonBox::Ok);
        doubleClick();
        QCOMPARE(answer.seen, 1);
    }
    QCOMPARE(groups.g[0].items[1].min, -5.0f);
    // Opening a signal by double-click leaves spbSignal at 1.
    QCOMPARE(form(editor).spbSignal->value(), 1);
    COMPARE_ITEM(groups.g[0].items[0], before.g[0].items[0]);
}

void TestGroupEditor::signalShowsTheRecord()
{
    // The asserts below show packSource(1, 4, 6) as kind index 1, parameter 4 and record number 6.
    gui_data_item_t item = placed(2, 3, 1, 2, packSource(1, 4, 6));
    item.min = 0;
    item.max = 1000;
    item.lvl_LL = -1.5f;
    item.lvl_LH = 123.4567f;
    item.lvl_HL = 1e7f;
    item.lvl_HH = 0.001f;
    item.color = 0x001F;
    dlgSignal dialog(&item, 69);
    const SignalForm ui = form(dialog);
    QCOMPARE(ui.leMin->text(), QStringLiteral("0"));
    QCOMPARE(ui.leMax->text(), QStringLiteral("1000"));
    QCOMPARE(ui.leLL->text(), QStringLiteral("-1.5"));
    // Values are shown with six significant digits: 123.4567 becomes 123.457 and 1e7 becomes
    // 1e+07.
    QCOMPARE(ui.leLH->text(), QStringLiteral("123.457"));
    QCOMPARE(ui.leHL->text(), QStringLiteral("1e+07"));
    QCOMPARE(ui.leHH->text(), QStringLiteral("0.001"));
    QCOMPARE(ui.cbxTypeCh->currentIndex(), 1);
    QCOMPARE(ui.spbNumberCh->value(), 6);
    QCOMPARE(ui.cbxParametr->currentIndex(), 4);
    QVERIFY(ui.cbxParametr->isEnabled());
    // spbY and spbSzY hold the row and row span; spbX and spbSzX hold the column and column span.
    QCOMPARE(ui.spbY->value(), 2);
    QCOMPARE(ui.spbX->value(), 3);
    QCOMPARE(ui.spbSzY->value(), 1);
    QCOMPARE(ui.spbSzX->value(), 2);
    // Colour 0x001F puts 31 in the low five bits, shown as blue 31 × 8 = 248.
    QCOMPARE(ui.pbColor->palette().color(QPalette::ButtonText), QColor(0, 0, 248));
    QVERIFY(ui.leMin->inputMethodHints() & Qt::ImhFormattedNumbersOnly);
}

void TestGroupEditor::signalRoundTrip_data()
{
    QTest::addColumn<SignalEdit>("edit");
    QTest::addColumn<ItemChange>("change");
    // Each row pairs a widget edit with the change it must make to the record, and nothing else.
    auto row = [](const char *name, SignalEdit edit, ItemChange change) {
        QTest::newRow(name) << edit << change;
    };
    // Only the kind changes in packch; parameter 3 and record number 5 stay.
    row(
        "kind", [](const SignalForm &u) { u.cbxTypeCh->setCurrentIndex(2); },
        [](gui_data_item_t &i) { i.packch = packSource(2, 3, 5); });
    row(
        "record number", [](const SignalForm &u) { u.spbNumberCh->setValue(7); },
        [](gui_data_item_t &i) { i.packch = packSource(1, 3, 7); });
    // The record number survives the parameter choice.
    row(
        "parameter", [](const SignalForm &u) { u.cbxParametr->setCurrentIndex(8); },
        [](gui_data_item_t &i) { i.packch = packSource(1, 8, 5); });
    row(
        "minimum", [](const SignalForm &u) { u.leMin->setText(QStringLiteral("1.5")); },
        [](gui_data_item_t &i) { i.min = 1.5f; });
    // "1,5" does not parse and is stored as 0.
    row(
        "maximum, decimal comma",
        [](const SignalForm &u) { u.leMax->setText(QStringLiteral("1,5")); },
        [](gui_data_item_t &i) { i.max = 0; });
    row(
        "emergency minimum", [](const SignalForm &u) { u.leLL->setText(QStringLiteral("-2")); },
        [](gui_data_item_t &i) { i.lvl_LL = -2; });
    // Blanks around the number are ignored.
    row(
        "pre-emergency minimum, blanks",
        [](const SignalForm &u) { u.leLH->setText(QStringLiteral(" 3.25 ")); },
        [](gui_data_item_t &i) { i.lvl_LH = 3.25f; });
    // A lone minus does not parse and is stored as 0.
    row(
        "pre-emergency maximum, lone minus",
        [](const SignalForm &u) { u.leHL->setText(QStringLiteral("-")); },
        [](gui_data_item_t &i) { i.lvl_HL = 0; });
    // Exponent notation is read: 1e3 stores 1000.
    row(
        "emergency maximum", [](const SignalForm &u) { u.leHH->setText(QStringLiteral("1e3")); },
        [](gui_data_item_t &i) { i.lvl_HH = 1000; });
    row(
        "column", [](const SignalForm &u) { u.spbX->setValue(8); },
        [](gui_data_item_t &i) { i.column = 8; });
    row(
        "row", [](const SignalForm &u) { u.spbY->setValue(7); },
        [](gui_data_item_t &i) { i.row = 7; });
    row(
        "column span", [](const SignalForm &u) { u.spbSzX->setValue(4); },
        [](gui_data_item_t &i) { i.column_span = 4; });
    row(
        "row span", [](const SignalForm &u) { u.spbSzY->setValue(3); },
        [](gui_data_item_t &i) { i.row_span = 3; });
    // No check ties the minimum to the maximum.
    row(
        "minimum above maximum is kept",
        [](const SignalForm &u) { u.leMin->setText(QStringLiteral("5000")); },
        [](gui_data_item_t &i) { i.min = 5000; });
}

// Each widget writes its own field at once and leaves every other field alone.
void TestGroupEditor::signalRoundTrip()
{
    QFETCH(SignalEdit, edit);
    QFETCH(ItemChange, change);
    gui_data_item_t item = placed(2, 2, 1, 1, packSource(1, 3, 5));
    item.min = 10;
    item.max = 20;
    item.lvl_LL = 11;
    item.lvl_LH = 12;
    item.lvl_HL = 18;
    item.lvl_HH = 19;
    item.color = 0x1234;
    item.idUnits = 42;
    gui_data_item_t expected = item;
    change(expected);

    // No button is pressed, so the edit alone must have changed the record.
    dlgSignal dialog(&item, 69);
    edit(form(dialog));
    COMPARE_ITEM(item, expected);
}

// Values the widgets cannot show are shown clamped or unselected; OK without an edit
// writes none of them back.
void TestGroupEditor::signalOkWithoutEditKeepsTheRecord()
{
    // Row 7, column 9, the spans, kind 5 and record 40 lie outside what model 64's widgets can
    // show.
    gui_data_item_t item = placed(7, 9, 6, 12, packSource(5, 12, 40));
    item.max = 1234567;
    item.lvl_HH = 0.1f;
    item.color = 0xABCD;
    item.idUnits = 7;
    const gui_data_item_t before = item;
    dlgSignal dialog(&item, 64);
    // Row 7 is clamped to model 64's 4 rows and record 40 to 16. Kind 5 leaves cbxTypeCh with no
    // selection.
    QCOMPARE(form(dialog).spbY->value(), 4);
    QCOMPARE(form(dialog).spbNumberCh->value(), 16);
    QCOMPARE(form(dialog).cbxTypeCh->currentIndex(), -1);
    // Written back, six significant digits would turn 1234567 into 1234570.
    QCOMPARE(form(dialog).leMax->text(), QStringLiteral("1.23457e+06"));
    // The dialog is shown and focus passes through two line edits, so a write on focus loss would
    // show up in the record.
    dialog.show();
    form(dialog).leMax->setFocus();
    form(dialog).leHH->setFocus();
    clickButton(&dialog, QDialogButtonBox::Ok);
    // Accepted, yet the record equals the one before: no clamped or rounded value was stored.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    COMPARE_ITEM(item, before);
}

void TestGroupEditor::signalGridLimits_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("10-inch") << 69 << 8 << 7;
    QTest::newRow("7-inch") << 65 << 6 << 6;
    QTest::newRow("4.3-inch") << 64 << 4 << 4;
    // Models other than 64, 65 and 69 get the 4 by 4 grid.
    QTest::newRow("other") << 3 << 4 << 4;
}

void TestGroupEditor::signalGridLimits()
{
    QFETCH(int, model);
    QFETCH(int, columns);
    QFETCH(int, rows);
    gui_data_item_t item = placed(1, 1);
    dlgSignal dialog(&item, model);
    QCOMPARE(form(dialog).spbX->maximum(), columns);
    QCOMPARE(form(dialog).spbSzX->maximum(), columns);
    QCOMPARE(form(dialog).spbY->maximum(), rows);
    QCOMPARE(form(dialog).spbSzY->maximum(), rows);
    QCOMPARE(form(dialog).spbX->minimum(), 1);
}

void TestGroupEditor::signalSourceKind()
{
    // Kind 0 disables the parameter widgets and allows record numbers up to 32.
    gui_data_item_t item = placed(1, 1, 1, 1, packSource(0, 5, 12));
    dlgSignal dialog(&item, 65);
    const SignalForm ui = form(dialog);
    QVERIFY(!ui.cbxParametr->isEnabled());
    QVERIFY(!ui.lblParametr->isEnabled());
    QCOMPARE(ui.spbNumberCh->maximum(), 32);

    // Switching to kind 1 clamps record 12 to its maximum of 8 and writes kind and number into
    // packch at once.
    ui.cbxTypeCh->setCurrentIndex(1);
    QVERIFY(ui.cbxParametr->isEnabled());
    QVERIFY(ui.lblParametr->isEnabled());
    QCOMPARE(ui.spbNumberCh->maximum(), 8);
    QCOMPARE(ui.spbNumberCh->value(), 8);
    QCOMPARE(int(item.packch), int(packSource(1, 5, 8)));

    // Kind 2 allows up to 16 and disables the parameter widgets again.
    ui.cbxTypeCh->setCurrentIndex(2);
    QVERIFY(!ui.cbxParametr->isEnabled());
    QCOMPARE(ui.spbNumberCh->maximum(), 16);
    ui.spbNumberCh->setValue(16);
    ui.cbxTypeCh->setCurrentIndex(0);
    QCOMPARE(ui.spbNumberCh->maximum(), 32);
    QCOMPARE(int(item.packch), int(packSource(0, 5, 16))); // the parameter is kept
}

void TestGroupEditor::signalColour_data()
{
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QColor>("shown");
    // Colours are stored as 5, 6 and 5 bits: red 255 keeps its top 5 bits as 0xF800. Each field is
    // shown shifted back, so 31 × 8 = 248.
    QTest::newRow("red") << QColor(255, 0, 0) << 0xF800 << QColor(248, 0, 0);
    // White stores 0xFFFF and shows as 248, 252, 248, because the 6-bit green gives 63 × 4 = 252.
    QTest::newRow("white") << QColor(255, 255, 255) << 0xFFFF << QColor(248, 252, 248);
    // Red and blue below 8 and green below 4 are lost.
    QTest::newRow("low bits dropped") << QColor(7, 3, 7) << 0x0000 << QColor(0, 0, 0);
    // Green 128 is 32 in six bits, and 32 << 5 = 0x0400. Blue 64 is 8, giving 0x0408. Both show
    // back exactly.
    QTest::newRow("green and blue") << QColor(0, 128, 64) << 0x0408 << QColor(0, 128, 64);
    // Cancel in the colour dialog keeps the colour the signal had.
    QTest::newRow("cancelled") << QColor() << 0x07E0 << QColor(0, 252, 0);
}

void TestGroupEditor::signalColour()
{
    QFETCH(QColor, chosen);
    QFETCH(int, stored);
    QFETCH(QColor, shown);
    gui_data_item_t item = placed(1, 1);
    item.color = 0x07E0;
    dlgSignal dialog(&item, 64);
    QColor initial;
    // askColor is replaced so the test sees the starting colour and supplies the answer. An
    // invalid QColor is the Cancel case.
    dialog.askColor = [&](const QColor &start, QWidget *) {
        initial = start;
        return chosen;
    };
    form(dialog).pbColor->click();
    // The picker starts from white, not from the signal's colour.
    QCOMPARE(initial, QColor(Qt::white));
    QCOMPARE(int(item.color), stored);
    const QPalette palette = form(dialog).pbColor->palette();
    // All three colour groups must show the colour, so it holds when the button is inactive or
    // disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(palette.color(group, QPalette::ButtonText), shown);
}

namespace
{

struct Window {
    // Uses the main window's own device, found by object name. It is set to model 69 with one
    // signal in the first group and two in the fourth, and modified is cleared so the tests can
    // see whether the action sets it.
    Window()
    {
        device = window.findChild<Vorna3Device *>(QStringLiteral("wgtVorna3Device"));
        device->model = 69;
        fill(device->groups[0], {placed(1, 1, 1, 1, packSource(1, 0, 2))});
        fill(device->groups[3], {placed(2, 2), placed(3, 3)});
        device->modified = 0;
    }
    void runEditor(std::function<void(dlgGroupeEd *)> edit, QDialogButtonBox::StandardButton button)
    {
        // Capturing by reference works because the answer lives until trigger returns, and the
        // editor is answered within that call.
        ModalAnswer answer([&](QWidget *modal) {
            auto *editor = qobject_cast<dlgGroupeEd *>(modal);
            if (!editor)
                return;
            // The editor is opened with no parent widget.
            QVERIFY(!editor->parentWidget());
            ++seen;
            edit(editor);
            clickButton(editor, button);
        });
        window.findChild<QAction *>(QStringLiteral("actiontbtGroupeEd"))->trigger();
    }
    QByteArray save(const QString &path)
    {
        // Removing the file first means a failed save cannot leave earlier bytes behind; a failed
        // save returns an empty array.
        QFile::remove(path);
        if (!device->saveConfigIni(path))
            return QByteArray();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    MainWindow window;
    Vorna3Device *device;
    int seen = 0;
};

// In the first group, two Adds bring the count to 3 and the group becomes a graph page. In the
// fourth group, Delete leaves one signal, and the sixth group gets its first signal.
void editALot(dlgGroupeEd *editor)
{
    form(*editor).pbAdd->click();
    form(*editor).pbAdd->click();
    form(*editor).cbxType->setCurrentIndex(1);
    form(*editor).spbGroupe->setValue(4);
    form(*editor).pbDel->click();
    form(*editor).spbGroupe->setValue(6);
    form(*editor).pbAdd->click();
}

} // namespace

// Cancel must leave both the modified flag and the saved file as they were, however much was
// edited.
void TestGroupEditor::actionCancelLeavesTheFileAsItWas()
{
    QTemporaryDir dir;
    Window w;
    const QByteArray before = w.save(dir.filePath(QStringLiteral("before.vn3")));
    QVERIFY(before.contains("[Groupes]"));
    w.runEditor(editALot, QDialogButtonBox::Cancel);
    QCOMPARE(w.seen, 1);
    QCOMPARE(int(w.device->modified), 0);
    QCOMPARE(w.save(dir.filePath(QStringLiteral("after.vn3"))), before);
}

void TestGroupEditor::actionOkKeepsTheGroups()
{
    QTemporaryDir dir;
    Window w;
    // OK marks the configuration modified and keeps every edit editALot made.
    w.runEditor(editALot, QDialogButtonBox::Ok);
    QCOMPARE(w.seen, 1);
    QCOMPARE(int(w.device->modified), 1);
    const QString path = dir.filePath(QStringLiteral("after.vn3"));
    const QByteArray text = w.save(path);
    QVERIFY(text.contains("[Groupes]"));

    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Groupes"));
    QCOMPARE(ini.value(QStringLiteral("Group0/count")).toInt(), 3);
    // The file says "true"; the settings class reads that as no integer.
    QCOMPARE(ini.value(QStringLiteral("Group0/isChart")).toString(), QStringLiteral("true"));
    QCOMPARE(ini.value(QStringLiteral("Group0/Item1/row")).toInt(), 2);
    QCOMPARE(ini.value(QStringLiteral("Group0/Item1/column")).toInt(), 1);
    // Slot 1 follows the record number 2 set in Window, and slot 2 follows slot 1, hence 4.
    QCOMPARE(ini.value(QStringLiteral("Group0/Item2/packch")).toInt(), int(packSource(1, 0, 4)));
    QCOMPARE(ini.value(QStringLiteral("Group0/Item2/max")).toDouble(), 100.0);
    QCOMPARE(ini.value(QStringLiteral("Group3/count")).toInt(), 1);
    QCOMPARE(ini.value(QStringLiteral("Group3/Item0/row")).toInt(), 2);
    // Slots past a group's count are not written to the file.
    QVERIFY(!ini.contains(QStringLiteral("Group3/Item1/row")));
    QCOMPARE(ini.value(QStringLiteral("Group5/count")).toInt(), 1);
    QCOMPARE(ini.value(QStringLiteral("Group5/Item0/packch")).toInt(), 0x0100);
    QCOMPARE(ini.value(QStringLiteral("Group1/count")).toInt(), 0);
    QCOMPARE(ini.value(QStringLiteral("Group1/TKey")).toInt(), 3);
    QVERIFY(!ini.contains(QStringLiteral("Group1/Item0/row")));
}

void TestGroupEditor::textsFit_data()
{
    QTest::addColumn<bool>("russian");
    QTest::newRow("English") << false;
    QTest::newRow("Russian") << true;
}

void TestGroupEditor::textsFit()
{
    QFETCH(bool, russian);
    // The translation is held to the end of the test, so both dialogs are built with it.
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation.reset(new RussianTranslation);
        QVERIFY(translation->isLoaded());
    }
    Groups groups;
    // The second signal is of kind 1, which enables the parameter widgets (see signalSourceKind),
    // so their texts are checked as well.
    fill(groups.g[0], {placed(1, 1), placed(1, 2, 1, 1, packSource(1, 4, 2))});
    dlgGroupeEd editor(groups.g, 69);
    // cutTexts lists the texts that do not fit their widgets; the failure message shows them all.
    QStringList cut = cutTexts(&editor);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    gui_data_item_t item = placed(1, 1, 1, 1, packSource(1, 4, 2));
    dlgSignal dialog(&item, 69);
    cut = cutTexts(&dialog);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    if (russian) {
        // The Russian texts must actually differ from the English ones.
        QVERIFY(editor.windowTitle() != QLatin1String("Group Editor"));
        QVERIFY(form(editor).lblNumberSign->text().endsWith(QLatin1String(" 2")));
        QVERIFY(!form(editor).lblNumberSign->text().startsWith(QLatin1String("Number")));
        QVERIFY(dialog.windowTitle() != QLatin1String("Edit signal"));
    }
}

QTEST_MAIN(TestGroupEditor)
#include "tst_groupeditor.moc"
