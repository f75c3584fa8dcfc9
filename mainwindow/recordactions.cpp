// The tool-bar actions that add a record: the model appends the record with its
// defaults, the record's dialog edits it in place, and Cancel drops it again.
#include "dialogs/chandefaults.h"
#include "dialogs/dlgchan.h"
#include "dialogs/dlgchcontrol.h"
#include "dialogs/dlgformul.h"
#include "dialogs/dlgpipe.h"
#include "dialogs/dlgsite.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/recordcounts.h"

#include "ui_mainwindow.h"

namespace
{

constexpr int AbsolutePressure = 1;
constexpr int SuperheatedSteam = 1;
constexpr int VolumeFlowMethod = 9;
constexpr int LinearCharacteristic = 1;
constexpr int FrequentlyChangedConstant = 8;
constexpr int MainLineSite = 5; // a main line, followed by its group site
constexpr int MainLineGroupSite = 6;

bool isConstant(int featsens)
{
    return featsens == 0 || featsens == FrequentlyChangedConstant;
}

Vorna3Device::InputClass inputClassOf(int typesens)
{
    if (typesens == 3)
        return Vorna3Device::ResistanceInput;
    return typesens >= 4 ? Vorna3Device::FrequencyInput : Vorna3Device::CurrentInput;
}

// The add picks characteristic, input type and input by the channel type alone (a flow
// on a current input would come back as a constant); the dialog's choice of the first
// two stands, on an input of the class the input type needs, with that type's signal
// range when it differs from the add's.
void keepChosenSensor(Vorna3Device &device, int index, int featsens, int typesens)
{
    PrimCh &r = device.primCh[index];
    r.featsens = featsens;
    if (r.Channel == 0 || inputClassOf(r.typesens) != inputClassOf(typesens))
        r.Channel = quint16(device.nextInput(inputClassOf(typesens), index));
    if (r.typesens != typesens) {
        const ChanDefaults::InputTypeRule rule = ChanDefaults::inputTypeRule(typesens);
        r.minsens = rule.minsens;
        r.maxsens = rule.maxsens;
        r.breaksens = rule.breaksens;
        if (rule.writesCut)
            r.cut = rule.cut;
        r.typesens = typesens;
    }
}

// A channel of another kind than the added one is appended anew in its place from the
// type, name and value or sensor the dialog chose; the rest takes the model's defaults.
void recreatePrimCh(Vorna3Device &device, const PrimCh &chosen)
{
    --device.CntPrimCh;
    QString name = chosen.name;
    int number;
    if (isConstant(chosen.featsens)) {
        number = device.addConstant(chosen.type, name, chosen.data);
        device.primCh[number - 1].featsens = chosen.featsens;
    } else {
        number = device.addPrimCh(chosen.type, name, chosen.typesens);
        keepChosenSensor(device, number - 1, chosen.featsens, chosen.typesens);
    }
    device.setPrimCh(number - 1, nullptr);
}

// Refused before the model is touched: on a full table the add would write the last
// record again, and Cancel would then drop that record.
bool refuseWithoutRoom(MainWindow &window, const Vorna3Device &device,
                       const Vorna3Device::AddNeeds &needs)
{
    if (device.hasRoomFor(needs))
        return false;
    emit window.setErr(
        MainWindow::tr("No room in the tables for the new record and the channels it needs"),
        10000);
    return true;
}

} // namespace

void MainWindow::on_actionTbtSensor_triggered()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    if (refuseWithoutRoom(*this, *device, {1, 0, 0, 0}))
        return;
    QString name;
    const int n = device->addPrimCh(AbsolutePressure, name, 100);
    PrimCh &rec = device->primCh[n - 1];
    DlgChan dialog(&rec, device->model, false);
    if (dialog.exec() != QDialog::Accepted) {
        --device->CntPrimCh;
        device->update();
        return;
    }
    clearStatusForAction();
    if (rec.type == AbsolutePressure && rec.featsens == LinearCharacteristic && rec.typesens <= 2)
        device->setPrimCh(n - 1, nullptr);
    else
        recreatePrimCh(*device, PrimCh(rec));
    configurationChanged();
}

