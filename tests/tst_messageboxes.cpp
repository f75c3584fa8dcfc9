// The program's message boxes and dialogs as the window manager shows them: wide enough
// for their titles, inside the screen, and the boxes gone from the screen once answered,
// also when the program blocks right after. The boxes' titles, texts and buttons are
// tested on their roads in tst_deviceroads, tst_mainwindow and tst_arhiverror.
#include "mainwindow/dlgpressconfig.h"
#include "mainwindow/listmessagebox.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/messagebox.h"
#include "mainwindow/screenfit.h"
#include "mainwindow/windowfit.h"
#include "model/vorna3device.h"
#include "reports/dlgarhiverror.h"
#include "reports/dlgarhivprt.h"
#include "reports/dlgarhivworks.h"
#include "support/devicerig.h"
#include "support/fullconfig.h"
#include "support/modalanswer.h"
#include "support/onscreen.h"
#include "support/paintcount.h"
#include "support/textfit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>
#include <QVBoxLayout>

#include <cstring>
#include <functional>
#include <memory>

namespace
{
// How a road comes to its boxes.
enum class Road {
    RefusedWrite,
    CommandsNotTaken,
    CopyNotSaved,
    DiscardQuestion,
    About,
    ReportNotWritten,
    ReplaceConfiguration,
    ReplaceReport,
    ConstantsDialog,
    EthernetDialog
};
} // namespace
Q_DECLARE_METATYPE(Road)

namespace
{

constexpr int Vorna3 = 3;
constexpr int ActiveErrors = 4;

// A box or a dialog as it stood on the screen.
struct ShownBox {
    QString title;
    int width = 0;              // without the frame
    int frameWidth = 0;         // with it
    int titleBar = 0;           // what the window manager's title bar needs for the title
    QRect available;            // the screen area it opened on
    bool buttonsInside = false; // every button of the window lies inside that area
};

// The title in bold, the way window managers mostly draw it, in the title-bar font the
// platform theme gives (the application font where it gives none), and beside it the
// window's icon and its three buttons, each a square as high as the toolkit's title bar.
int titleNeeds(const QWidget &window)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) +
           4 * window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
}

// Answers every message box with Cancel where it has one, else with its default button,
// the first dialog through `answerDialog` and every other dialog, and one that comes up
// again, with Cancel; keeps how each window stood when it first came up.
struct MeasuredBoxes {
    MeasuredBoxes()
        : answer([this](QWidget *modal) {
              auto *box = qobject_cast<QMessageBox *>(modal);
              auto *dialog = qobject_cast<QDialog *>(modal);
              if (!dialog)
                  return;
              if (met.contains(dialog)) {
                  dialog->reject();
                  return;
              }
              met.append(dialog);
              const QRect available = dialog->screen()->availableGeometry();
              bool inside = true;
              const QList<QAbstractButton *> buttons =
                  box ? box->buttons() : dialog->findChildren<QAbstractButton *>();
              for (const QAbstractButton *button : buttons)
                  inside = inside && (!button->isVisible() ||
                                      available.contains(QRect(button->mapToGlobal(QPoint(0, 0)),
                                                               button->size())));
              shown.append({dialog->windowTitle(), dialog->width(), dialog->frameGeometry().width(),
                            titleNeeds(*dialog), available, inside});
              if (box)
                  answerBox(*box, QMessageBox::Cancel);
              else if (dialogs++ == 0)
                  answerDialog(*dialog);
              else
                  dialog->reject();
          })
    {
    }

    QVector<ShownBox> shown;
    int dialogs = 0;
    std::function<void(QDialog &)> answerDialog = [](QDialog &dialog) { dialog.reject(); };
    QVector<QPointer<QDialog>> met;
    ModalAnswer answer;
};

// Answers a save dialog with `path`, from the dialog's own loop, where the question that
// may follow can be answered in turn.
void saveAs(QDialog &dialog, const QString &path)
{
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!qobject_cast<QFileDialog *>(&dialog) || !name) {
        dialog.reject();
        return;
    }
    name->setText(path);
    QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);
}

// A file of a few bytes at `path`; false when it could not be written.
bool existingFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("kept\n") == 5;
}

Vorna3Device *deviceOf(MainWindow &window)
{
    return window.findChild<Vorna3Device *>(QStringLiteral("wgtVorna3Device"));
}

