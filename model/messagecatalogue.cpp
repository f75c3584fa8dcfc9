/*
 * Renders one device message (time, kind word, code, section, record, parameter, old and new
 * value) as a line appended to a string. The line is either plain text ending in a newline or rich
 * text ending in <br>. The code indexes a table of translatable texts, one per code, and unknown
 * codes fall to its last entry. The section number picks a title from a second table. The kind
 * word, with its edge bit removed, picks which pieces the line has, and LineWriter does the
 * colouring.
 */
#include "model/messagecodes.h"
#include "model/valuehelpers.h"
#include "model/vorna3device.h"

#include <QCoreApplication>
#include <QDateTime>

#include <iterator>

namespace
{

// Must equal the literal context of every QT_TRANSLATE_NOOP below. The texts are marked under that
// literal but looked up under this constant, and on a mismatch translate finds nothing and returns
// the English source.
constexpr const char *context = "Vorna3Device";

// One catalogue entry. A numbered entry is a generic word that the device reuses for
// several codes; the code itself tells them apart, so it follows the word.
struct MessageText {
    // The untranslated source text; it goes through translate only when shown.
    const char *text;
    // When set, messageText appends the code after the word.
    bool numbered;
};

constexpr MessageText plain(const char *text)
{
    return {text, false};
}
constexpr MessageText numbered(const char *text)
{
    return {text, true};
}

// A single shared source string, so all the numbered "Error" entries need one translation.
constexpr const char *errorWord = QT_TRANSLATE_NOOP("Vorna3Device", "Error");

// The texts of the device's message codes, by code.
constexpr MessageText messages[] = {
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Pressure outside for this calculation method")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Temperature outside for this calculation method")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Humidity outside for this calculation method")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Dryness outside for this calculation method")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Density outside for this calculation method")),
    // The first letter is the Cyrillic Es; the device's own text has it so.
    plain(QT_TRANSLATE_NOOP("Vorna3Device",
                            "Сomposition of the gas (mixture) outside for this calculation "
                            "method")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Environment state error")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Environment calculation error")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Unknown environment")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device",
                            "Other errors in the calculation of environmental parameters")),
    // 10
    plain(QT_TRANSLATE_NOOP("Vorna3Device",
                            "No convergence when calculating environment parameters")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Level out of range")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Steam turned into saturated")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Temperature out of range")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Pressure out of range")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Consumption out of range")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Water passes to steam on a constriction device.")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Pressure drop out of range")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device",
                            "The ratio of pressure drop to pressure is outside the calculation "
                            "method")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Invalid Reynolds number value")),
    // 20
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "There is no convergence of consumption calculation")),
    numbered(errorWord),
    numbered(errorWord),
    numbered(errorWord),
    numbered(errorWord),
    numbered(errorWord),
    numbered(errorWord),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Level below range minimum")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Medium temperature is less than the minimum range")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Medium pressure less than range minimum")),
    // 30
    plain(QT_TRANSLATE_NOOP("Vorna3Device",
                            "Volume flow or differential pressure is less than the minimum "
                            "range")),
    numbered(errorWord),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Diagnosed sensor break")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Clock not set")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Noise threshold exceeded")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Quartz watch error")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "First start")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Device restart")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Communication error")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Base quartz error")),
    // 40
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "ADC malfunction")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Hardware error")),
    numbered(QT_TRANSLATE_NOOP("Vorna3Device", "ADC error")),
    numbered(errorWord),
    numbered(errorWord),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Failed to read channel configuration")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error reading channel configuration")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error reading channel values")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Failed to read archive pointers")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error reading archive pointers")),
    // 50
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Failed to read serial ports")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error reading serial ports")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Failed to read system settings")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error reading system settings")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Failed to read accumulators")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error reading accumulators")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error reading calibration value")),
    numbered(errorWord),
    numbered(errorWord),
    numbered(errorWord),
    // 60
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Verify proper device configuration")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Network address configuration error")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Check cutoff value")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Check sensor breakage value")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Nonexistent channel")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device",
                            "Check that the primary channel matches the measurement input")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Check sensor minimum")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Check sensor maximum")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Check R0 thermal resistance")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error link to temperature channel")),
    // 70
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error link to pressure channel")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error link to atmospheric pressure channel")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error link to humidity channel")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error link to specific heat channel")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error link to density channel")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error link to concentration channel")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error link to consumption channel")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Pipeline diameter outside the calculation method")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device",
                            "The diameter of the restriction device outside the method of "
                            "calculation")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Mismatch of minimum and maximum values")),
    // 80
    plain(QT_TRANSLATE_NOOP("Vorna3Device",
                            "The flow through the main flow channel is less than the flow "
                            "through the additional flow channel")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Measuring input already in use")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device",
                            "Check that the type primary channel matches the measurement input")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Impulse tube height too large")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error link to heat loss channel")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Mismatch node type and environment type")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Selected serial port is not Modbus Master")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "No channels")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Roughness value outside the calculation method")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device",
                            "The same measurement input is configured as a frequency and pulse "
                            "input")),
    // 90
    plain(QT_TRANSLATE_NOOP("Vorna3Device",
                            "Check the correct selection of the primary channel pressure of the "
                            "cold source")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device",
                            "Check the correct selection of the primary channel temperature of "
                            "the cold source")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Formula syntax error")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Formula syntax error. Wrong number")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Formula syntax error. Unpaired brackets")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Very long formula")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Formula syntax error. Invalid channel number")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Invalid pressure value negotiated")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Invalid temperature value negotiated")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Invalid environment values")),
    // 100
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Formula syntax error. Error in comparison operation")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device",
                            "The ratio of the hole area of the restriction device to the area "
                            "of the pipeline outside the measurement method")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error link to level channel")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Invalid link to main component channel")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Error link to internal channel alarm")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Link to non-existent channel")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device",
                            "The flow through the additional channel 1 is less than the flow "
                            "through the additional channel 2")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Incorrect aperture dimensions")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Raw Consumption Calculation Method")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Grouped nodes more than one")),
    // 110
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "No highways")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Initialization of archive pointers")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Initialization of accumulators")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Undefined calculator configuration error")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "No multicast node")),
    numbered(errorWord),
    numbered(errorWord),
    numbered(errorWord),
    numbered(errorWord),
    numbered(errorWord),
    // 120
    plain(QT_TRANSLATE_NOOP("Vorna3Device",
                            "An error occurred while calculating the cold source enthalpy")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "An error occurred in the pipeline calculation")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device",
                            "The temperature difference between the supply and return pipes is "
                            "less than the permissible value")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "No coolant")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Coolant reverse")),
    plain(QT_TRANSLATE_NOOP("Vorna3Device", "Unknown error")),
};
// Entry k is the text of code k, and the last entry, "Unknown error", sits at UnknownMessage,
// which formatDeviceMessage uses for any code it cannot index; a code without a text fails to
// compile here.
static_assert(std::size(messages) == UnknownMessage + 1, "one text per message code");

