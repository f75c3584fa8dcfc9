#ifndef DLGFORMUL_H
#define DLGFORMUL_H

#include <QDialog>
#include <QString>

class Vorna3Device;
struct SiteCh;

namespace Ui
{
class dlgFormul;
}

// "Add node individual (formula)": edits the name, formula, accumulation kind and
// archive-rule word of a formula node. It keeps its own copies; the opener hands them
// to the device object's formula-node setter after Accept.
class dlgFormul : public QDialog
{
    Q_OBJECT

public:
    dlgFormul(int model, const QString &name, const QString &formula, int typeAcc, int arhRules,
              QWidget *parent = nullptr);
    ~dlgFormul() override;

    QString formula;
    QString name;
    int typeAcc;
    int arhRules;

private slots:
    void on_leFormula_editingFinished();
    void setName();
    void setTarh(bool acc);
    void on_pbArhRules_clicked();

private:
    Ui::dlgFormul *ui;
};

// The four values a formula node's dialog is opened with, as both openers read them.
struct FormulaNodeValues {
    QString name;
    QString formula;
    int typeAcc = 0;
    int arhRules = 0;
};

// The formula field is read no further than its own bytes and decoded as the family
// stores it, so a node without a NUL or with non-ASCII text survives an edit.
FormulaNodeValues formulaNodeValues(const Vorna3Device &device, const SiteCh &site);

#endif // DLGFORMUL_H