QAction *actionOf(MainWindow &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

QByteArray floatBytes(float value)
{
    QByteArray bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// A main window on a simulated Vorna 3 holding a full, unsaved configuration.
struct Station {
    bool start()
    {
        if (!rig.start())
            return false;
        device = deviceOf(window);
        rig.attach(*device);
        device->timeout = 100;
        device->repeat = 1;
        FullConfig::fill(*device, Vorna3);
        device->modified = 1;
        return true;
    }

    // A command to the simulator; false when it was not carried out.
    bool command(const QJsonObject &args)
    {
        return rig.simulator().command(args).value(QStringLiteral("ok")).toBool();
    }

    // The requests of a whole write and of its read-back, made on a device object of its
    // own with the same configuration.
    int writeAndReadRequests()
    {
        Vorna3Device measure;
        FullConfig::fill(measure, Vorna3);
        rig.attach(measure);
        rig.requests();
        measure.writeConfigToDevice(true, false, false, false, false, false);
        measure.readConfigFromDevice(true, false, false, false, false, false);
        return rig.requests().size();
    }

    DeviceRig rig{Vorna3};
    MainWindow window;
    Vorna3Device *device = nullptr;
};

} // namespace

class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void titleFits_data();
    void titleFits();
    void longTitleKeepsToScreen_data();
    void longTitleKeepsToScreen();
    void redrawLeavesUserInputWaiting_data();
    void redrawLeavesUserInputWaiting();
    void widenedDialogKeepsToScreen_data();
    void widenedDialogKeepsToScreen();
    void boxWrapsLongLine();
    void windowDrawnBeforeBlocking_data();
    void windowDrawnBeforeBlocking();
    void windowDrawnBeforeExchange_data();
    void windowDrawnBeforeExchange();

private:
    // Drives `road` to its boxes; false when the road could not be set up.
    bool drive(Road road, Station &station, MeasuredBoxes &boxes);
};

void TestMessageBoxes::initTestCase()
{
    qRegisterMetaType<Road>();
    fitWindowsWhenShown();
}

bool TestMessageBoxes::drive(Road road, Station &station, MeasuredBoxes &boxes)
{
    switch (road) {
    case Road::RefusedWrite:
        // The device reports the configuration as wrong, and one field reads back other
        // than it was written.
        if (!station.rig.set({{QStringLiteral("config_status"), 1}}) ||
            !station.command(
                {{QStringLiteral("cmd"), QStringLiteral("device_read_back")},
                 {QStringLiteral("kind"), 0},
                 {QStringLiteral("record"), 2},
                 {QStringLiteral("field"), 7},
                 {QStringLiteral("hex"), QString::fromLatin1(floatBytes(999.5f).toHex())}}))
            return false;
        actionOf(station.window, "actionTbtDeveceWrite")->trigger();
        return true;
    case Road::CommandsNotTaken: {
        // Everything is answered up to the probe of the closing commands, not the commands.
        const int answered = station.writeAndReadRequests() + 1;
        if (!station.rig.faults(QVector<SimFault>(answered).toList(), SimFault().silent()))
            return false;
        actionOf(station.window, "actionTbtDeveceWrite")->trigger();
        return true;
    }
    case Road::CopyNotSaved: {
        // A plain file stands where the copy's folder would be made.
        QTemporaryDir dir;
        const QString plain = dir.filePath(QStringLiteral("plain"));
        if (!existingFile(plain))
            return false;
        const QByteArray temp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(plain));
        actionOf(station.window, "actionTbtDeveceWrite")->trigger();
        if (temp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", temp);
        return true;
    }
    case Road::DiscardQuestion:
        actionOf(station.window, "actionTbtNew")->trigger();
        return true;
    case Road::About:
        actionOf(station.window, "actionTbtInfo")->trigger();
        return true;
    case Road::ReportNotWritten: {
        // One active error to save, into a folder that does not exist.
        const QJsonArray error{double(1 | 5 << 18), double(1583020800)};
        if (!station.command({{QStringLiteral("cmd"), QStringLiteral("active_errors")},
                              {QStringLiteral("errors"), QJsonArray{error}}}))
            return false;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing/report.txt"));
        dlgArhivError dialog(station.device);
        dialog.findChild<QComboBox *>(QStringLiteral("cbxTypeArhiv"))
            ->setCurrentIndex(ActiveErrors);
        dialog.askSaveFileName = [&](QWidget *, const QString &, const QString &, const QString &,
                                     const SavedFiles &) {
            return ChosenFile{path, QStringLiteral("Report text file (*.txt)")};
        };
        dialog.findChild<QPushButton *>(QStringLiteral("pbRead"))->click();
        auto *save = dialog.findChild<QPushButton *>(QStringLiteral("pbSaveAs"));
        if (save->isHidden())
            return false;
        save->click();
        return true;
    }
    case Road::ReplaceConfiguration: {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.vn3"));
        if (!existingFile(path))
            return false;
        boxes.answerDialog = [&](QDialog &dialog) { saveAs(dialog, path); };
        actionOf(station.window, "actionTbtSaveFile")->trigger();
        return true;
    }
    case Road::ReplaceReport: {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        const QJsonArray error{double(1 | 5 << 18), double(1583020800)};
        if (!existingFile(path) ||
            !station.command({{QStringLiteral("cmd"), QStringLiteral("active_errors")},
                              {QStringLiteral("errors"), QJsonArray{error}}}))
            return false;
        dlgArhivError dialog(station.device);
        dialog.findChild<QComboBox *>(QStringLiteral("cbxTypeArhiv"))
            ->setCurrentIndex(ActiveErrors);
        dialog.findChild<QPushButton *>(QStringLiteral("pbRead"))->click();
        auto *save = dialog.findChild<QPushButton *>(QStringLiteral("pbSaveAs"));
        if (save->isHidden())
            return false;
        boxes.answerDialog = [&](QDialog &fileDialog) { saveAs(fileDialog, path); };
        save->click();
        return true;
    }
    case Road::ConstantsDialog:
        // As after a configuration was opened or read.
        actionOf(station.window, "actionWriteConstant")->setEnabled(true);
        actionOf(station.window, "actionWriteConstant")->trigger();
        return true;
    case Road::EthernetDialog:
        // Without its time-server rows the form is narrower than its Russian title.
        station.device->settingEth.protokol &= ~0x08;
        actionOf(station.window, "actionTbtEthernet")->trigger();
        return true;
    }
    return false;
}