// Pairs a message's section number with the title that sectionName prints.
struct SectionTitle {
    int section;
    const char *name;
};

// A section absent from this table gets an empty title.
constexpr SectionTitle sections[] = {
    {KindPrimCh, QT_TRANSLATE_NOOP("Vorna3Device", "Primary channel")},
    {KindPipe, QT_TRANSLATE_NOOP("Vorna3Device", "Pipeline")},
    {KindSite, QT_TRANSLATE_NOOP("Vorna3Device", "Site")},
    {KindControl, QT_TRANSLATE_NOOP("Vorna3Device", "Control channel")},
    {8, QT_TRANSLATE_NOOP("Vorna3Device", "Network ports")},
    {16, QT_TRANSLATE_NOOP("Vorna3Device", "System settings")},
    {126, QT_TRANSLATE_NOOP("Vorna3Device", "User area")},
};

// Bit 15 of the kind word: the start of a condition, power on, configuration mode.
constexpr quint16 edgeBit = 0x8000;

// text must be one of the source strings marked above, or no translation is found.
QString translated(const char *text)
{
    return QCoreApplication::translate(context, text);
}

// index must lie in 0 to UnknownMessage; formatDeviceMessage clamps the code before calling.
QString messageText(int index)
{
    const MessageText &m = messages[index];
    QString text = translated(m.text);
    // Example: code 42 reads "ADC error 42" and code 22 "Error 22", the translated word first and
    // then the code.
    if (m.numbered)
        text += QLatin1Char(' ') + QString::number(index);
    return text;
}

// Kinds whose line shows the parameter number after the section title.
bool hasParameter(int kind)
{
    return kind == 1 || kind == 2 || kind == ErrorFinding || kind == CorrectedOrWarning ||
           kind == 10;
}

// Power events and mode changes put the edge bit into their own wording, and a value change is
// shown without it, so these three never get the (begin)/(end) prefix.
bool carriesEdge(int kind)
{
    return kind != PowerEvent && kind != ValueChange && kind != ModeChange;
}

// Writes the pieces of one line, coloured in rich text and bare in plain text.
class LineWriter
{
public:
    // out is held by reference and only appended to, never cleared, so it must outlive the writer.
    LineWriter(QString &out, bool html) : out(out), html(html) {}

