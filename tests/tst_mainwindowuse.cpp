// The main window as a user meets it: every edit is asked about before it is lost, the
// tool bar stays, the screen shows a new configuration at once, disabled actions look
// disabled and no text of the window is cut.
#include "mainwindow/mainwindow.h"
#include "model/vorna3device.h"
#include "support/configbuilder.h"
#include "support/contextmenu.h"
#include "support/modalanswer.h"
#include "support/recordingdevice.h"
#include "support/textfit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <functional>

namespace
{

const char *const unsavedQuestion = "The current configuration has not been saved.";

Vorna3Device *deviceOf(MainWindow &window)
{
    return window.findChild<Vorna3Device *>(QStringLiteral("wgtVorna3Device"));
}

QAction *actionOf(MainWindow &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

QPoint centreOf(const RecordHeader &r)
{
    return QPoint(r.x + 19, r.y + 19);
}

// A shown main window holding a saved heat site: 8 primary channels, a supply and a
// return pipeline, the site. The screen has been painted, so the icons have positions.
struct ShownWindow {
    ShownWindow()
    {
        device = deviceOf(window);
        ConfigBuilder::heatSite(*device);
        device->modified = 0;
        window.show();
    }

    bool painted()
    {
        return QTest::qWaitForWindowExposed(&window) &&
               QTest::qWaitFor([this] { return device->pipeCh[0].shown != 0; });
    }

    MainWindow window;
    Vorna3Device *device = nullptr;
};

// The roads by which the user changes the configuration in the main window.
using Road = std::function<void(ShownWindow &)>;

void menuEntry(ShownWindow &w, const RecordHeader &record, const char *entry)
{
    const QStringList offered =
        chooseFromContextMenu(*w.device, centreOf(record), QLatin1String(entry));
    QVERIFY2(offered.contains(QLatin1String(entry)), qPrintable(offered.join(QLatin1Char(','))));
}

// Runs an action whose dialog the user accepts with OK; a message box on the way is
// answered with its default button.
void acceptDialog(ShownWindow &w, const char *action)
{
    ModalAnswer ok([](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (QAbstractButton *button = box->defaultButton())
                button->click();
            else
                box->accept();
            return;
        }
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (!dialog)
            return;
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        if (buttons && buttons->button(QDialogButtonBox::Ok))
            buttons->button(QDialogButtonBox::Ok)->click();
        else
            dialog->accept();
    });
    actionOf(w.window, action)->trigger();
    QVERIFY2(ok.answered() > 0, action);
}

void doubleClick(ShownWindow &w, const RecordHeader &record)
{
    ModalAnswer ok([](QWidget *modal) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->accept();
    });
    const QPoint at = centreOf(record);
    QMouseEvent event(QEvent::MouseButtonDblClick, at, w.device->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.device, &event);
    QVERIFY(ok.answered() > 0);
}

const QVector<QPair<const char *, Road>> &roads()
{
    static const QVector<QPair<const char *, Road>> table = {
        {"model choice", [](ShownWindow &w) { actionOf(w.window, "actionModel")->trigger(); }},
        {"menu: delete a channel",
         [](ShownWindow &w) { menuEntry(w, w.device->primCh[0], "Delete channel"); }},
        {"menu: insert a pipeline",
         [](ShownWindow &w) { menuEntry(w, w.device->pipeCh[0], "Insert channel"); }},
        {"menu: withdraw a pipeline from service",
         [](ShownWindow &w) { menuEntry(w, w.device->pipeCh[1], "Withdraw from service"); }},
        {"menu: put a pipeline on service",
         [](ShownWindow &w) {
             w.device->pipeCh[1].calced = 0;
             menuEntry(w, w.device->pipeCh[1], "To put on service");
         }},
        {"double click: edit a channel",
         [](ShownWindow &w) { doubleClick(w, w.device->primCh[2]); }},
        {"add a sensor", [](ShownWindow &w) { acceptDialog(w, "actionTbtSensor"); }},
        {"add a heat unit", [](ShownWindow &w) { acceptDialog(w, "actionTbtSite"); }},
        {"add a formula", [](ShownWindow &w) { acceptDialog(w, "actionTbtFormul"); }},
        {"add a control channel", [](ShownWindow &w) { acceptDialog(w, "actionTbtControl"); }},
        {"COM ports", [](ShownWindow &w) { acceptDialog(w, "actionTbtRS232"); }},
        {"Ethernet", [](ShownWindow &w) { acceptDialog(w, "actionTbtEthernet"); }},
        {"system settings", [](ShownWindow &w) { acceptDialog(w, "actionTbtSystem"); }},
        {"user area", [](ShownWindow &w) { acceptDialog(w, "actionTbtUserArea"); }},
        {"group editor",
         [](ShownWindow &w) {
             w.device->model = 65;
             w.window.showModel();
             acceptDialog(w, "actiontbtGroupeEd");
         }},
    };
    return table;
}

