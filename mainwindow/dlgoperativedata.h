#ifndef DLGOPERATIVEDATA_H
#define DLGOPERATIVEDATA_H

#include <QDialog>

class Vorna3Device;

namespace Ui
{
class dlgOperativeData;
}

// The current values of every record in one read-only table: a row per ten records of a
// kind, so that the row header gives the tens and the column header the units of the
// record number. It shows what the opener has just read into the records; it reads
// nothing from the device itself.
class dlgOperativeData : public QDialog
{
    Q_OBJECT

public:
    dlgOperativeData(Vorna3Device *device, QWidget *parent = nullptr);
    ~dlgOperativeData() override;

private:
    void fill();
    void setCell(int firstRow, int number, const QString &text);

    Ui::dlgOperativeData *ui;
    Vorna3Device *device; // not owned
};

#endif // DLGOPERATIVEDATA_H
