#include "mainwindow/mainwindow.h"

#include "mainwindow/actionicons.h"
#include "mainwindow/filequestion.h"
#include "mainwindow/whenonscreen.h"
#include "model/family.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>

namespace
{

constexpr int FileErrorMs = 10000;
// A window system that never says the window is on the screen does not keep the
// command-line file unread for longer than this.
constexpr int ExposePatienceMs = 2000;

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), askOpenFileName(askWithOpenDialog), askSaveFileName(askWithSaveDialog),
      ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    appDir = QCoreApplication::applicationDirPath();

    connect(this, &MainWindow::setErr, this, &MainWindow::showStatus);
    connect(ui->wgtVorna3Device, &Vorna3Device::setErr, this, &MainWindow::showStatus);
    connect(ui->wgtVorna3Device, SIGNAL(pressconfig()), this, SLOT(PressConfig()));
    connect(ui->wgtVorna3Device, SIGNAL(editch(int, int)), this, SLOT(EditChan(int, int)));
    // The device screen's menu changes the configuration: each of its actions is one.
    connect(ui->wgtVorna3Device, &Vorna3Device::configChanged, this, [this] {
        clearStatusForAction();
        configurationChanged();
    });
    connect(ui->wgtVorna3Device, &Vorna3Device::linkOpening, this, &MainWindow::beforeExchange);
    // Every read and save of the program waits here when another program holds its file.
    setLeaseNotice([window = QPointer<MainWindow>(this)](LeaseWait wait, const QString &path) {
        if (window)
            window->showLeaseWait(wait, path);
    });
    for (QAction *action : findChildren<QAction *>())
        action->setIcon(withPlainDisabledLook(action->icon()));

    readLastConnection();
    showModel();
}

MainWindow::~MainWindow()
{
    delete ui;
}

void MainWindow::startUp(const QStringList &arguments)
{
    show();
    new WhenOnScreen(this, ExposePatienceMs, [this, arguments] { openCommandLineFile(arguments); });
}

// The start-up is one action: the warning of the link settings' read stands its time over
// a file that opens, and when the file fails too the line names both, the file first.
void MainWindow::openCommandLineFile(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return;
    const QString &path = arguments.at(1);
    if (QFileInfo(path).suffix() != QLatin1String("vn3"))
        return;
    fileName = path;
    const QString warning = connectionUnread;
    if (loadConfigFile() || warning.isEmpty())
        return;
    emit setErr(QStringLiteral("%1. %2").arg(actionStatus, warning), FileErrorMs);
}

void MainWindow::showModel()
{
    const int model = ui->wgtVorna3Device->model;
    const char *picture = ":/images/v3.png";
    if (model == 64)
        picture = ":/images/v44.png";
    else if (model == 65)
        picture = ":/images/v47.png";
    else if (model == 69)
        picture = ":/images/v410.png";
    ui->actionModel->setIcon(withPlainDisabledLook(QIcon(QLatin1String(picture))));
    ui->actionTbtUserArea->setEnabled(ModelFamily::isVorna3(model));
    ui->actiontbtGroupeEd->setEnabled(!ModelFamily::isVorna3(model));
}

// The model codes step through 3, 64, 65, 69 and back to 3; any other code goes to 64.
void MainWindow::on_actionModel_triggered()
{
    clearStatusForAction();
    Vorna3Device *device = ui->wgtVorna3Device;
    quint16 next = 64;
    switch (device->model) {
    case 64:
        next = 65;
        break;
    case 65:
        next = 69;
        break;
    case 69:
        next = 3;
        break;
    default:
        break;
    }
    // The records stay, and their names move into the family of the new code.
    device->setFamily(next);
    showModel();
    // The terminal strip comes or goes with the model family.
    configurationChanged();
}

void MainWindow::configurationChanged()
{
    ui->wgtVorna3Device->modified = 1;
    ui->wgtVorna3Device->update();
}

void MainWindow::startProgress()
{
    progressBar = new QProgressBar();
    // A permanent widget: the status bar hides its other widgets while a timed message
    // stands, and with the thread blocked by the exchange no earlier message can time out.
    // Messages of the exchange itself (each failed request) show beside the bar.
    ui->statusBar->addPermanentWidget(progressBar, 0);
    connect(ui->wgtVorna3Device, SIGNAL(setProgress(int)), progressBar, SLOT(setValue(int)));
}

void MainWindow::endProgress()
{
    ui->statusBar->removeWidget(progressBar);
    delete progressBar;
    progressBar = nullptr;
}

void MainWindow::clearStatusForAction()
{
    actionStatus.clear();
    ui->statusBar->clearMessage();
}

void MainWindow::keepStatusForAction()
{
    actionStatus.clear();
}

void MainWindow::showStatus(const QString &text, int timeout)
{
    actionStatus = text;
    actionStatusEnds =
        timeout > 0 ? QDeadlineTimer(timeout) : QDeadlineTimer(QDeadlineTimer::Forever);
    ui->statusBar->showMessage(text, timeout);
}

void MainWindow::showFileNameInTitle()
{
    setWindowTitle(QLatin1String("VornaService - ") + QFileInfo(fileName).fileName());
}
