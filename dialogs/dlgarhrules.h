#ifndef DLGARHRULES_H
#define DLGARHRULES_H

#include <QDialog>

namespace Ui
{
class dlgArhRules;
}

// "Archival preservation rules": edits an archive-rule word. Bits 0 to 3 choose the
// hourly, daily, monthly and user archive, bits 8 to 11 the archived value kind; every
// other bit is the device's and comes back as it was given. The opener reads `rules`
// after the dialog returns Accepted.
class dlgArhRules : public QDialog
{
    Q_OBJECT

public:
    explicit dlgArhRules(int rules, QWidget *parent = nullptr);
    ~dlgArhRules() override;

    int rules;

private slots:
    void on_chbHourEn_clicked(bool checked);
    void on_chbDayEn_clicked(bool checked);
    void on_chbMonthEn_clicked(bool checked);
    void on_chbUserEn_clicked(bool checked);
    void on_cbxSample_activated(int index);

private:
    void setBit(int bit, bool on);

    Ui::dlgArhRules *ui;
};

// The value kind of a word as the dialog shows it: 0 average, 1 minimum, 2 maximum,
// 3 weighted average; a kind the device does not know (4 to 15) counts as 3.
int archiveValueKind(int rules);
// The word with its value kind bits (8 to 11) replaced by the low four bits of kind.
int withArchiveValueKind(int rules, int kind);

#endif // DLGARHRULES_H