void TestMessageBoxes::titleFits_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QStringList>("titles"); // "context|source", or a title never translated
    const QStringList refused{"Message", "MainWindow|Write failed",
                              "MainWindow|Verification failed"};
    const QStringList notTaken{"Message", "MainWindow|Configuration not put into operation"};
    const QStringList question{""};
    const QStringList about{"MainWindow|About the program"};
    const QStringList report{"dlgArhivError|Work with instrument diagnostic messages"};
    const QStringList copyNotSaved{"Message", "MainWindow|Write not verified"};
    // The save dialog, and its question before the file is replaced; No is the question's
    // default, and the save dialog that comes again is cancelled.
    const QStringList replaceConfiguration{"MainWindow|Save configuration",
                                           "MainWindow|Save configuration",
                                           "MainWindow|Save configuration"};
    const QStringList replaceReport{"dlgArhivError|Save error report",
                                    "dlgArhivError|Save error report",
                                    "dlgArhivError|Save error report"};
    const QStringList constants{"dlgWriteConstant|Record constant primary channels"};
    const QStringList ethernet{"dlgEth|Configure port Ethernet device"};
    for (bool russian : {false, true}) {
        const char *language = russian ? ", Russian" : ", English";
        auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QLatin1String(name) + QLatin1String(language)));
        };
        row("write refused, verification failed") << Road::RefusedWrite << russian << refused;
        row("closing commands not taken") << Road::CommandsNotTaken << russian << notTaken;
        row("discard question") << Road::DiscardQuestion << russian << question;
        row("about") << Road::About << russian << about;
        row("diagnostic messages not written") << Road::ReportNotWritten << russian << report;
        row("written, copy to verify with not saved")
            << Road::CopyNotSaved << russian << copyNotSaved;
        // The question's text is much narrower than its title in Russian.
        row("replace the configuration file")
            << Road::ReplaceConfiguration << russian << replaceConfiguration;
        row("replace the diagnostic messages file")
            << Road::ReplaceReport << russian << replaceReport;
        // A form that grows with its window, and one whose layout fixes the window's size.
        row("constants dialog") << Road::ConstantsDialog << russian << constants;
        row("Ethernet dialog") << Road::EthernetDialog << russian << ethernet;
    }
}

