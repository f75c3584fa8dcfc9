/*
 * Edits copies of a formula node's name, formula, accumulation kind and archive-rule word, held in
 * public members that the opener reads after Accept. Name and formula are cut to their field
 * lengths only when the user edits them. The kind is 0 for accumulating and 1 for averaging.
 * formulaNodeValues builds the four starting values from a device's site record.
 */
#include "dialogs/dlgformul.h"

#include "dialogs/dlgarhrules.h"
#include "model/vorna3device.h"
#include "ui_dlgformul.h"

namespace
{

constexpr int FormulaLength = 47;
constexpr int NameLength = 31;

// The text cut to `length` characters and shown back in its field.
QString cutTo(QLineEdit *edit, int length)
{
    const QString text = edit->text().left(length);
    edit->setText(text);
    return text;
}

} // namespace

// setTarh is connected last, so the kind handed in stays until the user switches a
// radio button.
dlgFormul::dlgFormul(int model, const QString &name, const QString &formula, int typeAcc,
                     int arhRules, QWidget *parent)
    : QDialog(parent), formula(formula), name(name), typeAcc(typeAcc), arhRules(arhRules),
      ui(new Ui::dlgFormul)
{
    ui->setupUi(this);
    connect(ui->leName, SIGNAL(editingFinished()), this, SLOT(setName()));
    ui->pbArhRules->setVisible(ModelFamily::isVorna4(model));
    ui->leFormula->setText(this->formula);
    ui->leName->setText(this->name);
    // A nonzero kind selects averaging; setTarh stores only 0 or 1, so a larger stored value
    // changes only once the user switches the radio buttons.
    if (typeAcc != 0)
        ui->rbtAver->setChecked(true);
    else
        ui->rbtAcc->setChecked(true);
    connect(ui->rbtAcc, SIGNAL(toggled(bool)), this, SLOT(setTarh(bool)));
}

dlgFormul::~dlgFormul()
{
    delete ui;
}

void dlgFormul::on_leFormula_editingFinished()
{
    // An untouched field keeps the text it opened with, even one longer than FormulaLength.
    if (ui->leFormula->isModified())
        formula = cutTo(ui->leFormula, FormulaLength);
}

void dlgFormul::setName()
{
    if (ui->leName->isModified())
        name = cutTo(ui->leName, NameLength);
}

void dlgFormul::setTarh(bool acc)
{
    typeAcc = acc ? 0 : 1;
}

void dlgFormul::on_pbArhRules_clicked()
{
    dlgArhRules rules(arhRules);
    if (rules.exec() == QDialog::Accepted)
        arhRules = rules.rules;
}

FormulaNodeValues formulaNodeValues(const Vorna3Device &device, const SiteCh &site)
{
    FormulaNodeValues values;
    values.name = site.name;
    values.formula = device.fromDeviceString(site.formul, int(sizeof site.formul));
    // The Vorna 3 family keeps the kind in its own field; the other family reads it from the
    // archive word.
    values.typeAcc = device.isVorna3() ? site.type_Acc : site.arh.ArhType();
    values.arhRules = int(site.arh.word());
    return values;
}
