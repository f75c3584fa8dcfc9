#ifndef DLGSIGNAL_H
#define DLGSIGNAL_H

#include "model/records.h"

#include <QColor>
#include <QDialog>
#include <QString>

#include <functional>

namespace Ui
{
class dlgSignal;
}

// "Edit signal": one signal of a screen group, its source, scale, alarm levels, place on
// the screen grid and colour. Every change is written into the record at once; the
// caller passes a copy and keeps it only when the dialog is accepted.
class dlgSignal : public QDialog
{
    Q_OBJECT

public:
    dlgSignal(gui_data_item_t *item, int model, QWidget *parent = nullptr);
    ~dlgSignal() override;

    // Where the colour button asks for a colour (initial colour, parent); the toolkit's
    // colour dialog by default, a test puts its own answer in its place. An invalid
    // colour means the user cancelled.
    using ColorQuestion = std::function<QColor(const QColor &, QWidget *)>;
    ColorQuestion askColor;

public slots:
    void setTypeCor(int type);
    void setTypeCh(int val);
    void setNumberCh(int val);
    void setParametr(int val);
    void setMin(const QString &str);
    void setMax(const QString &str);
    void setLL(const QString &str);
    void setLH(const QString &str);
    void setHL(const QString &str);
    void setHH(const QString &str);
    void setX(int val);
    void setY(int val);
    void setSX(int val);
    void setSY(int val);
    void on_pbColor_clicked();

private:
    void showColor();

    Ui::dlgSignal *ui;
    gui_data_item_t *item; // not owned
};

#endif // DLGSIGNAL_H