// However short its text or its form, every box and every dialog is as wide as its title
// needs in the window manager's title bar, and its frame stays inside the screen.
void TestMessageBoxes::titleFits()
{
    QFETCH(Road, road);
    QFETCH(bool, russian);
    QFETCH(QStringList, titles);
    std::unique_ptr<RussianTranslation> catalogues;
    if (russian) {
        catalogues = std::make_unique<RussianTranslation>();
        QVERIFY(catalogues->isLoaded());
    }
    Station station;
    QVERIFY2(station.start(), qPrintable(station.rig.errorString()));
    MeasuredBoxes boxes;

    QVERIFY(drive(road, station, boxes));
    QStringList expected;
    for (const QString &title : titles) {
        const QStringList parts = title.split(QLatin1Char('|'));
        expected << (parts.size() == 2
                         ? QCoreApplication::translate(qPrintable(parts[0]), qPrintable(parts[1]))
                         : title);
        // A Russian row shows the Russian title.
        if (russian && parts.size() == 2)
            QVERIFY2(expected.last() != parts[1], qPrintable(title));
    }
    QStringList seen;
    for (const ShownBox &box : boxes.shown)
        seen << box.title;
    QCOMPARE(seen, expected);
    for (const ShownBox &box : boxes.shown) {
        const QString where = QStringLiteral("%1: %2 wide, its title needs %3")
                                  .arg(box.title)
                                  .arg(box.width)
                                  .arg(box.titleBar);
        // The screen has room for the title.
        QVERIFY2(box.titleBar <= maxMessageBoxWidth(box.available), qPrintable(where));
        QVERIFY2(box.width >= box.titleBar, qPrintable(where));
        QVERIFY2(box.frameWidth <= box.available.width(), qPrintable(where));
        QVERIFY2(box.buttonsInside, qPrintable(where));
    }
}

void TestMessageBoxes::longTitleKeepsToScreen_data()
{
    QTest::addColumn<bool>("list");
    QTest::newRow("a box") << false;
    QTest::newRow("a box with a list of a thousand lines") << true;
}

// A title whose title bar needs more than a box may take on the screen makes the box as
// wide as it may be there, no wider. (The toolkit itself leaves a title fifty pixels and
// makes a box as wide as a small screen for a title longer than that; the title here is
// shorter, so that the box's width is the program's.)
void TestMessageBoxes::longTitleKeepsToScreen()
{
    QFETCH(bool, list);
    const int widest = maxMessageBoxWidth(QGuiApplication::primaryScreen()->availableGeometry());
    const QFontMetrics toolkitTitle(QApplication::font("QMdiSubWindowTitleBar"));
    QString title;
    while (toolkitTitle.horizontalAdvance(title + QStringLiteral("Title ")) + 50 < widest)
        title += QStringLiteral("Title ");
    QString text = QStringLiteral("Short");
    for (int i = 0; list && i < 1000; ++i)
        text += QStringLiteral("\nKey%1.value").arg(i);
    std::unique_ptr<QMessageBox> box =
        list ? std::make_unique<ListMessageBox>(QMessageBox::Warning, title, text, Qt::PlainText)
             : std::make_unique<QMessageBox>(QMessageBox::Warning, title, text, QMessageBox::Ok);
    MeasuredBoxes boxes;

    execMessageBox(*box);
    QCOMPARE(boxes.shown.size(), 1);
    const ShownBox &shown = boxes.shown.first();
    QCOMPARE(maxMessageBoxWidth(shown.available), widest);
    QVERIFY2(shown.titleBar > widest, qPrintable(QString::number(shown.titleBar)));
    QCOMPARE(shown.width, widest);
    QVERIFY(shown.frameWidth <= shown.available.width());
    QVERIFY(shown.buttonsInside);
}

