// Editing an existing record from the device screen: the record's dialog works on a
// copy, and only Accept writes it back.
#include "dialogs/dlgchan.h"
#include "dialogs/dlgchcontrol.h"
#include "dialogs/dlgedsite.h"
#include "dialogs/dlgformul.h"
#include "dialogs/dlgpipe.h"
#include "dialogs/pipefields.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/recordcounts.h"

#include "ui_mainwindow.h"

namespace
{

// The value of a site's type_site that sends its editing to the formula dialog instead of the site
// dialog.
constexpr int FormulaNode = 4;

// The screen may name a record the tables no longer hold.
bool inTable(int index, int used)
{
    // The range is half-open: with used = 3, indices 0, 1 and 2 pass, while 3 and any negative
    // index fail, so the edit does nothing.
    return index >= 0 && index < used;
}

bool editPrimCh(Vorna3Device &device, int ch)
{
    if (!inTable(ch, device.inUse(KindPrimCh)))
        return false;
    PrimCh copy = device.primCh[ch];
    DlgChan dialog(&copy, device.model, true);
    dialog.setWindowTitle(MainWindow::tr("Edit sensor properties"));
    // Cancel returns before the table is touched, so the record keeps every value the dialog
    // changed on the copy.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    device.primCh[ch] = copy;
    device.setPrimCh(ch, nullptr);
    return true;
}

// The contract value of atmospheric pressure is asked for when the pressure channel
// measures overpressure.
bool editPipe(Vorna3Device &device, int ch)
{
    if (!inTable(ch, device.inUse(KindPipe)))
        return false;
    PipeCh copy = device.pipeCh[ch];
    DlgPipe dialog(&copy, device.model, PipeFields::measuresOverpressure(device, copy), true);
    dialog.setWindowTitle(MainWindow::tr("Edit pipeline properties"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only the name is assigned straight into the table; the rest of the edited copy reaches the
    // record through setPipe.
    device.pipeCh[ch].name = copy.name;
    device.setPipe(ch, &copy, true);
    return true;
}

bool editFormulaNode(Vorna3Device &device, int ch)
{
    // No range check here: editSite checks ch against the sites in use before it calls this.
    const FormulaNodeValues values = formulaNodeValues(device, device.siteCh[ch]);
    dlgFormul dialog(device.model, values.name, values.formula, values.typeAcc, values.arhRules);
    dialog.setWindowTitle(MainWindow::tr("Edit custom node properties (formulas)"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    device.setFormulaSite(ch, dialog.name, dialog.formula, dialog.typeAcc, dialog.arhRules);
    // The record is marked changed after setFormulaSite has stored the dialog's name, formula and
    // rules.
    device.siteCh[ch].changed = 1;
    return true;
}

bool editSite(Vorna3Device &device, int ch)
{
    if (!inTable(ch, device.inUse(KindSite)))
        return false;
    if (device.siteCh[ch].type_site == FormulaNode)
        return editFormulaNode(device, ch);
    SiteCh copy = device.siteCh[ch];
    // The dialog is given the numbers of primary channels and pipelines in use as its limits.
    dlgedsite dialog(&copy, device.model, device.inUse(KindPrimCh), device.inUse(KindPipe));
    dialog.setWindowTitle(MainWindow::tr("Edit site properties"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    device.siteCh[ch] = copy;
    device.setSite(ch, nullptr);
    return true;
}

bool editControl(Vorna3Device &device, int ch)
{
    if (!inTable(ch, device.inUse(KindControl)))
        return false;
    ControlCh copy = device.controlCh[ch];
    dlgChControl dialog(&copy, RecordCounts(device).asArray());
    dialog.setWindowTitle(MainWindow::tr("Edit control channel properties"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    device.setControl(ch, &copy);
    return true;
}

} // namespace

// Dispatches on the record kind; an unknown kind, an index outside the table or a cancelled dialog
// all leave accepted false.
void MainWindow::EditChan(int tch, int ch)
{
    Vorna3Device *device = ui->wgtVorna3Device;
    bool accepted = false;
    switch (tch) {
    case KindPrimCh:
        accepted = editPrimCh(*device, ch);
        break;
    case KindPipe:
        accepted = editPipe(*device, ch);
        break;
    case KindSite:
        accepted = editSite(*device, ch);
        break;
    case KindControl:
        accepted = editControl(*device, ch);
        break;
    default:
        break;
    }
    // Only an accepted edit clears the status line and reports the configuration as changed.
    if (!accepted)
        return;
    clearStatusForAction();
    configurationChanged();
}
