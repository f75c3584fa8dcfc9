#ifndef DLGWRITECONSTANT_H
#define DLGWRITECONSTANT_H

#include <QDialog>

class Vorna3Device;

namespace Ui
{
class dlgWriteConstant;
}

// Reads the value of one primary channel from the device and writes the value of a
// constant one. Each exchange opens and closes the link itself; failures show in the
// main window's status bar.
class dlgWriteConstant : public QDialog
{
    Q_OBJECT

public:
    dlgWriteConstant(Vorna3Device *device, QWidget *parent = nullptr);
    ~dlgWriteConstant() override;

    // True once a write has put its value into a record of the configuration.
    bool changedRecords() const { return wrote; }

signals:
    // A read or a write of the dialog sets to work: the status line is its own from now on.
    void exchangeStarts();

private slots:
    void on_pbClose_clicked();
    void WriteVal();
    void on_pbRead_clicked();
    void on_spbChan_valueChanged(int number);
    void on_leValue_editingFinished();

private:
    bool channelExists() const;
    void showValue();
    void enableWrite();

    Ui::dlgWriteConstant *ui;
    Vorna3Device *device;  // not owned
    quint16 channel = 1;   // 1-based primary-channel number
    float value = 0;       // what Write sends: the last value read or entered
    bool wrote = false;
};

#endif // DLGWRITECONSTANT_H
