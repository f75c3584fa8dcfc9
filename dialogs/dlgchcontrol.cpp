#include "dialogs/dlgchcontrol.h"

#include "dialogs/numberfield.h"
#include "model/records.h"
#include "model/valuehelpers.h"
#include "ui_dlgchcontrol.h"

namespace
{

enum OutputType { RemoteSignalling = 0, AnalogFrom0 = 1, AnalogFrom4 = 2, DigitalControl = 3 };
enum SourceKind { SourcePrimCh = 0, SourcePipe = 1 };

constexpr quint16 KindBits = 0x000F;
constexpr quint16 ParameterBits = 0x00F0;
constexpr quint16 NumberBits = 0xFF00;

quint16 withBits(quint16 word, quint16 mask, int shift, int value)
{
    return quint16((word & ~mask) | ((value << shift) & mask));
}

} // namespace

// The by-name slots are live while the widgets load, so a loaded value that differs
// from the form's writes what the widget then shows; for values inside the lists and
// limits that is the record's own value. The two set-up slots follow the user only
// from the end of the constructor on.
dlgChControl::dlgChControl(ControlCh *rec, const std::array<int, 4> &counts, QWidget *parent)
    : QDialog(parent), ui(new Ui::dlgChControl), rec(rec), counts(counts)
{
    ui->setupUi(this);

    ui->cbxTypeOutput->setCurrentIndex(rec->typecontrol);
    TypeOutputSet(rec->typecontrol);
    ui->leName->setText(rec->name);
    ui->leNumberOutpCh->setText(QString::number(rec->Channel));
    const int kind = rec->packch & KindBits;
    ui->cbxTypeCh->setCurrentIndex(kind);
    TypeChSet(kind);
    ui->spbNumberCh->setValue(rec->packch >> 8);
    ui->cbxParametr->setCurrentIndex((rec->packch & ParameterBits) >> 4);
    NumberField::show(ui->leMin, rec->teleon);
    NumberField::show(ui->leMax, rec->teleoff);
    ui->cbxPolarity->setCurrentIndex(rec->polar);
    ui->chbLight->setChecked(rec->light != 0);

    connect(ui->cbxTypeOutput, SIGNAL(currentIndexChanged(int)), this, SLOT(TypeOutputSet(int)));
    connect(ui->cbxTypeCh, SIGNAL(currentIndexChanged(int)), this, SLOT(TypeChSet(int)));
}

dlgChControl::~dlgChControl()
{
    delete ui;
}

// With no record of the chosen kind the only number offered is 0, no source.
void dlgChControl::TypeChSet(int index)
{
    rec->packch = withBits(rec->packch, KindBits, 0, index);
    const int available = counts[size_t(index == SourcePrimCh ? 0 : index == SourcePipe ? 1 : 2)];
    ui->spbNumberCh->setRange(available > 0 ? 1 : 0, std::max(available, 0));
    ui->lblParametr->setVisible(index == SourcePipe);
    ui->cbxParametr->setVisible(index == SourcePipe);
}

// The values, the polarity and the light keep what they hold while hidden.
void dlgChControl::TypeOutputSet(int index)
{
    const bool analog = index == AnalogFrom0 || index == AnalogFrom4;
    const bool digital = index == DigitalControl;
    for (QWidget *w : {static_cast<QWidget *>(ui->lblMinRange), static_cast<QWidget *>(ui->leMin),
                       static_cast<QWidget *>(ui->lblMaxRage), static_cast<QWidget *>(ui->leMax)})
        w->setVisible(analog || digital);
    if (analog) {
        ui->lblMinRange->setText(tr("Minimum range:"));
        ui->lblMaxRage->setText(tr("Maximum range:"));
    } else if (digital) {
        ui->lblMinRange->setText(tr("Included if more than... :"));
        ui->lblMaxRage->setText(tr("Off if less than... :"));
    }
    ui->lblPolarity->setVisible(digital);
    ui->cbxPolarity->setVisible(digital);
    ui->chbLight->setVisible(!analog);
    rec->typecontrol = index;
}

void dlgChControl::on_leNumberOutpCh_textEdited(const QString &text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    rec->Channel = quint16(ok ? number : 0);
}

void dlgChControl::on_leName_textEdited(const QString &text)
{
    rec->name = text;
}

void dlgChControl::on_spbNumberCh_valueChanged(int value)
{
    rec->packch = withBits(rec->packch, NumberBits, 8, value);
}

void dlgChControl::on_cbxParametr_currentIndexChanged(int index)
{
    if (index >= 0)
        rec->packch = withBits(rec->packch, ParameterBits, 4, index);
}

// A decimal comma is read as the decimal point: storing 0 while the field still shows
// "12,5" would hand the device a threshold the user never saw.
void dlgChControl::on_leMin_textEdited(const QString &text)
{
    rec->teleon = textToFloat(text, 0.0f);
}

void dlgChControl::on_leMax_textEdited(const QString &text)
{
    rec->teleoff = textToFloat(text, 0.0f);
}

void dlgChControl::on_cbxPolarity_currentIndexChanged(int index)
{
    if (index >= 0)
        rec->polar = qint8(index);
}

void dlgChControl::on_chbLight_clicked(bool checked)
{
    rec->light = checked ? 1 : 0;
}
