#ifndef DLGARHIVERROR_H
#define DLGARHIVERROR_H

#include "mainwindow/filequestion.h"
#include "model/archiverecords.h"

#include <QDateTime>
#include <QDialog>

#include <vector>

class Vorna3Device;

namespace Ui
{
class dlgArhivError;
}

// The device's diagnostic messages: one of its four event archives over a period, or the
// errors that are active now. It opens on the active errors, the period being the last
// hour, which only the event archives use. Read shows the messages, Save as writes them
// as text or HTML.
class dlgArhivError : public QDialog
{
    Q_OBJECT

public:
    dlgArhivError(Vorna3Device *device, QWidget *parent = nullptr);
    ~dlgArhivError() override;

    // Where Save as asks for the file name.
    using SaveQuestion = ::SaveQuestion;
    SaveQuestion askSaveFileName;

signals:
    // A read sets to work: the status line is its own from now on.
    void exchangeStarts();

private slots:
    void on_cbxTypeArhiv_currentIndexChanged(int index);
    void on_pbRead_clicked();
    // Appends one message per record read, plain lines or rich text.
    void ErrorsToString(QString &str, bool fileext);
    // Shows the messages of the last read, or what it found when it has none.
    void ErrorsView(QString sconnect);
    void on_pbSaveAs_clicked();

private:
    Vorna3Device *device; // not owned
    bool activeErrors = true;
    int typeArhiv = 4; // 0..3 the event archives, 4 the active errors
    std::vector<EventRecord> records;
    int count = 0;
    QDateTime start; // the period of the last read
    QDateTime stop;
    Ui::dlgArhivError *ui;
};

#endif // DLGARHIVERROR_H
