// Starts the real program on a virtual X display with a configuration file on its command
// line and looks at the window it shows.
#include "model/vorna3device.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// One limit serves both waits: for Xvfb to report its display, and for the program's window to
// appear.
constexpr int startLimitMs = 60000; // a sanitizer build starts slowly

QString programPath()
{
    // The program is looked up one folder above the test binary's own folder: a test in
    // build/tests finds build/VornaService.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../VornaService"));
}

} // namespace

class TestSmoke : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsWithFile_data();
    void startsWithFile();

private:
    // The id of the top-level window with exactly this title, or an empty text.
    QString findWindow(const QString &title);
    // Returns the tool's standard output, or whatever it printed before being killed after 10 s; a
    // tool that cannot start gives an empty text.
    QString run(const QString &program, const QStringList &arguments);

    // Xvfb runs for the whole test case, and every row reuses the display it reported.
    QProcess xvfb;
    // Set once by initTestCase: a reported "3\n" becomes ":3", which is passed to the program and
    // to every X tool.
    QString display;
};

void TestSmoke::initTestCase()
{
    // All three tools must be on the search path before Xvfb is started.
    for (const char *tool : {"Xvfb", "xwininfo", "xprop"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                 "install the packages of tools/deps.sh");
    QVERIFY2(QFile::exists(programPath()), "build the VornaService target first");

    // Xvfb picks a free display and writes its number to the given descriptor.
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp")});
    QVERIFY(xvfb.waitForStarted());
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    // The number can arrive in pieces, so output is gathered in 100 ms slices until a newline ends
    // it.
    while (!number.endsWith('\n') && clock.elapsed() < startLimitMs) {
        xvfb.waitForReadyRead(100);
        number += xvfb.readAllStandardOutput();
    }
    QVERIFY2(number.endsWith('\n'), "Xvfb did not report its display");
    display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
}

void TestSmoke::cleanupTestCase()
{
    xvfb.terminate();
    if (!xvfb.waitForFinished(10000))
        xvfb.kill();
}

void TestSmoke::startsWithFile_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("title");
    QTest::newRow("configuration file") << true << QStringLiteral("VornaService - smoke.vn3");
    // A file that is not a configuration still opens a window, but its title keeps only the
    // program's name.
    QTest::newRow("unreadable file") << false << QStringLiteral("VornaService");
}

void TestSmoke::startsWithFile()
{
    QFETCH(bool, valid);
    QFETCH(QString, title);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("smoke.vn3"));
    if (valid) {
        Vorna3Device device;
        device.model = 65;
        QVERIFY(device.saveConfigIni(file));
    } else {
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("no configuration\n");
    }

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Forces the X11 platform plugin so the window appears on the Xvfb display that DISPLAY names.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    program.setProcessEnvironment(env);
    // As the start script does, so that the window icon is found.
    program.setWorkingDirectory(QStringLiteral(VX_SOURCE_DIR "/resources"));
    program.start(programPath(), {file});
    QVERIFY(program.waitForStarted());

    QString window;
    QElapsedTimer clock;
    clock.start();
    // The wait ends early when the program exits, so a program that dies at start does not hold
    // the test for the whole limit.
    while (window.isEmpty() && program.state() == QProcess::Running &&
           clock.elapsed() < startLimitMs) {
        QTest::qWait(100);
        window = findWindow(title);
    }
    // The icon file was read from images/ beside the working directory.
    const QString icon = window.isEmpty()
                             ? QString()
                             : run(QStringLiteral("xprop"),
                                   {QStringLiteral("-display"), display, QStringLiteral("-id"),
                                    window, QStringLiteral("_NET_WM_ICON")});
    // Standard error is collected before the program is stopped and becomes the message shown if
    // no window was found.
    const QByteArray output = program.readAllStandardError();
    program.terminate();
    if (!program.waitForFinished(10000))
        program.kill();
    // The checks come after the program has been stopped, since a failing check returns from the
    // test.
    QVERIFY2(!window.isEmpty(), output.constData());
    // When the property is unset, or no window was found and the icon text is empty, the prefix is
    // missing and the output is printed.
    QVERIFY2(icon.startsWith(QLatin1String("_NET_WM_ICON(CARDINAL) =")), qPrintable(icon));
}

QString TestSmoke::findWindow(const QString &title)
{
    const QString tree =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-display"), display,
                                         QStringLiteral("-root"), QStringLiteral("-tree")});
    // The program's top-level window carries its class; the toolkit's helper windows do not.
    const QRegularExpression line(QStringLiteral("(0x[0-9a-f]+) \"") +
                                  QRegularExpression::escape(title) +
                                  QStringLiteral("\": \\(\"VornaService\""));
    // Only the first match is used; with no match the id is empty, which the caller's loop reads
    // as not shown yet.
    return line.match(tree).captured(1);
}

QString TestSmoke::run(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000))
        tool.kill();
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

QTEST_MAIN(TestSmoke)
#include "tst_smoke.moc"