namespace
{

// A window that counts the keys pressed and the mouse buttons pressed on it.
class InputCount : public QWidget
{
public:
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++presses; }
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

void TestMessageBoxes::redrawLeavesUserInputWaiting_data()
{
    QTest::addColumn<bool>("mouse");
    QTest::newRow("a key pressed") << false;
    QTest::newRow("a mouse button pressed") << true;
}

// The redraw after a box and before an exchange handles the window system's requests but
// not the user's input. Input that the window system has queued for the program, as it
// queues a user's, waits until the caller's work is done: nothing clicked runs in its
// middle.
void TestMessageBoxes::redrawLeavesUserInputWaiting()
{
    QFETCH(bool, mouse);
    InputCount window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    QWindow *handle = window.windowHandle();
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    if (mouse)
        QWindowSystemInterface::handleMouseEvent<Queued>(
            handle, QPointF(20, 20), handle->mapToGlobal(QPoint(20, 20)), Qt::LeftButton,
            Qt::LeftButton, QEvent::MouseButtonPress);
    else
        QWindowSystemInterface::handleKeyEvent<Queued>(handle, QEvent::KeyPress, Qt::Key_A,
                                                       Qt::NoModifier, QStringLiteral("a"));

    drawWindowsAgain();
    QCOMPARE(window.presses, 0);
    // The input was there all along, for the program's own loop.
    QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents);
    QCOMPARE(window.presses, 1);
}

void TestMessageBoxes::widenedDialogKeepsToScreen_data()
{
    QTest::addColumn<bool>("longerThanScreen");
    QTest::addColumn<bool>("nearRightEdge");
    QTest::addColumn<bool>("fixedSize");
    for (bool fixedSize : {false, true}) {
        const char *form = fixedSize ? ", a form of fixed size" : ", a form that grows";
        auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QLatin1String(name) + QLatin1String(form)));
        };
        row("a title longer than the screen") << true << false << fixedSize;
        row("placed near the right edge") << false << true << fixedSize;
        row("a title longer than the screen, placed near the right edge")
            << true << true << fixedSize;
    }
}

// A short form under a long title is made as wide as the title needs, but never wider
// than the screen has room for, and a dialog placed near the screen's right edge moves in
// from it as far as its new width needs.
void TestMessageBoxes::widenedDialogKeepsToScreen()
{
    QFETCH(bool, longerThanScreen);
    QFETCH(bool, nearRightEdge);
    QFETCH(bool, fixedSize);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const int room = windowRoom(available).width();
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    if (fixedSize)
        layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new QLabel(QStringLiteral("Short")));
    layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok));
    const int wanted = longerThanScreen ? available.width() + 100 : room / 2;
    QString title;
    while (titleNeeds(dialog) < wanted) {
        title += QStringLiteral("Title ");
        dialog.setWindowTitle(title);
    }
    if (nearRightEdge)
        dialog.move(available.right() - 50, available.top() + 100);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect frame = dialog.frameGeometry();
    const QString where = QStringLiteral("%1 wide at %2, its title needs %3")
                              .arg(frame.width())
                              .arg(frame.left())
                              .arg(titleNeeds(dialog));
    QCOMPARE(dialog.width(), std::min(titleNeeds(dialog), room));
    QVERIFY2(available.contains(frame), qPrintable(where));
    QVERIFY2(shownWhole(*dialog.findChild<QDialogButtonBox *>()), qPrintable(where));
}

// A message box sizes itself: a line of its text that is longer than the screen is wide
// breaks where it must, and the whole text stays in view. The dialogs' own fitting would
// put the text in a scroll area, with the line's end out of view.
void TestMessageBoxes::boxWrapsLongLine()
{
    const QString path = QStringLiteral("/home/user/") + QString(300, QLatin1Char('x'));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Message"),
                    QStringLiteral("Could not write the file %1").arg(path), QMessageBox::Ok);
    bool textWhole = false;
    ModalAnswer answer([&](QWidget *modal) {
        auto *shown = qobject_cast<QMessageBox *>(modal);
        if (!shown)
            return;
        auto *label = shown->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        textWhole = label && shownWhole(*label);
        answerBox(*shown, QMessageBox::Ok);
    });

    execMessageBox(box);
    QCOMPARE(answer.answered(), 1);
    QVERIFY(textWhole);
}

void TestMessageBoxes::windowDrawnBeforeBlocking_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("boxes");
    // The notice before the write's exchange, the failure before the pause that comes
    // before the read-back.
    QTest::newRow("write refused") << "actionTbtDeveceWrite" << 2;
    QTest::newRow("discard question before a read") << "actionTbtDeviceRead" << 1;
}

