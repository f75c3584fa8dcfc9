/*
 * Edits an archive rules word. Bits 0 to 3 enable the hour, day, month and user archives, and bits
 * 8 to 11 hold the value kind, which the helpers read clamped to 3 and write back masked to four
 * bits.
 */
#include "dialogs/dlgarhrules.h"

#include "ui_dlgarhrules.h"

namespace
{
constexpr int valueKindShift = 8;
constexpr int valueKindMask = 0xF << valueKindShift;
constexpr int weightedAverage = 3;
} // namespace

int archiveValueKind(int rules)
{
    const int kind = (rules & valueKindMask) >> valueKindShift;
    // Codes above 3 read as 3: rules 0x0507 hold kind 5 and give 3.
    return kind > weightedAverage ? weightedAverage : kind;
}

int withArchiveValueKind(int rules, int kind)
{
    // Other bits are kept: 0x0307 with kind 1 becomes 0x0107.
    return (rules & ~valueKindMask) | (kind & 0xF) << valueKindShift;
}

// The widgets are loaded after setupUi has connected the slots, but the slots react
// only to clicked and activated, so loading writes nothing.
dlgArhRules::dlgArhRules(int rules, QWidget *parent)
    : QDialog(parent), rules(rules), ui(new Ui::dlgArhRules)
{
    ui->setupUi(this);
    // Stores the clamped kind so that the saved word matches the combo index shown.
    this->rules = withArchiveValueKind(rules, archiveValueKind(rules));
    ui->chbHourEn->setChecked(this->rules & 0x1);
    ui->chbDayEn->setChecked(this->rules & 0x2);
    ui->chbMonthEn->setChecked(this->rules & 0x4);
    ui->chbUserEn->setChecked(this->rules & 0x8);
    ui->cbxSample->setCurrentIndex(archiveValueKind(this->rules));
}

dlgArhRules::~dlgArhRules()
{
    delete ui;
}

void dlgArhRules::setBit(int bit, bool on)
{
    rules = on ? rules | 1 << bit : rules & ~(1 << bit);
}

void dlgArhRules::on_chbHourEn_clicked(bool checked)
{
    setBit(0, checked);
}

void dlgArhRules::on_chbDayEn_clicked(bool checked)
{
    setBit(1, checked);
}

void dlgArhRules::on_chbMonthEn_clicked(bool checked)
{
    setBit(2, checked);
}

void dlgArhRules::on_chbUserEn_clicked(bool checked)
{
    setBit(3, checked);
}

void dlgArhRules::on_cbxSample_activated(int index)
{
    rules = withArchiveValueKind(rules, index);
}