// What follows the edit, and how to see that it went ahead.
enum Then { ThenNew, ThenOpen, ThenExit, ThenCloseWindow };

} // namespace

Q_DECLARE_METATYPE(Then)

class TestMainWindowUse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void editsAreAskedAbout_data();
    void editsAreAskedAbout();
    void toolBarCannotBeHidden();

    void modelChoiceRepaints();
    void openShowsFinalLayout();

    void disabledIconsLookDisabled();
    void noTextIsCut_data();
    void noTextIsCut();

private:
    QTemporaryDir dir;
    QString vorna4File; // a saved Vorna 4 configuration with 2 primary channels
};

void TestMainWindowUse::initTestCase()
{
    QVERIFY(dir.isValid());
    vorna4File = dir.filePath(QStringLiteral("vorna4.vn3"));
    Vorna3Device source;
    source.model = 65;
    source.CntPrimCh = 2;
    QVERIFY(source.saveConfigIni(vorna4File));
}

void TestMainWindowUse::editsAreAskedAbout_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<Then>("then");
    const QPair<const char *, Then> thens[] = {{"New", ThenNew},
                                               {"Open", ThenOpen},
                                               {"Exit", ThenExit},
                                               {"closing the window", ThenCloseWindow}};
    for (int r = 0; r < roads().size(); ++r)
        for (const auto &then : thens)
            QTest::addRow("%s, then %s", roads()[r].first, then.first) << r << then.second;
}

