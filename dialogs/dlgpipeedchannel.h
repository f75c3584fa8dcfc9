#ifndef DLGPIPEEDCHANNEL_H
#define DLGPIPEEDCHANNEL_H

#include <QDialog>

struct PipeChImage;

namespace Ui
{
class dlgPipeEdChannel;
}

// "Edit Channels": the primary channels a pipeline takes its quantities from, and for
// saturated steam its leading sensor. The medium chooses the rows; overpressure shows
// the atmospheric-pressure row. A spin box writes its reference into the image only
// when the user changes it, so a reference beyond 32 comes back as it was. The opener
// keeps the image on Accepted.
class dlgPipeEdChannel : public QDialog
{
    Q_OBJECT

public:
    dlgPipeEdChannel(PipeChImage *image, bool overpressure, QWidget *parent = nullptr);
    ~dlgPipeEdChannel() override;

public slots:
    void setPch(int ch);
    void setTch(int ch);
    void setHch(int ch);
    void setPach(int ch);
    void setFch1(int ch);
    void setFch2(int ch);
    void setFch3(int ch);
    void setRch(int ch);
    void setCO2ch(int ch);
    void setN2ch(int ch);
    void setWGch(int ch);
    void setLeadSens(bool isP);

private slots:
    void on_rbtPrimaryT_toggled(bool checked);

private:
    Ui::dlgPipeEdChannel *ui;
    PipeChImage *image = nullptr;
};

#endif // DLGPIPEEDCHANNEL_H
