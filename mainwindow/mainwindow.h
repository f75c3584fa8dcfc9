#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "mainwindow/filequestion.h"
#include "save/leasenotice.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QString>
#include <QStringList>


class QPainter;
class QProgressBar;
struct ChannelArchiveRecord;
struct EventRecord;
struct TemplateLine;
enum class ReportFormat;

namespace Ui
{
class MainWindow;
}

// The program's one window: the tool bar of actions, the device object in the middle and
// the status bar. Its slots are the tool-bar actions.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The current configuration's name: the file last opened, saved or named on the
    // command line, or the name made after a device read.
    QString fileName;
    // The bar of the running device operation; it exists only while one runs.
    QProgressBar *progressBar = nullptr;
    // What a device read, write and verification cover; set by the connection settings.
    bool channelEn = true;
    bool comPortsEn = false;
    bool ethEn = false;
    bool sysEn = false;
    bool userAreaEn = false;
    bool screenEn = false;
    QString appDir;

    // Where the file actions ask for a file name.
    using FileQuestion = ::FileQuestion;
    using SaveQuestion = ::SaveQuestion;
    FileQuestion askOpenFileName;
    SaveQuestion askSaveFileName;

    // The link settings from "lastconn.ini" in appDir, as the program reads them at
    // start-up. When the file stands there but cannot be read, or no working copy of it
    // can be made, the status line says why and the settings are read again before the
    // connection dialog opens and before an exchange opens its link, until a read succeeds
    // or the user accepts the dialog; until then no exchange opens a link, and the dialog
    // says it shows the defaults.
    void readLastConnection();
    // Loads the configuration file named by the first argument after the program's path,
    // when its suffix is exactly "vn3"; any other argument is left alone. It is part of
    // the start-up: a warning of the link settings' read stands beside its outcome.
    void openCommandLineFile(const QStringList &arguments);
    // Shows the window, and reads the file named on the command line once the event loop
    // runs: the window stands on the screen while that read waits, and says so.
    void startUp(const QStringList &arguments);
    // The model picture and the actions that only one model family has.
    void showModel();
    // Asks before unsaved changes are dropped; true when the user keeps them.
    bool confirmDiscard();
    // Every change to the configuration ends here, whichever road made it (an action, an
    // accepted dialog, the device screen's menu): the configuration counts as unsaved and
    // the device screen shows it.
    void configurationChanged();
    // The progress bar of a device operation, shown in the status bar while it runs.
    void startProgress();
    void endProgress();

    // Archive reports: one period of one object (kind 0 primary channel, 1 pipeline,
    // 2 site, numbered from 1), read from the device and written in the format of the
    // suffix; makeReports names it, makeReport reads and writes it. The status line ends
    // on the report's verdict: the read's status (or the composition values' failure
    // after it), incomplete with the status of the archive read or of the event read
    // that stopped short, or not written.
    void makeReports(int period, int kind, int index, QDateTime start, QDateTime stop,
                     QString base, QString suffix, bool extended);
    void makeReport(int period, int kind, int index, QDateTime start, QDateTime stop,
                    QString base, QString suffix, bool extended);
    // Archive report writers: one object's report, the object taken from the end of the
    // base name. A report that cannot be written whole is named in the status line.
    void eventsToText(QString &out, int count, const EventRecord *records, bool rich);
    void writeTxtReport(int period, const QString &base, const QString &header,
                        const ChannelArchiveRecord *records, const float *pipelineValues,
                        int count, const QDateTime &start, const QDateTime &stop, bool extended);
    void writePdfReport(int period, const QString &base, const QString &header,
                        const ChannelArchiveRecord *records, const float *pipelineValues,
                        int count, const QDateTime &start, const QDateTime &stop, bool extended);
    void writeHtmlReport(int period, const QString &base, const QString &header,
                         const ChannelArchiveRecord *records, const float *pipelineValues,
                         int count, const QDateTime &start, const QDateTime &stop, bool extended);
    int drawPdfText(int x, const QString &text, QPainter *painter, bool newLine);
    // The line position of the PDF report being printed, in printer dots.
    int pdfPageWidth = 0;
    int pdfBottom = 0;
    int pdfTextEndX = 0;
    int pdfY = 0;
    int pdfLineGap = 20;

    // The template report (reports/): one report of the template into the report file,
    // and the expansion of one template line of it.
    using TemplateLine = ::TemplateLine;
    void printByTemplate(int period, QDateTime start, QDateTime stop, QString templatePath,
                         QString reportPath, bool csv);
    QString expandTemplateLine(TemplateLine &state, int period, QDateTime start, QDateTime stop,
                               bool csv);

signals:
    void setErr(const QString &msg, int timeout);

protected:
    // Exit and the window's close button ask before unsaved changes are lost.
    void closeEvent(QCloseEvent *event) override;

