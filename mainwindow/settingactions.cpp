// The tool-bar actions that edit a setting block, each on a copy that only Accept
// writes back, and the configuration check.
#include "dialogs/dlgcomset.h"
#include "dialogs/dlgedituserarea.h"
#include "dialogs/dlgeth.h"
#include "dialogs/dlgglobal.h"
#include "mainwindow/listmessagebox.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/messagebox.h"

#include "ui_mainwindow.h"

#include <algorithm>
#include <iterator>

void MainWindow::on_actionTestConfig_triggered()
{
    clearStatusForAction();
    Vorna3Device *device = ui->wgtVorna3Device;
    QString text = QStringLiteral("<html><body><p>");
    const int start = text.size();
    device->testConfig(text);
    // The check corrects what it can in place, so a configuration with findings may have
    // changed and is not thrown away without the question.
    if (text.size() == start)
        text += tr("No found errors");
    else
        configurationChanged();
    text += QLatin1String("</p></body>");
    device->update();
    // A damaged configuration can give hundreds of findings: the list scrolls in the box.
    ListMessageBox box(QMessageBox::NoIcon, QString(), text, Qt::RichText);
    execMessageBox(box);
}

void MainWindow::on_actionTbtRS232_triggered()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    SettingCom ports[MaxSettingCom];
    quint8 extDev[sizeof device->ExtDev];
    std::copy(std::begin(device->settingCom), std::end(device->settingCom), ports);
    std::copy(std::begin(device->ExtDev), std::end(device->ExtDev), extDev);
    dlgComSet dialog(ports, device->model, extDev);
    if (dialog.exec() != QDialog::Accepted)
        return;
    clearStatusForAction();
    std::copy(std::begin(ports), std::end(ports), device->settingCom);
    std::copy(std::begin(extDev), std::end(extDev), device->ExtDev);
    configurationChanged();
}

void MainWindow::on_actionTbtEthernet_triggered()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    SettingEth copy = device->settingEth;
    dlgEth dialog(&copy);
    if (dialog.exec() != QDialog::Accepted)
        return;
    clearStatusForAction();
    device->settingEth = copy;
    configurationChanged();
}

void MainWindow::on_actionTbtSystem_triggered()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    SysConf copy = device->sysConf;
    dlgGlobal dialog(&copy, device->model);
    if (dialog.exec() != QDialog::Accepted)
        return;
    clearStatusForAction();
    device->sysConf = copy;
    device->sysChanged = 1;
    configurationChanged();
}

void MainWindow::on_actionTbtUserArea_triggered()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    quint16 tags[MaxUserArea];
    std::copy(std::begin(device->userArea.UsData), std::end(device->userArea.UsData), tags);
    // The dialog walks the first count tags of the 32.
    int count = std::min<int>(device->userArea.cnt, MaxUserArea);
    const int counts[3] = {device->CntPrimCh, device->CntPipeCh, device->CntSiteCh};
    dlgEditUserArea dialog(tags, &count, counts);
    if (dialog.exec() != QDialog::Accepted)
        return;
    clearStatusForAction();
    std::copy(std::begin(tags), std::end(tags), device->userArea.UsData);
    device->userArea.cnt = quint16(count);
    configurationChanged();
}