// After each box the device screen is drawn again before the exchange or the pause that
// follows it begins: the box does not seem to stand while the program blocks.
void TestMessageBoxes::windowDrawnBeforeBlocking()
{
    QFETCH(QString, action);
    QFETCH(int, boxes);
    Station station;
    QVERIFY2(station.start(), qPrintable(station.rig.errorString()));
    // A write the device refuses: the notice, then the failure.
    QVERIFY(station.rig.set({{QStringLiteral("config_status"), 1}}));
    station.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&station.window));
    QCoreApplication::processEvents();
    PaintCount paints(station.device);
    QVector<int> atAnswer;   // the paints when each box was answered
    QVector<int> atNextStep; // the paints when the next exchange made its first step
    bool waiting = false;
    ModalAnswer answer([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        answerBox(*box, QMessageBox::Ok);
        atAnswer << paints.count;
        waiting = true;
    });
    connect(station.device, &Vorna3Device::setProgress, this, [&] {
        if (waiting)
            atNextStep << paints.count;
        waiting = false;
    });

    actionOf(station.window, qPrintable(action))->trigger();
    QCOMPARE(atAnswer.size(), boxes);
    QCOMPARE(atNextStep.size(), boxes);
    for (int i = 0; i < boxes; ++i)
        QVERIFY2(atNextStep[i] > atAnswer[i], qPrintable(QString::number(i)));
}

void TestMessageBoxes::windowDrawnBeforeExchange_data()
{
    QTest::addColumn<QString>("action"); // empty: the device screen's corner
    QTest::newRow("archive report, after its save dialog") << "actionArhivWorks";
    QTest::newRow("template report, after its dialog") << "actionArhivPrt";
    QTest::newRow("pressure configuration, after the code dialog") << "";
}

// A dialog answered right before an exchange does not seem to stand while the program
// waits on the device: the window under it is drawn again between the answer and the
// exchange's first request.
void TestMessageBoxes::windowDrawnBeforeExchange()
{
    QFETCH(QString, action);
    Station station;
    QVERIFY2(station.start(), qPrintable(station.rig.errorString()));
    QTemporaryDir dir;
    station.window.appDir = dir.path();
    const QString templatePath = dir.filePath(QStringLiteral("t.prt"));
    QFile templateFile(templatePath);
    QVERIFY(templateFile.open(QIODevice::WriteOnly) && templateFile.write("$#T1QQ\n") > 0);
    templateFile.close();
    station.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&station.window));
    QCoreApplication::processEvents();
    PaintCount paints(station.device);
    int atAnswer = -1;      // the paints when the last window before the exchange was answered
    QVector<int> atOpening; // the paints when each exchange opened its link
    station.window.askSaveFileName = [&](QWidget *, const QString &, const QString &,
                                         const QString &, const SavedFiles &) {
        atAnswer = paints.count;
        return ChosenFile{dir.filePath(QStringLiteral("report.txt")),
                          QStringLiteral("Report text file (*.txt)")};
    };
    ModalAnswer answer([&](QWidget *modal) {
        auto *buttons = modal->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        if (qobject_cast<dlgArhivPrt *>(modal)) {
            QTest::keyClicks(modal->findChild<QLineEdit *>(QStringLiteral("leTemplate")),
                             templatePath);
            auto *file = modal->findChild<QLineEdit *>(QStringLiteral("leFile"));
            file->selectAll();
            QTest::keyClicks(file, dir.filePath(QStringLiteral("t.txt")));
            atAnswer = paints.count;
        } else if (qobject_cast<dlgPressConfig *>(modal)) {
            QTest::keyClicks(modal->findChild<QLineEdit *>(QStringLiteral("lePassword")),
                             QStringLiteral("KorbZ7"));
            atAnswer = paints.count;
        }
        // The report dialog's own answer comes before its file question.
        if (buttons)
            buttons->button(QDialogButtonBox::Ok)->click();
    });
    connect(station.device, &Vorna3Device::linkOpening, this, [&] { atOpening << paints.count; });

    if (action.isEmpty())
        emit station.device->pressconfig();
    else
        actionOf(station.window, qPrintable(action))->trigger();
    QVERIFY(atAnswer >= 0);
    QVERIFY(!atOpening.isEmpty());
    QVERIFY2(atOpening.first() > atAnswer,
             qPrintable(QStringLiteral("%1 paints at the answer, %2 at the first exchange")
                            .arg(atAnswer)
                            .arg(atOpening.first())));
}

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
