#ifndef DLGCOMSET_H
#define DLGCOMSET_H

#include "model/records.h"

#include <QDialog>

class QComboBox;
class QSpinBox;

namespace Ui
{
class dlgComSet;
}

// "Configure the COM port device": the device's three serial ports and, for port 3 as a
// Modbus master, the kind of device on each of its eight expander ports. Every change
// goes at once into the records the opener passes (its copies); the dialog checks
// nothing.
class dlgComSet : public QDialog
{
    Q_OBJECT

public:
    // ports: the three consecutive port records, port 1 first; extDev: the eight
    // expander kinds, expander port 1 first. model is the device's model code.
    dlgComSet(SettingCom *ports, int model, uchar *extDev, QWidget *parent = nullptr);
    ~dlgComSet() override;

public slots:
    void setNBit1(int val) { setNBit(0, val); }
    void setNBit2(int val) { setNBit(1, val); }
    void setNBit3(int val) { setNBit(2, val); }
    void setPar1(int index) { ports[0].parity = index; }
    void setPar2(int index) { ports[1].parity = index; }
    void setPar3(int index) { ports[2].parity = index; }
    void setStp1(int val) { ports[0].stopbits = val - 1; }
    void setStp2(int val) { ports[1].stopbits = val - 1; }
    void setStp3(int val) { ports[2].stopbits = val - 1; }
    void setDelay1(int val) { ports[0].responseDelay = quint8(val); }
    void setDelay2(int val) { ports[1].responseDelay = quint8(val); }
    void setDelay3(int val) { ports[2].responseDelay = quint8(val); }
    void setAdr1(int val) { ports[0].NetAdr = quint8(val); }
    void setAdr2(int val) { ports[1].NetAdr = quint8(val); }
    void setAdr3(int val) { ports[2].NetAdr = quint8(val); }
    void setSymTo1(int val) { ports[0].SymTimeout = quint32(val); }
    void setSymTo2(int val) { ports[1].SymTimeout = quint32(val); }
    void setSymTo3(int val) { ports[2].SymTimeout = quint32(val); }
    void setProt1(int index) { ports[0].protokol = index; }
    void chProt3(int index);
    void setProt3(int index);
    void setExtDev(int index);
    void setExtDevVal(int val);
    void on_cbxCom1Baud_currentIndexChanged(int index) { changeBaud(0, index); }
    void on_cbxCom2Baud_currentIndexChanged(int index) { changeBaud(1, index); }
    void on_cbxCom3Baud_currentIndexChanged(int index) { changeBaud(2, index); }

private:
    // The editors of one port, so the three ports share their loading and their slots.
    struct PortWidgets {
        QComboBox *baud;
        QSpinBox *nbits;
        QComboBox *parity;
        QSpinBox *stopbits;
        QSpinBox *delay;
        QSpinBox *address;
        QSpinBox *symTimeout;
        QComboBox *protocol;
    };

    PortWidgets portWidgets(int port) const;
    void loadPort(int port, bool vorna4);
    void setNBit(int port, int val) { ports[port].nbits = val - 8; }
    void changeBaud(int port, int index);

    SettingCom *ports;
    uchar *extDev;
    Ui::dlgComSet *ui;
};

#endif // DLGCOMSET_H
