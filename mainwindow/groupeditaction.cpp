// The tool-bar action of the screen-group editor.
#include "mainwindow/dlggroupeed.h"
#include "mainwindow/mainwindow.h"

#include "ui_mainwindow.h"

#include <algorithm>

// The editor works on a copy of the six groups, so that Cancel leaves the configuration
// as it was whatever was added, deleted or edited.
void MainWindow::on_actiontbtGroupeEd_triggered()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    gui_data_content_t groups[MaxGroups];
    std::copy(std::begin(device->groups), std::end(device->groups), groups);
    dlgGroupeEd editor(groups, device->model);
    if (editor.exec() != QDialog::Accepted)
        return;
    clearStatusForAction();
    std::copy(std::begin(groups), std::end(groups), device->groups);
    configurationChanged();
}
