// The whole program as a service engineer meets it: the real main window, in Russian, on a
// real X server, against a simulated device over TCP and over the serial line. One road
// opens a configuration file, checks it, writes it with verification, reads it back, makes
// an archive report and a template report and saves the diagnostic messages.
//
// With VX_SCREENSHOTS naming a folder, the main window and every dialog are saved there as
// they open, in Russian and, in a second pass without the catalogues, in English.
#include "mainwindow/lastconnection.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/programstyle.h"
#include "model/vorna3device.h"
#include "reports/dlgarhiverror.h"
#include "reports/dlgarhivprt.h"
#include "reports/dlgarhivworks.h"
#include "support/devicerig.h"
#include "support/fullconfig.h"
#include "support/modalanswer.h"
#include "support/textfit.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>

#include <memory>

Q_DECLARE_METATYPE(DeviceRig::Transport)

namespace
{

constexpr int Vorna3 = 3;
constexpr int Vorna4 = 65;
constexpr int DailyArchive = 1;
constexpr int PipelineKind = 1;
constexpr int ErrorsArchive = 3;
constexpr int Day = 24 * 3600;

QString mainText(const char *english)
{
    return QCoreApplication::translate("MainWindow", english);
}

QString deviceText(const char *english)
{
    return QCoreApplication::translate("Vorna3Device", english);
}

quint32 at(int day, int hour = 0)
{
    return quint32(QDateTime(QDate(2020, 3, day), QTime(hour, 0), Qt::UTC).toSecsSinceEpoch());
}

QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("missing file ") + path};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

template <class T> T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

// Answers an open or a save question alike.
auto answerWith(const QString &path)
{
    return [path](QWidget *, const QString &, const QString &, const QString &, const auto &...) {
        return ChosenFile{path, QString()};
    };
}

// Where the grabs go, or empty when none are wanted.
QString screenshotDir()
{
    return QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS"));
}

// The user at the window: answers every modal window an action opens, with the answer set
// for the step, and keeps what opened. Each window is grabbed as it opens.
struct User {
    explicit User(const QString &prefix) : prefix(prefix) {}

    void grab(QWidget *w, const QString &name)
    {
        const QString dir = screenshotDir();
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        w->grab().save(QDir(dir).filePath(prefix + QLatin1Char('_') + name + ".png"));
        const QStringList cut = cutTexts(w);
        if (!cut.isEmpty())
            qWarning().noquote() << prefix << name << "cut:" << cut.join(QStringLiteral("; "));
    }

    // Runs the action with `answer` playing the user; the opened windows' class names.
    QStringList run(MainWindow &window, const char *action, const QString &step,
                    const std::function<void(QWidget *)> &answer)
    {
        QStringList opened;
        ModalAnswer modal([&](QWidget *w) {
            const QString name = QString::fromLatin1(w->metaObject()->className());
            grab(w, QStringLiteral("%1_%2%3").arg(step, name).arg(opened.size()));
            opened << name;
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                texts << box->text();
                box->button(box->standardButtons().testFlag(QMessageBox::Yes) ? QMessageBox::Yes
                                                                              : QMessageBox::Ok)
                    ->click();
                return;
            }
            answer(w);
        });
        window.findChild<QAction *>(QLatin1String(action))->trigger();
        grab(&window, step);
        return opened;
    }

    QString prefix;
    QStringList texts; // what the message boxes said
};

void none(QWidget *w)
{
    QFAIL(qPrintable(QStringLiteral("unexpected window ") + w->metaObject()->className()));
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void road_data();
    void road();

private:
    bool seed(DeviceRig &rig);

    QTemporaryDir root;
};

void TestEndToEnd::initTestCase()
{
    qRegisterMetaType<DeviceRig::Transport>();
    ProgramStyle::install();
    QVERIFY(root.isValid());
    const QString tempArea = root.filePath(QStringLiteral("tmp"));
    const QString workDir = root.filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(tempArea));
    QVERIFY(QDir().mkpath(workDir));
    qputenv("TMPDIR", QFile::encodeName(tempArea));
    QVERIFY(QDir::setCurrent(workDir));
}

void TestEndToEnd::road_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<DeviceRig::Transport>("transport");
    QTest::addColumn<bool>("russian");
    const bool english = !screenshotDir().isEmpty();
    for (bool russian : {true, false}) {
        if (!russian && !english)
            break;
        const char *lang = russian ? "ru" : "en";
        QTest::addRow("%s_vorna3_tcp", lang) << Vorna3 << DeviceRig::Tcp << russian;
        QTest::addRow("%s_vorna4_serial", lang) << Vorna4 << DeviceRig::Serial << russian;
    }
}

