#ifndef DLGPRESSCONFIG_H
#define DLGPRESSCONFIG_H

#include <QDialog>
#include <QString>

namespace Ui
{
class dlgPressConfig;
}

// Asks for the service access code that guards the pressure-configuration command. The
// opener reads `password` after an accepted exec() and checks it itself.
class dlgPressConfig : public QDialog
{
    Q_OBJECT

public:
    explicit dlgPressConfig(QWidget *parent = nullptr);
    ~dlgPressConfig() override;

    QString password;

private slots:
    void on_lePassword_textEdited(const QString &text);

private:
    Ui::dlgPressConfig *ui;
};

#endif // DLGPRESSCONFIG_H
