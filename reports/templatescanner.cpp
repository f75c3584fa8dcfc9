// The template line scanner and its placeholders: fixed text with fields that start with
// "$"; "$#KEY " puts a value in place, "$@..." hands the rest of the line to a command.
#include "reports/templateexpansion.h"

#include "model/vorna3device.h"
#include "reports/templatereads.h"

#include <cmath>

namespace
{

// Six significant digits for configuration values; for example 1.0 gives "1" and 0.125 gives
// "0.125".
QString g6(double value)
{
    return QString::number(value, 'g', 6);
}

QString g10(double value)
{
    return QString::number(value, 'g', 10);
}

QString dateAndTime(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

} // namespace

// Reads exactly `length` decimal digits from `at`, or gives -1 when the span leaves the text or
// holds a non-digit. For example, key "C07MIN" at 1 with length 2 gives 7, while "C7MIN" gives -1
// because 'M' is no digit.
int templateNumber(const QString &text, int at, int length)
{
    if (at < 0 || at + length > text.size())
        return -1;
    int number = 0;
    for (int i = at; i < at + length; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        number = number * 10 + (c.unicode() - '0');
    }
    return number;
}

TemplateExpansion::TemplateExpansion(TemplateLine &state, TemplateCarry &carry,
                                     const TemplateRun &run)
    : state(state), carry(carry), run(run)
{
}

QString expandTemplate(TemplateLine &state, TemplateCarry &carry, const TemplateRun &run)
{
    return TemplateExpansion(state, carry, run).expand();
}

QString TemplateExpansion::expand()
{
    // The time zone in minutes east of UTC, which every device read of this line is given.
    zone = run.now().offsetFromUtc() / 60;
    const QString &line = state.line;
    // Outside copies text. Field follows a '$': any character other than '#' or '@' is dropped
    // there and the scanner stays in Field. Key collects a key up to a blank or the end of the
    // line.
    enum { Outside, Field, Key } scanner = Outside;
    QString key;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        switch (scanner) {
        case Outside:
            if (c == QLatin1Char('$'))
                scanner = Field;
            else
                result += c;
            break;
        case Field:
            if (c == QLatin1Char('#')) {
                scanner = Key;
                key.clear();
            } else if (c == QLatin1Char('@')) {
                // The command consumes the rest of the line, so nothing after "$@" is scanned; a
                // bare "$@" at the end runs no command.
                if (i + 1 < line.size())
                    command(line.mid(i + 1));
                return result;
            }
            break;
        case Key: {
            // Cleared for every key character, so the cell holds only what the finished key put
            // there.
            carry.cell.clear();
            const bool blank = c == QLatin1Char(' ');
            if (!blank)
                key += c;
            // A key at the end of the line needs no blank: "$#DATE" is evaluated as "DATE".
            if (blank || i + 1 == line.size()) {
                if (evaluateKey(key) == KeyResult::EndLine)
                    return result;
                // CSV cells get decimal commas; fixed keys write into `result` directly and are
                // not converted.
                if (run.csv)
                    carry.cell.replace(QLatin1Char('.'), QLatin1Char(','));
                result += carry.cell;
                // A blank always follows the value, even at the end of the line.
                result += QLatin1Char(' ');
                scanner = Outside;
            }
            break;
        }
        }
    }
    return result;
}

// A comment key, or a numbered key whose number is no record, ends the line: nothing
// after it is written.
TemplateExpansion::KeyResult TemplateExpansion::evaluateKey(const QString &key)
{
    // Fixed keys come first, so "TIME", "CONTRACT" and "CYCL" are not read as pipeline or channel
    // keys, which would end the line for their missing number.
    if (fixedKey(key))
        return KeyResult::Done;
    if (key.isEmpty())
        return KeyResult::Done;
    switch (key.at(0).unicode()) {
    case '*':
        return KeyResult::EndLine;
    case 'T': {
        // A single digit: "T3QQ" gives pipe 3 and name "QQ".
        const int pipe = templateNumber(key, 1, 1);
        if (pipe < 1 || pipe > MaxPipeCh)
            return KeyResult::EndLine;
        pipelineKey(pipe, key.midRef(2));
        return KeyResult::Done;
    }
    case 'C': {
        // Two digits: "C07MAX" gives channel 7 and name "MAX".
        const int channel = templateNumber(key, 1, 2);
        if (channel < 1 || channel > MaxPrimCh)
            return KeyResult::EndLine;
        channelKey(channel, key.midRef(3));
        return KeyResult::Done;
    }
    case 'U': {
        const int site = templateNumber(key, 1, 2);
        if (site < 1 || site > MaxSiteCh)
            return KeyResult::EndLine;
        siteKey(site, key.midRef(3));
        return KeyResult::Done;
    }
    // Keys with any other first letter write nothing and the line goes on.
    default:
        return KeyResult::Done;
    }
}