// Archives and current values for the reports: three days of pipeline 1's daily archive,
// two errors in the errors archive, pipeline 1's totals.
bool TestEndToEnd::seed(DeviceRig &rig)
{
    Simulator &sim = rig.simulator();
    const auto ok = [&sim](QJsonObject cmd, const char *name) {
        cmd.insert(QStringLiteral("cmd"), QLatin1String(name));
        return sim.command(cmd).value(QStringLiteral("ok")).toBool();
    };
    QJsonArray days;
    for (int i = 0; i < 3; ++i)
        days.append(QJsonArray{double(at(2 + i)), 10.5 + i, 2.0 * (i + 1), 100 + i, 20 + i});
    const QJsonArray errors{
        QJsonArray{double(at(6, 11)), QJsonArray{0x8001, 5, 1, 2, 3, 0, 0, 0}, QJsonArray{0, 0}},
        QJsonArray{double(at(6, 12)), QJsonArray{0x0001, 5, 1, 2, 3, 0, 0, 0}, QJsonArray{0, 0}}};
    return rig.set({{QStringLiteral("zone"), 0},
                    {QStringLiteral("time_form"), 0},
                    {QStringLiteral("pipe_totals"), QJsonArray{QJsonArray{1000.5, 2000.25}}}}) &&
           ok({{QStringLiteral("archive"), DailyArchive},
               {QStringLiteral("kind"), PipelineKind},
               {QStringLiteral("channel"), 1},
               {QStringLiteral("records"), days}},
              "archive_set") &&
           ok({{QStringLiteral("archive"), ErrorsArchive}, {QStringLiteral("records"), errors}},
              "event_set");
}

