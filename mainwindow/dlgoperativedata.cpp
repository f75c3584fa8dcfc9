/*
 * The constructor fills the table once from the records the device object already holds, so the
 * window shows a snapshot that does not change while it is open. fill walks each record kind from
 * number 1 up to that kind's in-use count and formats the values. setCell then turns each record
 * number into a row and column below the kind's first row. Last, the table is sized to its
 * contents.
 */
#include "mainwindow/dlgoperativedata.h"

#include "model/vorna3device.h"
#include "ui_dlgoperativedata.h"

#include <algorithm>

namespace
{

// The first table row of each record kind.
constexpr int PrimRow = 0;
constexpr int PipeRow = 4;
constexpr int SiteRow = 5;
constexpr int ControlRow = 7;

// These are floors applied after sizing to contents, so cells with short numbers keep the default
// size.
constexpr int MinColumnWidth = 75;
constexpr int MinRowHeight = 50;

bool isConstant(const PrimCh &channel)
{
    return channel.featsens == 0 || channel.featsens == 8;
}

QString oneValue(float value)
{
    return QStringLiteral("%1").arg(double(value));
}

QString twoValues(float first, float second)
{
    return QStringLiteral("%1\n%2").arg(double(first)).arg(double(second));
}

} // namespace

dlgOperativeData::dlgOperativeData(Vorna3Device *device, QWidget *parent)
    : QDialog(parent), ui(new Ui::dlgOperativeData), device(device)
{
    ui->setupUi(this);
    fill();
}

dlgOperativeData::~dlgOperativeData()
{
    delete ui;
}

void dlgOperativeData::fill()
{
    const Vorna3Device &d = *device;
    // Numbers start at 1, so column 0 of a kind's first row stays empty, and a kind with none in
    // use leaves its rows blank.
    for (int n = 1; n <= d.inUse(KindPrimCh); ++n) {
        const PrimCh &channel = d.primCh[n - 1];
        // A constant has only the one value.
        setCell(PrimRow, n,
                isConstant(channel) ? QStringLiteral("%1\n").arg(double(channel.data))
                                    : twoValues(channel.data, channel.value2));
    }
    for (int n = 1; n <= d.inUse(KindPipe); ++n) {
        const PipeCh &pipe = d.pipeCh[n - 1];
        setCell(PipeRow, n, twoValues(pipe.current[0], pipe.current[1]));
    }
    for (int n = 1; n <= d.inUse(KindSite); ++n)
        setCell(SiteRow, n, oneValue(d.siteCh[n - 1].current[0]));
    for (int n = 1; n <= d.inUse(KindControl); ++n)
        setCell(ControlRow, n, oneValue(d.controlCh[n - 1].current));

    // Long numbers get the room they need; no column or row gets less than the default.
    QTableWidget *table = ui->tblData;
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    for (int c = 0; c < table->columnCount(); ++c)
        table->setColumnWidth(c, std::max(MinColumnWidth, table->columnWidth(c)));
    for (int r = 0; r < table->rowCount(); ++r)
        table->setRowHeight(r, std::max(MinRowHeight, table->rowHeight(r)));
}

void dlgOperativeData::setCell(int firstRow, int number, const QString &text)
{
    // Example: primary channel 23 lands in row 0 + 2 = 2, column 3.
    ui->tblData->setItem(firstRow + number / 10, number % 10, new QTableWidgetItem(text));
}