bool TemplateExpansion::fixedKey(const QString &key)
{
    const Vorna3Device &d = *run.config;
    // For example, firmwareVersion 0x0203 gives "2.3". For NUMBER, madeDate >> 9 = 12, bits 5 to 8
    // = 5 and serial 42 give 1205042. For CYCL, cyclT 2 gives 0.25 * 4 = 1.
    if (key == QLatin1String("LASTCONF"))
        result += lastConfigurationTime();
    else if (key == QLatin1String("VERS"))
        result += QStringLiteral("%1.%2").arg(d.firmwareVersion >> 8).arg(d.firmwareVersion & 0xFF);
    else if (key == QLatin1String("DATE"))
        result += run.now().toString(QStringLiteral("dd.MM.yyyy"));
    else if (key == QLatin1String("TIME"))
        result += run.now().toString(QStringLiteral("hh:mm"));
    else if (key == QLatin1String("NUMBER"))
        // The serial number alone may pass the 32-bit range.
        result += QString::number(qint64(d.madeDate >> 9) * 100000 +
                                  qint64((d.madeDate >> 5) & 15) * 1000 + qint64(d.serialNumber));
    else if (key == QLatin1String("CONTRACT"))
        result += QString::number(d.sysConf.contract);
    else if (key == QLatin1String("CYCL"))
        result += g6(std::ldexp(0.25, d.sysConf.cyclT));
    else if (key == QLatin1String("WTIME"))
        result += workTime();
    else if (key == QLatin1String("BTIME"))
        result += dateAndTime(run.start);
    else if (key == QLatin1String("ETIME"))
        result += dateAndTime(run.stop);
    else
        return false;
    return true;
}

// The time of the first configuration change; nothing when the device delivered none.
QString TemplateExpansion::lastConfigurationTime()
{
    const TemplateReads::FirstEvent event = run.device->readFirstEvent(2, zone);
    if (event.status == run.config->noLinkText())
        showNoLink();
    else
        showStatus(event.status);
    if (!event.record)
        return QString();
    // The leading blank matches the time cells of the tables.
    return QLatin1Char(' ') + QDateTime::fromSecsSinceEpoch(event.record->time)
                                  .toString(QStringLiteral("dd-MM-yy hh:mm"));
}

QString TemplateExpansion::workTime()
{
    // A failed read shows the no-link text and writes nothing.
    const std::optional<float> hours = run.device->readWorkTime();
    if (!hours) {
        showNoLink();
        return QString();
    }
    return g10(double(*hours));
}

// A total whose read failed leaves the row empty: no number of an earlier read stands in.
void TemplateExpansion::putTotal(int kind, int number, int which)
{
    // Kind 1 is a pipeline and kind 2 a site; `which` is 0 for QQ and 1 for QW.
    const std::optional<double> total = run.device->readTotal(kind, number, which);
    if (!total) {
        showNoLink();
        return;
    }
    // The number goes into the cell, so it is written after the key and gets the CSV comma.
    carry.cell = g10(*total);
}

void TemplateExpansion::pipelineKey(int pipe, const QStringRef &name)
{
    const Vorna3Device &d = *run.config;
    // Template pipes count from 1 and the array from 0.
    const PipeCh &p = d.pipeCh[pipe - 1];
    // Texts go straight into the line, numbers into the cell; a name not matched here writes
    // nothing.
    if (name == QLatin1String("MEDIUM"))
        result += d.mediumText(pipe);
    else if (name == QLatin1String("FLOWMETER"))
        result += d.flowMethodText(pipe);
    else if (name == QLatin1String("MATPL"))
        result += d.pipeMaterialText(pipe);
    else if (name == QLatin1String("MATSU"))
        result += d.taperMaterialText(pipe);
    else if (name == QLatin1String("DIAPL"))
        carry.cell = g6(double(p.dia__D20));
    else if (name == QLatin1String("DIASU"))
        carry.cell = g6(double(p.dia_d20));
    else if (name == QLatin1String("SH"))
        carry.cell = g6(double(p.Ksh));
    else if (name == QLatin1String("CPRIT"))
        carry.cell = g6(double(p.Kkr));
    else if (name == QLatin1String("QQ"))
        putTotal(1, pipe, 0);
    else if (name == QLatin1String("QW"))
        putTotal(1, pipe, 1);
}

void TemplateExpansion::channelKey(int channel, const QStringRef &name)
{
    const Vorna3Device &d = *run.config;
    const PrimCh &c = d.primCh[channel - 1];
    // DATA shows the same maximum as MAX.
    if (name == QLatin1String("DATA") || name == QLatin1String("MAX"))
        carry.cell = g6(double(c.max));
    else if (name == QLatin1String("OTS"))
        carry.cell = g6(double(c.cut));
    else if (name == QLatin1String("MIN"))
        carry.cell = g6(double(c.min));
    else if (name == QLatin1String("FEAT"))
        result += d.sensorCurveText(channel);
}

void TemplateExpansion::siteKey(int site, const QStringRef &name)
{
    if (name == QLatin1String("QQ"))
        putTotal(2, site, 0);
    else if (name == QLatin1String("QW"))
        putTotal(2, site, 1);
}

void TemplateExpansion::showNoLink()
{
    // Only the first unanswered read sets the failure; later ones only show the status.
    const QString text = run.config->noLinkText();
    showStatus(text);
    if (state.failure.isEmpty())
        state.failure = text;
}

void TemplateExpansion::showStatus(const QString &text) const
{
    // The status callback may be empty, in which case nothing is shown.
    if (run.showStatus)
        run.showStatus(text);
}
