#ifndef DLGARHIVWORKS_H
#define DLGARHIVWORKS_H

#include <QDateTime>
#include <QDialog>

namespace Ui
{
class dlgArhivWorks;
}

// The choice of an archive report: the archive, the object kind, the first object and how
// many follow it, the time window and, for pipelines, the event sections. The opener
// reads the members after Accepted.
class dlgArhivWorks : public QDialog
{
    Q_OBJECT

public:
    // counts: the device's CntPrimCh, with CntPipeCh and CntSiteCh behind it; not owned.
    explicit dlgArhivWorks(const int *counts, QWidget *parent = nullptr);
    ~dlgArhivWorks() override;

    // The window's ends in local time.
    QDateTime startDateTime() const;
    QDateTime stopDateTime() const;

    int typearhiv = 1;     // 0 hourly, 1 daily, 2 monthly, 3 all three
    int typechannel = 0;   // 0 primary channel, 1 pipeline, 2 site
    int startchannel = 1;  // the first object, from 1
    int numberchannel = 1; // how many consecutive objects
    bool extended = false; // pipeline reports get the event sections
    const int *counts;

public slots:
    void setRealChan();
    void setTypearhiv(int val);
    void setStartchannel(int val);
    void setNumberchannel(int val);
    void setExtended(bool en);
    void on_cbxTypechannel_currentIndexChanged(int index);

private:
    Ui::dlgArhivWorks *ui;
};

#endif // DLGARHIVWORKS_H
