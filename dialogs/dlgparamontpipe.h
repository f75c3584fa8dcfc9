#ifndef DLGPARAMONTPIPE_H
#define DLGPARAMONTPIPE_H

#include <QDialog>

struct PipeFlowParams;

namespace Ui
{
class dlgParamONTPipe;
}

// "Additional option of pipe": the pipe and flow-element materials, the diameters and
// the coefficients of a pipeline's flow element; the flow method chooses the rows. A
// widget writes its field of the block only when the user changes it, so a value the
// widget cannot show exactly comes back as it was. The opener keeps the block on
// Accepted; the dialog never touches the method or the flow channels.
class dlgParamONTPipe : public QDialog
{
    Q_OBJECT

public:
    explicit dlgParamONTPipe(PipeFlowParams *params, QWidget *parent = nullptr);
    ~dlgParamONTPipe() override;

public slots:
    void setMatPl(int i);
    void setMatSu(int i);
    void setKanub(double vol);
    void setKkr(double vol);
    void setKSh(double vol);
    void setD20(double vol);
    void setd20(double vol);

private:
    Ui::dlgParamONTPipe *ui;
    PipeFlowParams *params = nullptr;
};

#endif // DLGPARAMONTPIPE_H
