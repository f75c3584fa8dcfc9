#include "files/initypedvalues.h"

#include <QString>
#include <QStringList>
#include <QTextCodec>

#include <cstring>

// The reading below follows the settings class's INI parser step by step, so that each
// value is seen exactly as the settings class will see it. Where the two could part
// (blanks at a value's end), a difference only ever refuses a file, never lets one by.

namespace
{

bool isLineSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The character a one-letter escape stands for, or 0 for none.
char simpleEscape(char c)
{
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case '"':
        return '"';
    case '?':
        return '?';
    case '\'':
        return '\'';
    case '\\':
        return '\\';
    default:
        return 0;
    }
}

struct Line {
    int start = 0;
    int length = 0;
    int equals = -1; // the first unquoted equals sign, -1 for none
};

// One line from `pos`: line ends and blanks before it are skipped, a comment line is
// passed over, quotes and an escaped line end carry it on, an unquoted semicolon ends it.
bool nextLine(const QByteArray &d, int &pos, Line &line)
{
    const int n = d.size();
    bool quoted = false;
    line.equals = -1;
    int start = pos;
    while (start < n && isLineSpace(d[start]))
        ++start;
    int i = start;
    while (i < n) {
        const char c = d[i++];
        if (c == '=') {
            if (!quoted && line.equals < 0)
                line.equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start; // a line end left behind by a comment line
            } else if (!quoted) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < n) {
                const char next = d[i++];
                if (i < n && ((next == '\n' && d[i] == '\r') || (next == '\r' && d[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';') {
            if (i == start + 1) {
                while (i < n && d[i] != '\n' && d[i] != '\r')
                    ++i;
                start = i;
            } else if (!quoted) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line.start = start;
    line.length = i - start;
    return line.length > 0;
}

// The strings of the value in [from, to): one, or the items of an unquoted comma list.
class ValueReader
{
public:
    ValueReader(const QByteArray &data, int from, int to, QTextCodec *codec)
        : d(data), i(from), end(to), codec(codec)
    {
    }

    QStringList read()
    {
        skipBlanks();
        while (i < end) {
            const char c = d[i];
            if (c == '\\') {
                if (!escape())
                    return finish(false);
            } else if (c == '"') {
                ++i;
                quotedValue = true;
                inQuotes = !inQuotes;
                if (!inQuotes)
                    skipBlanks();
            } else if (c == ',' && !inQuotes) {
                chopBlanks();
                isList = true;
                items.append(current);
                current.clear();
                quotedValue = false;
                ++i;
                skipBlanks();
            } else {
                plainRun();
            }
        }
        return finish(true);
    }

private:
    void skipBlanks()
    {
        while (i < end && isBlank(d[i]))
            ++i;
        chopLimit = current.size();
    }

    void chopBlanks()
    {
        if (quotedValue)
            return;
        while (current.size() > chopLimit &&
               (current.back() == QLatin1Char(' ') || current.back() == QLatin1Char('\t')))
            current.chop(1);
    }

    // The escape at i; false when the value ends inside it.
    bool escape()
    {
        ++i;
        if (i >= end)
            return false;
        const char c = d[i++];
        if (const char code = simpleEscape(c)) {
            current += QLatin1Char(code);
            chopLimit = current.size();
            return true;
        }
        if (c == 'x') {
            if (i >= end)
                return false;
            if (hexDigit(d[i]) >= 0)
                return number(16);
        } else if (c >= '0' && c <= '7') {
            --i;
            return number(8);
        } else if ((c == '\n' || c == '\r') && i < end) {
            const char next = d[i];
            if ((next == '\n' || next == '\r') && next != c)
                ++i;
        }
        chopLimit = current.size();
        return true;
    }

    // A numeric escape: every digit that follows counts; the character keeps 16 bits.
    bool number(int base)
    {
        quint32 value = 0;
        while (i < end) {
            const int digit =
                base == 16 ? hexDigit(d[i]) : (d[i] >= '0' && d[i] <= '7' ? d[i] - '0' : -1);
            if (digit < 0)
                break;
            value = ((value * quint32(base)) + quint32(digit)) & 0xFFFF;
            ++i;
        }
        current += QChar(ushort(value));
        if (i >= end)
            return false;
        chopLimit = current.size();
        return true;
    }

    void plainRun()
    {
        int j = i + 1;
        while (j < end && d[j] != '\\' && d[j] != '"' && d[j] != ',')
            ++j;
        if (codec)
            current += codec->toUnicode(d.constData() + i, j - i);
        else
            current += QString::fromLatin1(d.constData() + i, j - i);
        i = j;
    }

    QStringList finish(bool chop)
    {
        if (chop)
            chopBlanks();
        if (!isList)
            return {current};
        items.append(current);
        return items;
    }

    const QByteArray &d;
    int i;
    const int end;
    QTextCodec *codec;
    QStringList items;
    QString current;
    bool isList = false;
    bool inQuotes = false;
    bool quotedValue = false;
    int chopLimit = 0;
};

// A value the settings class would rebuild from its bytes.
bool isRebuilt(const QString &s)
{
    return s.startsWith(QLatin1String("@Variant(")) || s.startsWith(QLatin1String("@DateTime("));
}

// "@Variant(", the type number of a float, four bytes of the float, ")": the bytes the
// settings class hands its decoder are the Latin-1 form of what follows the bracket.
bool isTypedFloat(const QString &s)
{
    static const QByteArray floatType("\0\0\0\x87", 4);
    if (!s.startsWith(QLatin1String("@Variant(")) || s.size() != 18)
        return false;
    const QByteArray bytes = s.mid(9).toLatin1();
    return bytes.startsWith(floatType) && bytes.endsWith(')');
}

} // namespace

bool holdsOnlyTypedFloats(const QByteArray &ini)
{
    int pos = 0;
    QTextCodec *codec = nullptr;
    // A byte-order mark makes the settings class read the plain text as UTF-8.
    if (ini.startsWith("\xEF\xBB\xBF")) {
        codec = QTextCodec::codecForName("UTF-8");
        pos = 3;
    }
    Line line;
    while (nextLine(ini, pos, line)) {
        // Section lines and lines without an equals sign carry no value.
        if (ini[line.start] == '[' || line.equals < 0)
            continue;
        // Only an at sign or an escape can begin a value that is rebuilt.
        const char *value = ini.constData() + line.equals + 1;
        const size_t length = size_t(line.start + line.length - line.equals - 1);
        if (!std::memchr(value, '@', length) && !std::memchr(value, '\\', length))
            continue;
        const QStringList values =
            ValueReader(ini, line.equals + 1, line.start + line.length, codec).read();
        for (const QString &value : values) {
            if (isRebuilt(value) && !isTypedFloat(value))
                return false;
        }
    }
    return true;
}
