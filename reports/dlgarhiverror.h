#ifndef DLGARHIVERROR_H
#define DLGARHIVERROR_H

#include <QDialog>

class Vorna3Device;

namespace Ui
{
class dlgArhivError;
}

// The device's diagnostic messages: one of its four event archives over a period, or the
// errors that are active now. It opens on the active errors, the period being the last
// hour, which only the event archives use.
class dlgArhivError : public QDialog
{
    Q_OBJECT

public:
    dlgArhivError(Vorna3Device *device, QWidget *parent = nullptr);
    ~dlgArhivError() override;

private slots:
    void on_cbxTypeArhiv_currentIndexChanged(int index);

private:
    Vorna3Device *device; // not owned
    bool activeErrors = true;
    int typeArhiv = 4; // 0..3 the event archives, 4 the active errors
    Ui::dlgArhivError *ui;
};

#endif // DLGARHIVERROR_H
