// The tool-bar actions that serve the device beyond the configuration: its clock, the
// current values, the constants, the pressure-configuration command and the diagnostic
// messages. Each exchange opens the link and closes it again before it returns.
#include "mainwindow/mainwindow.h"

#include "mainwindow/deviceclock.h"
#include "mainwindow/dlgoperativedata.h"
#include "mainwindow/dlgpressconfig.h"
#include "mainwindow/dlgwriteconstant.h"
#include "mainwindow/serviceaccess.h"
#include "reports/dlgarhiverror.h"
#include "ui_mainwindow.h"

#include <QDir>

namespace
{

constexpr int StatusMs = 10000;
// The pressure-configuration command byte of each family.
constexpr int Vorna3PressCommand = 29;
constexpr int Vorna4PressCommand = 40;

} // namespace

void MainWindow::on_actionSinchroTime_triggered()
{
    clearStatusForAction();
    quint32 seconds = 0;
    int zoneMinutes = 0;
    if (!DeviceClock::fromComputerTime(QDateTime::currentDateTime(), seconds, zoneMinutes)) {
        emit setErr(tr("The computer's clock lies outside the range of the device clock; the "
                       "device clock was not set"),
                    StatusMs);
        return;
    }
    ui->wgtVorna3Device->syncDeviceTime(seconds, zoneMinutes);
}

// Values from a read that failed in part would stand beside stale ones as if all were
// current, so the table opens only after a complete read.
void MainWindow::on_actiontbtOperativData_triggered()
{
    clearStatusForAction();
    Vorna3Device *device = ui->wgtVorna3Device;
    const QString status = device->readOperativeData();
    if (!status.isEmpty() || device->errorCount != 0) {
        emit setErr(status.isEmpty() ? tr("The current values could not be read") : status,
                    StatusMs);
        return;
    }
    dlgOperativeData dialog(device, this);
    dialog.exec();
}

void MainWindow::on_actionWriteConstant_triggered()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    dlgWriteConstant dialog(device, this);
    connect(&dialog, &dlgWriteConstant::exchangeStarts, this, &MainWindow::clearStatusForAction);
    dialog.exec();
    if (dialog.changedRecords())
        configurationChanged();
}

// A wrong code, Cancel and a sent command look the same to the user. An access setting
// that is damaged, or that could not be read now, is named, as no code can pass then;
// only a damaged one is for the user to mend.
void MainWindow::PressConfig()
{
    dlgPressConfig dialog;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A wrong code and a sent command look the same here too.
    clearStatusForAction();
    QString readError;
    const ServiceAccess::Verdict verdict =
        ServiceAccess::check(dialog.password, appDir, &readError);
    if (verdict == ServiceAccess::SettingsDamaged)
        emit setErr(tr("The access code setting is damaged, no code is accepted until it is "
                       "mended: %1")
                        .arg(QDir::toNativeSeparators(ServiceAccess::settingsPath(appDir))),
                    StatusMs);
    else if (verdict == ServiceAccess::SettingsUnreadable)
        emit setErr(inTempFolder(tr("No working copy of the access code setting could be made "
                                    "(%2): %1"),
                                 readError),
                    StatusMs);
    if (verdict != ServiceAccess::Accepted)
        return;
    Vorna3Device *device = ui->wgtVorna3Device;
    device->sendPressConfig(device->isVorna3() ? Vorna3PressCommand : Vorna4PressCommand);
    // The signature read back after the command holds the device's new state, which the
    // screen's tag shows.
    device->update();
}

void MainWindow::on_actionArhivError_triggered()
{
    dlgArhivError dialog(ui->wgtVorna3Device, nullptr);
    connect(&dialog, &dlgArhivError::exchangeStarts, this, &MainWindow::clearStatusForAction);
    dialog.exec();
}
