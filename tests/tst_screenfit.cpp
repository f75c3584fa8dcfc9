// The main window and the dialogs larger than a small screen, as they open on the screen
// of the X server the test runs on (one run at 800x600, one at 1280x900): inside the
// screen's available area, their buttons in view and every field within reach, and where
// their own size fits, at that size and not scrolled.
#include "dialogs/dlgcomset.h"
#include "mainwindow/dlgoperativedata.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/windowfit.h"
#include "model/vorna3device.h"
#include "support/fullconfig.h"
#include "support/onscreen.h"
#include "support/textfit.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <algorithm>
#include <memory>

namespace
{
enum class Window { CurrentValues, ComPorts, Main };
} // namespace
Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(QDialogButtonBox::StandardButtons)

namespace
{

constexpr int Vorna4 = 65;

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// A main window holding a full configuration, and the window under test opened from it
// as its action opens it.
struct Opened {
    explicit Opened(Window which)
    {
        device = main.findChild<Vorna3Device *>(QStringLiteral("wgtVorna3Device"));
        FullConfig::fill(*device, Vorna4);
        main.show();
        switch (which) {
        case Window::CurrentValues:
            dialog = std::make_unique<dlgOperativeData>(device, &main);
            break;
        case Window::ComPorts:
            std::copy(std::begin(device->settingCom), std::end(device->settingCom), ports);
            std::copy(std::begin(device->ExtDev), std::end(device->ExtDev), extDev);
            dialog = std::make_unique<dlgComSet>(ports, device->model, extDev);
            break;
        case Window::Main:
            break;
        }
        if (dialog)
            dialog->show();
    }

    QWidget &window() { return dialog ? *dialog : static_cast<QWidget &>(main); }

    MainWindow main;
    Vorna3Device *device = nullptr;
    SettingCom ports[MaxSettingCom];
    quint8 extDev[sizeof device->ExtDev];
    std::unique_ptr<QDialog> dialog;
};

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowFitsScreen_data();
    void windowFitsScreen();
};

void TestScreenFit::initTestCase()
{
    qRegisterMetaType<Window>();
    fitWindowsWhenShown();
}

void TestScreenFit::windowFitsScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QSize>("size"); // its own size; none for a form that sizes itself
    QTest::addColumn<bool>("keepsSize");
    QTest::addColumn<QDialogButtonBox::StandardButtons>("buttons");
    QTest::addColumn<QStringList>("fields");
    using Buttons = QDialogButtonBox::StandardButtons;
    const QStringList ports{"label_5",         "cbxCom1Protocol", "label_10",
                            "cbxCom2Protocol", "label_15",        "cbxCom3Protocol"};
    const QSize small(800, 600);
    for (const QSize screen : {small, QSize(1280, 900)}) {
        const bool keeps = screen != small;
        for (bool russian : {false, true}) {
            auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2, %3")
                                   .arg(QLatin1String(name), sizeText(screen),
                                        QLatin1String(russian ? "Russian" : "English"))));
            };
            row("current values") << screen << Window::CurrentValues << russian << QSize(864, 600)
                                  << keeps << Buttons(QDialogButtonBox::Close)
                                  << QStringList{"tblData"};
            row("COM ports") << screen << Window::ComPorts << russian << QSize() << keeps
                             << Buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel) << ports;
            row("main window") << screen << Window::Main << russian << QSize(988, 549) << keeps
                               << Buttons()
                               << QStringList{"mainToolBar", "wgtVorna3Device", "statusBar"};
        }
    }
}

// However small the screen, the window opens inside it: its buttons are in view as it
// opens, and every field can be scrolled to. On a screen with room for it the window keeps
// its own size, and nothing in it scrolls.
void TestScreenFit::windowFitsScreen()
{
    QFETCH(QSize, screen);
    QFETCH(Window, window);
    QFETCH(bool, russian);
    QFETCH(QSize, size);
    QFETCH(bool, keepsSize);
    QFETCH(QDialogButtonBox::StandardButtons, buttons);
    QFETCH(QStringList, fields);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    if (available.size() != screen)
        QSKIP(qPrintable(QStringLiteral("for a screen of %1").arg(sizeText(screen))));
    std::unique_ptr<RussianTranslation> catalogues;
    if (russian) {
        catalogues = std::make_unique<RussianTranslation>();
        QVERIFY(catalogues->isLoaded());
    }
    Opened opened(window);
    QWidget &shown = opened.window();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    const QString where = QStringLiteral("%1 at %2, %3")
                              .arg(shown.windowTitle(), sizeText(shown.frameGeometry().size()))
                              .arg(shown.frameGeometry().left());

    QVERIFY2(available.contains(shown.frameGeometry()), qPrintable(where));
    if (buttons) {
        auto *box = shown.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(box);
        for (QAbstractButton *button : box->buttons())
            QVERIFY2(shownWhole(*button), qPrintable(where + QLatin1String(": ") + button->text()));
    }
    for (const QString &name : fields) {
        auto *field = shown.findChild<QWidget *>(name);
        QVERIFY2(field, qPrintable(name));
        scrollTo(*field);
        QVERIFY2(shownWhole(*field), qPrintable(where + QLatin1String(": ") + name));
    }

    if (keepsSize) {
        QCOMPARE(shown.size(), size.isValid() ? size : shown.sizeHint());
        QVERIFY(shown.findChildren<QScrollArea *>().isEmpty());
    }
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