private slots:
    void PressConfig();
    void on_actionTbtQuit_triggered();
    void on_actionTbtNew_triggered();
    void on_actionTbtOpenFile_triggered();
    void on_actionTbtSaveFile_triggered();
    void on_actionTbtDeviceRead_triggered(bool ir = true);
    void on_actionTbtDeveceWrite_triggered();
    void on_actionTbtConnectSetting_triggered();
    void on_actionTbtInfo_triggered();
    void on_actionArhivWorks_triggered();
    void on_actiontbtOperativData_triggered();
    void on_actionSinchroTime_triggered();
    void on_actionWriteConstant_triggered();
    void on_actionArhivError_triggered();
    void on_actionArhivPrt_triggered();
    void on_actionModel_triggered();
    void on_actiontbtGroupeEd_triggered();
    // Record and setting actions, and editing a record the device screen names.
    void on_actionTestConfig_triggered();
    void on_actionTbtSensor_triggered();
    void on_actionTbtPipe_triggered();
    void on_actionTbtSite_triggered();
    void on_actionTbtFormul_triggered();
    void on_actionTbtControl_triggered();
    void on_actionTbtRS232_triggered();
    void on_actionTbtEthernet_triggered();
    void on_actionTbtSystem_triggered();
    void on_actionTbtUserArea_triggered();
    void EditChan(int tch, int ch);

private:
    // The one road of the three archive report writers: the report of the records, its
    // event sections read from the device, written in the format to base and the
    // format's extension. Empty when the file was written whole, else the status text
    // that says it could not be. eventsStatus, when given, gets the status of the first
    // event section that was not read whole, or an empty text.
    QString writeArchiveReport(ReportFormat format, int period, const QString &base,
                               const QString &header, const ChannelArchiveRecord *records,
                               const float *pipelineValues, int count, const QDateTime &start,
                               const QDateTime &stop, bool extended,
                               QString *eventsStatus = nullptr);

    // Why the last read of the link settings could not read them, as the status line says
    // it; empty once they were read or the user accepted the connection dialog.
    QString connectionUnread;
    // What the last read could not read was a file the user may not read: accepted
    // settings replace it whole, as any plain write does.
    bool connectionForbidden = false;
    // The last read found a file that gave none of the settings.
    bool connectionWithoutValues = false;
    void readUnreadConnection();
    // Before every exchange opens its link: the settings read if they were not, the link
    // refused while they still could not be, and the windows drawn again.
    void beforeExchange();
    static QString noConnectionCopyText(const QString &copyError);

    bool loadConfigFile();
    void showFileNameInTitle();
    // `text` with the temporary folder for %1 and the system's reason for %2: what the
    // status line says when no working copy of a file could be made there.
    static QString inTempFolder(const QString &text, const QString &reason);
    // The status line when a configuration file was not read or saved: `fileText` for a
    // failure of the file itself, or that no working copy of it could be made in the
    // temporary folder when `copyError` tells why.
    void showConfigFileFailure(const QString &fileText, const QString &copyError);
    // "Configuration file reading error", with the system's reason for it when there is one.
    static QString readingErrorText(const QString &reason);
    // The device read after the discard question, also the read-back of a write; true
    // when every request of it was answered.
    bool readConfiguration();
    // The write's read-back compared with the configuration meant for the device.
    // The status line tells the outcome; `differences` takes the keys that differ.
    enum class Verification { Held, Differs, NotReadBack };
    Verification verifyWrite(const QString &writtenFile, QStringList &differences);
    // After a write that was not verified: memory holds again the configuration meant for
    // the device, with its unsaved state, and the screen shows it.
    void restoreWritten(const QString &writtenFile, quint8 wasModified);
    // After a verified write: the commands that put the configuration into operation.
    void putIntoOperation();

    // What the status line says while a read or a save waits for another program to let go
    // of the file at `path`. Once it is over, what the running action told before the wait
    // comes back for the time it had left, or the line is left empty.
    void showLeaseWait(LeaseWait wait, const QString &path);
    // Where every action sets to work, once the user has answered its questions (and each
    // exchange of a service dialog): the status line is this action's from now on. What an
    // earlier action left there goes, so that the line ends on this action's own texts, or
    // on nothing when it succeeds; a wait's notice gives back only this action's texts.
    void clearStatusForAction();
    // Where the device read and the write set to work. They end on a text of their own,
    // which takes the place of what stood there: until then an earlier message stays in
    // sight beside their bar, but it is not theirs, and no wait of theirs brings it back.
    void keepStatusForAction();
    // Every status text of the window and of the device object goes to the line here,
    // which keeps it as the running action's, with the time it stands.
    void showStatus(const QString &text, int timeout);
    QString actionStatus;
    QDeadlineTimer actionStatusEnds;
    // The first report of the running archive action that failed or was cut: its own
    // verdict and time, which the action ends on whatever the later reports told.
    QString reportFailure;
    int reportFailureMs = 0;

    Ui::MainWindow *ui;
};

#endif // MAINWINDOW_H