    void text(const QString &piece) { out += piece; }
    void blue(const QString &piece) { coloured(piece, "#003FFF"); }
    void red(const QString &piece) { coloured(piece, "#FF0000"); }
    // The time gets its own green <time> element rather than a span.
    void time(const QString &piece)
    {
        if (html)
            out += QLatin1String("<time style='color:#007F00'>") + piece + QLatin1String("</time>");
        else
            out += piece;
    }
    // Closes the line; further calls go on building the next line in the same string.
    void end() { out += html ? QLatin1String("<br>") : QLatin1String("\n"); }

private:
    // Colour applies only in rich text; plain text gets the bare piece.
    void coloured(const QString &piece, const char *colour)
    {
        if (html)
            out += QLatin1String("<span style='color:") + QLatin1String(colour) +
                   QLatin1String("'>") + piece + QLatin1String("</span>");
        else
            out += piece;
    }

    QString &out;
    const bool html;
};

} // namespace

// Titles a record by its section with a one-based number: section 8, index 0 gives "Network ports
// 1", and an unlisted section gives only " 1".
QString Vorna3Device::sectionName(int section, int index)
{
    QString name;
    for (const SectionTitle &s : sections) {
        if (s.section == section)
            name = translated(s.name);
    }
    // Widening to qint64 keeps index + 1 from overflowing at the largest int.
    return name + QStringLiteral(" %1").arg(qint64(index) + 1);
}

// Appends one line to out. A time of 0 leaves out the timestamp, and showEdge adds (begin) or
// (end) from the edge bit for the kinds that carry one.
void Vorna3Device::formatDeviceMessage(QString &out, quint32 time, quint16 kind, int code,
                                       int section, int row, int param, float oldValue,
                                       float newValue, bool showEdge, bool html)
{
    // Codes the catalogue does not know (negative ones included) read as the last entry.
    const int index = code >= 0 && code < UnknownMessage ? code : UnknownMessage;
    // The kind number without the edge bit selects the layout; the bit itself only chooses the
    // begin/end, on/off or mode wording.
    const int kindNumber = kind & ~edgeBit;
    const bool edge = (kind & edgeBit) != 0;
    // The bracket shows the clamped index, not the raw code: a code past the catalogue shows
    // UnknownMessage's number and "Unknown error".
    const QString bracketed = QStringLiteral(" [%1] ").arg(index);
    LineWriter line(out, html);

    if (time != 0) {
        // The seconds are read as local time before formatting.
        const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(time), Qt::LocalTime);
        line.time(when.toString(QStringLiteral("dd-MM-yy hh:mm.ss")) + QLatin1Char(' '));
    }
    // The prefix comes after any timestamp and before the section title.
    if (showEdge && carriesEdge(kindNumber))
        line.text(edge ? Vorna3Device::tr("(begin) ") : Vorna3Device::tr("(end) "));

    // A section finding shows title, bracketed code and text, with no parameter.
    if (kindNumber == SectionFinding) {
        line.blue(sectionName(section, row));
        line.red(bracketed);
        line.text(messageText(index));
    } else if (hasParameter(kindNumber)) {
        line.blue(sectionName(section, row));
        line.text(QLatin1Char(' ') + Vorna3Device::tr("Parameter"));
        // The parameter is printed as the raw param value.
        line.text(QStringLiteral(" %1 ").arg(param));
        line.red(bracketed);
        line.text(messageText(index));
    } else if (kindNumber == PowerEvent) {
        // This bracket has no leading space, since only a timestamp can precede it.
        line.red(QStringLiteral("[%1] ").arg(index));
        line.text(edge ? Vorna3Device::tr("(Power On)") : Vorna3Device::tr("(Power Off)"));
    } else if (kindNumber == ValueChange) {
        line.blue(sectionName(section, row));
        line.text(QLatin1Char(' ') + Vorna3Device::tr("Changed value with"));
        // The old and new values are printed with floatToText; a value change shows no code or
        // message text.
        line.blue(QLatin1Char(' ') + floatToText(oldValue) + QLatin1Char(' '));
        line.text(Vorna3Device::tr("on value"));
        line.blue(QLatin1Char(' ') + floatToText(newValue));
    } else if (kindNumber == ModeChange) {
        // Code 1 means archive recording began, whatever the edge bit; otherwise the bit tells
        // entering configuration mode from entering operation mode.
        if (index == 1)
            line.text(Vorna3Device::tr("Began recording archives"));
        else if (edge)
            line.text(Vorna3Device::tr("Enter 'configuration' mode"));
        else
            line.text(Vorna3Device::tr("Entered 'operation' mode"));
        // For a mode change, section, row and param are printed as plain numbers after PrC, Pl and
        // St, not resolved through sectionName.
        line.blue(QLatin1Char('(') + Vorna3Device::tr("PrC") + QStringLiteral("=%1/").arg(section) +
                  Vorna3Device::tr("Pl") + QStringLiteral("=%1/").arg(row) +
                  Vorna3Device::tr("St") + QStringLiteral("=%1)").arg(param));
    } else {
        // Kinds 3 and 4 and every kind the catalogue does not know name no section.
        line.red(bracketed);
        line.text(messageText(index));
    }
    // Every layout ends its line the same way, with a newline or <br>.
    line.end();
}
