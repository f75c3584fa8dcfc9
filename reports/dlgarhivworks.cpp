#include "reports/dlgarhivworks.h"

#include "ui_dlgarhivworks.h"

#include <algorithm>

namespace
{

enum Counts { PrimaryChannels = 0, Pipelines = 1, Sites = 2 };

} // namespace

dlgArhivWorks::dlgArhivWorks(const int *counts, QWidget *parent)
    : QDialog(parent), counts(counts), ui(new Ui::dlgArhivWorks)
{
    ui->setupUi(this);
    typechannel = counts[Pipelines] != 0 ? 1 : 0;
    ui->cbxTypechannel->setCurrentIndex(typechannel);
    ui->chbExtended->setEnabled(typechannel == 1);

    // Connected before the maxima are set, so that a value they clamp reaches its member.
    connect(ui->cbxTypearhiv, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &dlgArhivWorks::setTypearhiv);
    connect(ui->spbStartChannel, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &dlgArhivWorks::setStartchannel);
    connect(ui->spbNumberChannel, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &dlgArhivWorks::setNumberchannel);
    connect(ui->chbExtended, &QCheckBox::toggled, this, &dlgArhivWorks::setExtended);
    setRealChan();

    // The whole previous calendar month.
    const QDate monthStart = QDate::currentDate().addDays(1 - QDate::currentDate().day());
    ui->deStopDate->setDate(monthStart);
    ui->deStartDate->setDate(monthStart.addMonths(-1));
}

dlgArhivWorks::~dlgArhivWorks()
{
    delete ui;
}

QDateTime dlgArhivWorks::startDateTime() const
{
    return QDateTime(ui->deStartDate->date(), ui->teStartTime->time(), Qt::LocalTime);
}

QDateTime dlgArhivWorks::stopDateTime() const
{
    return QDateTime(ui->deStopDate->date(), ui->teStopTime->time(), Qt::LocalTime);
}

// A kind without records offers object 1 and a number of 0, never an object 0: the
// first spin box keeps its minimum of 1, which a maximum of 0 would otherwise lower.
void dlgArhivWorks::setRealChan()
{
    const int n = typechannel == 0   ? counts[PrimaryChannels]
                  : typechannel == 2 ? counts[Sites]
                                     : counts[Pipelines];
    ui->spbStartChannel->setRange(1, std::max(n, 1));
    ui->spbNumberChannel->setMaximum(std::max(n - ui->spbStartChannel->value() + 1, 0));
}

void dlgArhivWorks::setTypearhiv(int val)
{
    typearhiv = val;
}

void dlgArhivWorks::setStartchannel(int val)
{
    startchannel = val;
    setRealChan();
}

void dlgArhivWorks::setNumberchannel(int val)
{
    numberchannel = val;
}

void dlgArhivWorks::setExtended(bool en)
{
    extended = en;
}

// Only pipeline reports have event sections.
void dlgArhivWorks::on_cbxTypechannel_currentIndexChanged(int index)
{
    typechannel = index;
    setRealChan();
    ui->chbExtended->setEnabled(index == 1);
    if (index != 1) {
        ui->chbExtended->setChecked(false);
        extended = false;
    }
}