void TestEndToEnd::road()
{
    QFETCH(int, model);
    QFETCH(DeviceRig::Transport, transport);
    QFETCH(bool, russian);
    std::unique_ptr<RussianTranslation> catalogues;
    if (russian) {
        catalogues = std::make_unique<RussianTranslation>();
        QVERIFY(catalogues->isLoaded());
    }
    User user(QString::fromLatin1(QTest::currentDataTag()));

    DeviceRig rig(model, transport);
    QVERIFY2(rig.start(), qPrintable(rig.errorString()));
    QVERIFY(seed(rig));
    QTemporaryDir appDir(root.filePath(QStringLiteral("app-XXXXXX")));
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    QVERIFY(appDir.isValid() && files.isValid());
    // The program directory keeps every exchange on this machine.
    QVERIFY(writeFile(LastConnection::filePath(appDir.path()),
                      "[General]\nTypeConnect=1\nIPaddr=127.0.0.1\nTimeout=300\nRepeat=1\n"));

    // The configuration file the engineer opens.
    const QString config = files.filePath(QStringLiteral("station.vn3"));
    {
        Vorna3Device made;
        FullConfig::fill(made, quint16(model));
        QVERIFY(made.saveConfigIni(config));
    }

    MainWindow window;
    window.appDir = appDir.path();
    auto *device = window.findChild<Vorna3Device *>(QStringLiteral("wgtVorna3Device"));
    LastConnection::read(*device, appDir.path());
    rig.attach(*device);
    window.resize(1200, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    user.grab(&window, QStringLiteral("0_start"));

    // Open.
    window.askOpenFileName = answerWith(config);
    QCOMPARE(user.run(window, "actionTbtOpenFile", QStringLiteral("1_open"), none), QStringList());
    QCOMPARE(window.fileName, config);
    QCOMPARE(window.windowTitle(), QStringLiteral("VornaService - station.vn3"));
    QCOMPARE(int(device->model), model);

    // Check: one box with the check's findings.
    QCOMPARE(user.run(window, "actionTestConfig", QStringLiteral("2_check"), none),
             QStringList{"QMessageBox"});
    QVERIFY(user.texts.last().startsWith(QStringLiteral("<html>")));
    // The check corrects what it can in place; that is what goes to the device.
    const QString checked = files.filePath(QStringLiteral("checked.vn3"));
    QVERIFY(device->saveConfigIni(checked));

    // Write with verification: the notice, then the verified status.
    user.texts.clear();
    QCOMPARE(user.run(window, "actionTbtDeveceWrite", QStringLiteral("3_write"), none),
             QStringList{"QMessageBox"});
    QVERIFY2(user.texts.first().startsWith(mainText("<b>Important!</b> Before recording, go to "
                                                    "configuration mode")),
             qPrintable(user.texts.first()));
    const QString completed = deviceText("The operation completed successfully");
    QCOMPARE(window.statusBar()->currentMessage(),
             mainText("Verification of the correctness of the configuration record was "
                      "successfully completed") +
                 ". " + completed);
    QCOMPARE(int(device->modified), 0);
    QVERIFY(window.windowTitle().startsWith(
        QStringLiteral("VornaService - V%1_").arg(model < 64 ? 3 : 4)));

    // Read back: no question, as nothing is left to save.
    QCOMPARE(user.run(window, "actionTbtDeviceRead", QStringLiteral("4_read"), none),
             QStringList());
    QCOMPARE(window.statusBar()->currentMessage(), model < 64 ? completed : QString());
    QStringList differences;
    device->compareWithIni(checked, &differences, true, true, true, true, true, true);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 6).join(" / ")));

    // Archive report: pipeline 1's daily archive of March 2020, as text.
    const QString reportBase = files.filePath(QStringLiteral("march.txt"));
    window.askSaveFileName = answerWith(reportBase);
    const QStringList works =
        user.run(window, "actionArhivWorks", QStringLiteral("5_archive"), [](QWidget *w) {
            auto *dialog = qobject_cast<dlgArhivWorks *>(w);
            QVERIFY(dialog);
            child<QComboBox>(dialog, "cbxTypearhiv")->setCurrentIndex(DailyArchive);
            child<QComboBox>(dialog, "cbxTypechannel")->setCurrentIndex(PipelineKind);
            child<QSpinBox>(dialog, "spbStartChannel")->setValue(1);
            child<QSpinBox>(dialog, "spbNumberChannel")->setValue(1);
            child<QDateEdit>(dialog, "deStartDate")->setDate(QDate(2020, 3, 1));
            child<QDateEdit>(dialog, "deStopDate")->setDate(QDate(2020, 4, 1));
            child<QTimeEdit>(dialog, "teStartTime")->setTime(QTime(0, 0));
            child<QTimeEdit>(dialog, "teStopTime")->setTime(QTime(0, 0));
            child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
    QCOMPARE(works, QStringList{"dlgArhivWorks"});
    const QStringList report = fileLines(files.filePath(QStringLiteral("march_DT1.txt")));
    QCOMPARE(report.first().trimmed(), mainText("Report"));
    QVERIFY2(report.size() > 10, qPrintable(report.join('\n')));
    QVERIFY(report.last().startsWith(QStringLiteral("-----")));
    QVERIFY(report.filter(QStringLiteral("| 02-03-20 00:00 |")).size() == 1);
    QVERIFY(report.filter(QStringLiteral("| 04-03-20 00:00 |")).size() == 1);
    QCOMPARE(window.statusBar()->currentMessage(), deviceText("Reached the end of the archive"));

    // Template report: the template and the report file typed into the dialog.
    const QString templatePath = files.filePath(QStringLiteral("totals.prt"));
    const QString templateReport = files.filePath(QStringLiteral("totals.txt"));
    QVERIFY(writeFile(templatePath, "Pipeline 1: $#T1QQ\nend\n"));
    const QStringList prt =
        user.run(window, "actionArhivPrt", QStringLiteral("6_template"), [&](QWidget *w) {
            auto *dialog = qobject_cast<dlgArhivPrt *>(w);
            QVERIFY(dialog);
            QTest::keyClicks(child<QLineEdit>(dialog, "leTemplate"), templatePath);
            auto *file = child<QLineEdit>(dialog, "leFile");
            file->selectAll();
            QTest::keyClicks(file, templateReport);
            user.grab(dialog, QStringLiteral("6_template_filled"));
            child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
    QCOMPARE(prt, QStringList{"dlgArhivPrt"});
    QCOMPARE(fileLines(templateReport), (QStringList{"Pipeline 1: 1000.5 ", "end"}));

    // Diagnostic messages: the errors archive of March 2020, read and saved as text.
    const QString errorsPath = files.filePath(QStringLiteral("errors.txt"));
    QString shown;
    const QStringList errors =
        user.run(window, "actionArhivError", QStringLiteral("7_errors"), [&](QWidget *w) {
            auto *dialog = qobject_cast<dlgArhivError *>(w);
            QVERIFY(dialog);
            dialog->askSaveFileName = answerWith(errorsPath);
            child<QComboBox>(dialog, "cbxTypeArhiv")->setCurrentIndex(ErrorsArchive);
            child<QDateTimeEdit>(dialog, "dteStart")
                ->setDateTime(QDateTime(QDate(2020, 3, 1), QTime(0, 0)));
            child<QDateTimeEdit>(dialog, "dteStop")
                ->setDateTime(QDateTime(QDate(2020, 4, 1), QTime(0, 0)));
            child<QPushButton>(dialog, "pbRead")->click();
            shown = child<QTextEdit>(dialog, "teErrors")->toPlainText();
            user.grab(dialog, QStringLiteral("7_errors_read"));
            child<QPushButton>(dialog, "pbSaveAs")->click();
            child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Close)->click();
        });
    QCOMPARE(errors, QStringList{"dlgArhivError"});
    const QStringList saved = fileLines(errorsPath);
    const QString heading = QCoreApplication::translate("dlgArhivError", "archive of errors");
    QVERIFY2(saved.size() >= 6, qPrintable(saved.join('\n')));
    QCOMPARE(saved.at(0), heading);
    QCOMPARE(saved.at(1), QString(heading.size(), QLatin1Char('=')));
    QVERIFY2(saved.first().size() > 0 && !shown.isEmpty(), qPrintable(shown));
    const QStringList shownLines = shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(shownLines.size(), 2);
    // The view is rich text, which folds runs of spaces.
    QCOMPARE(saved.last().simplified(), shownLines.last().simplified());
    QVERIFY(saved.last().startsWith(QStringLiteral("06-03-20 12:00.00 ")));
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