void MainWindow::on_actionTbtPipe_triggered()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    if (refuseWithoutRoom(*this, *device, device->pipeNeeds(SuperheatedSteam, VolumeFlowMethod, 1)))
        return;
    const RecordCounts counts(*device);
    QString name;
    const int n = device->addPipe(SuperheatedSteam, name, VolumeFlowMethod, 1);
    PipeCh &rec = device->pipeCh[n - 1];
    DlgPipe dialog(&rec, device->model, false, false);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted)
        clearStatusForAction();
    const PipeCh chosen = rec;
    if (!accepted) {
        counts.restore(*device);
    } else if (dialog.cntSensor == 1 && chosen.tmedium == SuperheatedSteam &&
               chosen.metod == VolumeFlowMethod) {
        device->setPipe(n - 1, &chosen, false);
        configurationChanged();
    } else {
        // Another medium, method or transmitter count needs other channels: the pipeline
        // is appended anew with its own and takes the values the dialog set.
        counts.restore(*device);
        if (!refuseWithoutRoom(*this, *device,
                               device->pipeNeeds(chosen.tmedium, chosen.metod, dialog.cntSensor))) {
            QString chosenName = chosen.name;
            const int m =
                device->addPipe(chosen.tmedium, chosenName, chosen.metod, dialog.cntSensor);
            device->setPipe(m - 1, &chosen, false);
            configurationChanged();
        }
    }
    device->update();
}

void MainWindow::on_actionTbtSite_triggered()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    if (refuseWithoutRoom(*this, *device, device->heatSiteNeeds(0, 1, 1, 0)))
        return;
    const RecordCounts counts(*device);
    QString name;
    const int n = device->addHeatSite(0, name, 1, 1, 0);
    SiteCh &rec = device->siteCh[n - 1];
    DlgSite dialog(&rec, device->model);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted)
        clearStatusForAction();
    if (!accepted) {
        counts.restore(*device);
    } else if (dialog.cntGivePipe == 1 && dialog.cntRetPipe == 1 && dialog.cntFeedPipe == 0 &&
               rec.type_site >= 0 && rec.type_site <= 2) {
        device->setSite(n - 1, nullptr);
        configurationChanged();
    } else {
        // Other pipelines or another cold source: the site is appended anew with its own,
        // taking what the dialog set.
        const SiteCh chosen = rec;
        counts.restore(*device);
        Vorna3Device::AddNeeds needs = device->heatSiteNeeds(chosen.type_site, dialog.cntGivePipe,
                                                             dialog.cntRetPipe, dialog.cntFeedPipe);
        if (chosen.type_site == MainLineSite)
            needs += device->heatSiteNeeds(MainLineGroupSite, 1, 1, 0);
        if (!refuseWithoutRoom(*this, *device, needs)) {
            QString chosenName = chosen.name;
            const int m = device->addHeatSite(chosen.type_site, chosenName, dialog.cntGivePipe,
                                              dialog.cntRetPipe, dialog.cntFeedPipe);
            device->setSite(m - 1, &chosen);
            if (chosen.type_site == MainLineSite) {
                QString groupName = QStringLiteral("Магистраль 1");
                const int k = device->addHeatSite(MainLineGroupSite, groupName, 1, 1, 0);
                device->setSite(k - 1, nullptr);
            }
            configurationChanged();
        }
    }
    device->update();
}

void MainWindow::on_actionTbtFormul_triggered()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    if (refuseWithoutRoom(*this, *device, {0, 0, 1, 0}))
        return;
    QString name;
    QString formula = QStringLiteral("K1");
    const int n = device->addFormulaSite(name, formula);
    const FormulaNodeValues values = formulaNodeValues(*device, device->siteCh[n - 1]);
    dlgFormul dialog(device->model, values.name, values.formula, values.typeAcc, values.arhRules);
    if (dialog.exec() == QDialog::Accepted) {
        clearStatusForAction();
        device->setFormulaSite(n - 1, dialog.name, dialog.formula, dialog.typeAcc, dialog.arhRules);
        device->siteCh[n - 1].changed = 1;
        configurationChanged();
    } else {
        --device->CntSiteCh;
    }
    device->update();
}

void MainWindow::on_actionTbtControl_triggered()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    if (refuseWithoutRoom(*this, *device, {0, 0, 0, 1}))
        return;
    QString name;
    const int n = device->addControl(0, name);
    dlgChControl dialog(&device->controlCh[n - 1], RecordCounts(*device).asArray());
    if (dialog.exec() == QDialog::Accepted) {
        clearStatusForAction();
        device->setControl(n - 1, nullptr);
        configurationChanged();
    } else {
        --device->CntControlCh;
    }
    device->update();
}