// Each edit sets the flag; New, Open, Exit and the window's close button then ask. Cancel
// keeps the edit and the program, OK goes on without it.
void TestMainWindowUse::editsAreAskedAbout()
{
    QFETCH(int, road);
    QFETCH(Then, then);
    ShownWindow w;
    QVERIFY(w.painted());
    roads()[road].second(w);
    QVERIFY(w.device->modified);
    const int channels = w.device->CntPrimCh;

    int opened = 0;
    w.window.askOpenFileName = [&](QWidget *, const QString &, const QString &, const QString &) {
        ++opened;
        return ChosenFile{vorna4File, QString()};
    };
    auto act = [&] {
        switch (then) {
        case ThenNew:
            actionOf(w.window, "actionTbtNew")->trigger();
            break;
        case ThenOpen:
            actionOf(w.window, "actionTbtOpenFile")->trigger();
            break;
        case ThenExit:
            actionOf(w.window, "actionTbtQuit")->trigger();
            break;
        case ThenCloseWindow:
            w.window.windowHandle()->close();
            break;
        }
    };

    {
        MessageBoxAnswers keep(QMessageBox::Cancel);
        act();
        QCOMPARE(keep.seen.size(), 1);
        QCOMPARE(keep.seen[0].text, QLatin1String(unsavedQuestion));
        QCOMPARE(keep.seen[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    }
    QVERIFY(w.device->modified);
    QCOMPARE(w.device->CntPrimCh, channels);
    QCOMPARE(opened, 0);
    QVERIFY(w.window.isVisible());

    {
        MessageBoxAnswers drop(QMessageBox::Ok);
        act();
        QCOMPARE(drop.seen.size(), 1);
        QCOMPARE(drop.seen[0].text, QLatin1String(unsavedQuestion));
    }
    switch (then) {
    case ThenNew:
        QCOMPARE(w.device->CntPrimCh, 0);
        QVERIFY(w.window.isVisible());
        break;
    case ThenOpen:
        QCOMPARE(opened, 1);
        QCOMPARE(w.device->CntPrimCh, 2);
        QVERIFY(w.window.isVisible());
        break;
    case ThenExit:
    case ThenCloseWindow:
        QVERIFY(!w.window.isVisible());
        break;
    }
}

// A right click on the bar or on one of its buttons offers nothing, so the bar that holds
// Save and Exit is never hidden.
void TestMainWindowUse::toolBarCannotBeHidden()
{
    ShownWindow w;
    QVERIFY(w.painted());
    auto *bar = w.window.findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    QVERIFY(bar);
    QWidget *button = bar->widgetForAction(actionOf(w.window, "actionTbtSaveFile"));
    QVERIFY(button);
    const QPoint emptyPart(bar->width() - 5, bar->height() / 2);
    QVERIFY(!bar->childAt(emptyPart));
    for (const auto &[target, at] :
         {std::pair<QWidget *, QPoint>{bar, emptyPart}, {button, button->rect().center()}}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        QWidget *popup = QApplication::activePopupWidget();
        if (popup)
            popup->close();
        QVERIFY2(!popup, qPrintable(target->objectName()));
    }
    QVERIFY(bar->isVisible());
}

// The terminal strip of the Vorna 3 leaves the screen as soon as the model changes to a
// Vorna 4: the screen itself is repainted, not only the next paint computed.
void TestMainWindowUse::modelChoiceRepaints()
{
    ShownWindow w;
    QVERIFY(w.painted());
    auto terminalPixels = [&] {
        const QImage shot =
            QGuiApplication::primaryScreen()->grabWindow(w.window.winId()).toImage();
        // The band of the strip, below the four rows of icons.
        const int stripTop = 4 * ((w.device->height() - 38) / 5);
        const QRect area(w.device->mapTo(&w.window, QPoint(0, stripTop)),
                         QSize(w.device->width(), w.device->height() - stripTop));
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                n += c == QColor(192, 192, 192) || c == QColor(192, 192, 0);
            }
        return n;
    };
    QTRY_VERIFY(terminalPixels() > 500);
    actionOf(w.window, "actionModel")->trigger();
    QCOMPARE(w.device->model, quint16(64));
    QTRY_COMPARE(terminalPixels(), 0);

    for (const PaintOp &op : recordPaint(*w.device, w.device->size()))
        QVERIFY(op.kind != PaintOp::Ellipse);
}

// The first paint after Open already stands where later paints keep it: a control channel
// that follows a pipeline in a later column does not start in the pipeline's old column.
void TestMainWindowUse::openShowsFinalLayout()
{
    const QString path = dir.filePath(QStringLiteral("control.vn3"));
    {
        Vorna3Device source;
        source.model = 65;
        for (int i = 0; i < 3; ++i) {
            QString name;
            source.addPrimCh(1, name, 100);
        }
        PipeCh &pipe = source.pipeCh[source.CntPipeCh++];
        pipe.name = QStringLiteral("Pipe");
        pipe.tmedium = 2;
        pipe.chP = 3;
        pipe.calced = 1;
        ConfigBuilder::control(source, 2, KindPipe, 1);
        QVERIFY(source.saveConfigIni(path));
    }
    ShownWindow w;
    QVERIFY(w.painted());
    QCOMPARE(w.device->pipeCh[0].screenIndex, 2); // the heat site's supply, before Open
    w.device->pipeCh[0].screenIndex = 0;
    w.window.askOpenFileName = [&](QWidget *, const QString &, const QString &, const QString &) {
        return ChosenFile{path, QString()};
    };
    MessageBoxAnswers boxes(QMessageBox::Ok);
    actionOf(w.window, "actionTbtOpenFile")->trigger();
    QCOMPARE(w.device->CntControlCh, 1);

    auto icons = [](const QVector<PaintOp> &ops) {
        QVector<QRect> out;
        for (const PaintOp &op : ops)
            if (op.kind == PaintOp::Path)
                out << op.rect.toRect();
        return out;
    };
    const QVector<QRect> first = icons(recordPaint(*w.device, w.device->size()));
    QCOMPARE(w.device->controlCh[0].screenIndex, 2);
    QCOMPARE(icons(recordPaint(*w.device, w.device->size())), first);
}

// A disabled action's icon has no colour and at most half the opacity of its enabled look.
void TestMainWindowUse::disabledIconsLookDisabled()
{
    MainWindow window;
    deviceOf(window)->model = 65;
    window.showModel();
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->icon().isNull())
            continue;
        const QImage normal = action->icon().pixmap(24, QIcon::Normal).toImage();
        const QImage disabled = action->icon().pixmap(24, QIcon::Disabled).toImage();
        qint64 normalAlpha = 0;
        qint64 disabledAlpha = 0;
        int saturation = 0;
        for (int y = 0; y < normal.height(); ++y)
            for (int x = 0; x < normal.width(); ++x) {
                normalAlpha += normal.pixelColor(x, y).alpha();
                const QColor c = disabled.pixelColor(x, y);
                disabledAlpha += c.alpha();
                if (c.alpha() > 0)
                    saturation = qMax(saturation, c.hsvSaturation());
            }
        QVERIFY2(disabledAlpha * 2 <= normalAlpha, qPrintable(action->objectName()));
        QVERIFY2(saturation == 0, qPrintable(action->objectName()));
    }
}

void TestMainWindowUse::noTextIsCut_data()
{
    QTest::addColumn<bool>("russian");
    QTest::newRow("English") << false;
    QTest::newRow("Russian") << true;
}

void TestMainWindowUse::noTextIsCut()
{
    QFETCH(bool, russian);
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation = std::make_unique<RussianTranslation>();
        QVERIFY(translation->isLoaded());
    }
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList cut = cutTexts(&window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestMainWindowUse)
#include "tst_mainwindowuse.moc"
