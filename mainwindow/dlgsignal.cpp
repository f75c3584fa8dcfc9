/*
 * The constructor bounds the grid spin boxes by the model's screen grid and loads every widget
 * from the record, unpacking its source word into kind, number and parameter. Only then does it
 * connect the widgets to the slots that write each change straight back into the record. The
 * source word keeps the kind in bits 0–3, the parameter in bits 4–7 and the record number in the
 * high byte, and each setter replaces only its own field. The colour button goes through askColor
 * and stores the result through colorToRgb565.
 */
#include "mainwindow/dlgsignal.h"

#include "mainwindow/screengrid.h"
#include "mainwindow/signalcolor.h"
#include "ui_dlgsignal.h"

#include <QColorDialog>

namespace
{

QColor askWithColorDialog(const QColor &initial, QWidget *parent)
{
    return QColorDialog::getColor(initial, parent);
}

// Six significant digits in the shortest form: 0.1f shows as 0.1, and a longer value is shown
// rounded while the record keeps it until that field is edited.
QString floatText(float value)
{
    return QStringLiteral("%1").arg(double(value));
}

// The record number byte of the packed source word.
constexpr quint16 NumberBits = 0xFF00;
// Example: the word 0x0312 holds number 3, parameter 1 and kind 2.
constexpr quint16 KindBits = 0x000F;
constexpr quint16 ParameterBits = 0x00F0;

} // namespace

dlgSignal::dlgSignal(gui_data_item_t *item, int model, QWidget *parent)
    : QDialog(parent), askColor(askWithColorDialog), ui(new Ui::dlgSignal), item(item)
{
    ui->setupUi(this);

    const ScreenGrid grid = screenGrid(model);
    ui->spbX->setMaximum(grid.columns);
    ui->spbSzX->setMaximum(grid.columns);
    ui->spbY->setMaximum(grid.rows);
    ui->spbSzY->setMaximum(grid.rows);

    ui->leMin->setText(floatText(item->min));
    ui->leMax->setText(floatText(item->max));
    ui->leLL->setText(floatText(item->lvl_LL));
    ui->leLH->setText(floatText(item->lvl_LH));
    ui->leHL->setText(floatText(item->lvl_HL));
    ui->leHH->setText(floatText(item->lvl_HH));

    ui->cbxTypeCh->setCurrentIndex(sourceKind(item->packch));
    ui->spbNumberCh->setValue(sourceNumber(item->packch));
    ui->cbxParametr->setCurrentIndex(sourceParam(item->packch));
    // This runs after the number is set and before anything is connected: a lower maximum clamps
    // the shown number, while the record keeps its own.
    setTypeCor(sourceKind(item->packch));

    ui->spbX->setValue(item->column);
    ui->spbSzX->setValue(item->column_span);
    ui->spbY->setValue(item->row);
    ui->spbSzY->setValue(item->row_span);
    showColor();

    // Connected last, so that filling the form writes nothing back: a value a widget
    // shows clamped stays in the record until the user changes that widget.
    connect(ui->cbxTypeCh, SIGNAL(currentIndexChanged(int)), this, SLOT(setTypeCh(int)));
    connect(ui->spbNumberCh, SIGNAL(valueChanged(int)), this, SLOT(setNumberCh(int)));
    connect(ui->cbxParametr, SIGNAL(currentIndexChanged(int)), this, SLOT(setParametr(int)));
    connect(ui->leMin, SIGNAL(textChanged(QString)), this, SLOT(setMin(QString)));
    connect(ui->leMax, SIGNAL(textChanged(QString)), this, SLOT(setMax(QString)));
    connect(ui->leLL, SIGNAL(textChanged(QString)), this, SLOT(setLL(QString)));
    connect(ui->leLH, SIGNAL(textChanged(QString)), this, SLOT(setLH(QString)));
    connect(ui->leHL, SIGNAL(textChanged(QString)), this, SLOT(setHL(QString)));
    connect(ui->leHH, SIGNAL(textChanged(QString)), this, SLOT(setHH(QString)));
    connect(ui->spbX, SIGNAL(valueChanged(int)), this, SLOT(setX(int)));
    connect(ui->spbY, SIGNAL(valueChanged(int)), this, SLOT(setY(int)));
    connect(ui->spbSzX, SIGNAL(valueChanged(int)), this, SLOT(setSX(int)));
    connect(ui->spbSzY, SIGNAL(valueChanged(int)), this, SLOT(setSY(int)));
}

dlgSignal::~dlgSignal()
{
    delete ui;
}

// The parameter belongs to pipelines only; the record number's range is the size of the
// kind's table (32 primary channels, 8 pipelines, 16 sites).
void dlgSignal::setTypeCor(int type)
{
    ui->cbxParametr->setEnabled(type == KindPipe);
    ui->lblParametr->setEnabled(type == KindPipe);
    ui->spbNumberCh->setMaximum(type == KindPrimCh ? MaxPrimCh
                                : type == KindPipe ? MaxPipeCh
                                                   : MaxSiteCh);
}

void dlgSignal::setTypeCh(int val)
{
    // Only the low four bits change, so number and parameter survive: 0x0312 with kind 1 becomes
    // 0x0311. If the new maximum clamps the number, the spin box's change signal writes the
    // clamped number back as well.
    item->packch = quint16((item->packch & ~KindBits) | (val & KindBits));
    setTypeCor(val);
}

void dlgSignal::setNumberCh(int val)
{
    // Example: 12 on 0x0312 gives 0x0C12.
    item->packch = quint16((item->packch & ~NumberBits) | (val & 0xFF) << 8);
}

void dlgSignal::setParametr(int val)
{
    item->packch = quint16((item->packch & ~ParameterBits) | (val & 0x0F) << 4);
}

// Text that is not a number (an empty field, a lone "-", a decimal comma) stores 0.
void dlgSignal::setMin(const QString &str)
{
    item->min = str.toFloat();
}

void dlgSignal::setMax(const QString &str)
{
    item->max = str.toFloat();
}

void dlgSignal::setLL(const QString &str)
{
    item->lvl_LL = str.toFloat();
}

void dlgSignal::setLH(const QString &str)
{
    item->lvl_LH = str.toFloat();
}

void dlgSignal::setHL(const QString &str)
{
    item->lvl_HL = str.toFloat();
}

void dlgSignal::setHH(const QString &str)
{
    item->lvl_HH = str.toFloat();
}

void dlgSignal::setX(int val)
{
    item->column = quint8(val);
}

void dlgSignal::setY(int val)
{
    item->row = quint8(val);
}

void dlgSignal::setSX(int val)
{
    item->column_span = quint8(val);
}

void dlgSignal::setSY(int val)
{
    item->row_span = quint8(val);
}

// A cancelled colour dialog keeps the colour the signal had.
void dlgSignal::on_pbColor_clicked()
{
    // The dialog opens on white, not on the signal's present colour, and without a parent window.
    const QColor chosen = askColor(Qt::white, nullptr);
    if (!chosen.isValid())
        return;
    item->color = colorToRgb565(chosen);
    // showColor converts the stored value back, so the button shows what the record holds.
    showColor();
}

void dlgSignal::showColor()
{
    QPalette palette = ui->pbColor->palette();
    // Only the button's text takes the colour.
    palette.setColor(QPalette::ButtonText, rgb565ToColor(item->color));
    ui->pbColor->setPalette(palette);
}
