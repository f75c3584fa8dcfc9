// The layout commands of a template line: "$@" and a letter with its arguments, up to
// the end of the line. They declare the table columns, build rows and write the rule.
#include "reports/templateexpansion.h"

#include "model/valuehelpers.h"
#include "model/vorna3device.h"

#include <algorithm>

namespace
{

// The words of the A command, in the order of their source codes.
const char *const sourceWords[] = {"DATE", "TIME", "DTIME", "Q",  "W",   "P",  "DP",
                                   nullptr, "T",   "CH",    "NEW", "OLD", "OP", "NOTES"};

} // namespace

void TemplateExpansion::command(const QString &text)
{
    const int k = column(text);
    const QString argument = text.mid(3);
    switch (text.at(0).unicode()) {
    case 'A':
        if (k >= 0)
            columnSource(k, argument);
        break;
    case 'B':
        columns(text);
        break;
    case 'C':
        if (k >= 0)
            state.factor[k] = textToFloat(argument, 1);
        break;
    case 'D':
        if (k >= 0)
            totalCell(k, argument);
        break;
    case 'E':
        endBlock();
        break;
    case 'F':
        state.rule = text.mid(1);
        break;
    case 'S':
        carry.cell += argument;
        break;
    case 'Z':
        if (k >= 0)
            state.title[k] = argument;
        break;
    case 'I':
    case 'O':
    case 'W':
        eventTable(text.at(0));
        break;
    case 'R':
        errorTable();
        break;
    case 'T': {
        const int pipe = templateNumber(text, 1, 1);
        if (pipe >= 1 && pipe <= MaxPipeCh)
            pipelineTable(pipe);
        break;
    }
    case 'U':
        mainTable();
        break;
    default:
        break;
    }
}

// A number above the column count addresses the last column; column 00, or any column
// while none is declared, addresses none.
int TemplateExpansion::column(const QString &text) const
{
    const int number = templateNumber(text, 1, 2);
    if (number < 1 || state.columnCount < 1)
        return -1;
    return std::min(number, state.columnCount) - 1;
}

void TemplateExpansion::appendCell(int column, const QString &text)
{
    QString &row = carry.cell;
    row += text;
    if (run.csv) {
        row += QLatin1Char(';');
        return;
    }
    const int end = state.endPos[column];
    if (row.size() < end)
        row += QString(end - row.size(), QLatin1Char(' '));
    row += QLatin1Char('|');
}

// "B03 010 025 040": the count, then one three-digit end position per column. A column
// whose end position is missing or no number gets none: its border follows its text.
void TemplateExpansion::columns(const QString &text)
{
    const int count = templateNumber(text, 1, 2);
    if (count < 0)
        return;
    state.columnCount = std::min(count, int(TemplateMaxColumns));
    for (int k = 0; k < state.columnCount; ++k) {
        state.endPos[k] = std::max(templateNumber(text, 4 + 4 * k, 3), 0);
        state.total[k] = 0;
        state.factor[k] = 1;
    }
}

// The main-archive words: "UC" and a channel, "UT" with a value letter and a pipeline,
// "UU" and a site; the other words name their source.
void TemplateExpansion::columnSource(int k, const QString &word)
{
    if (word.startsWith(QLatin1Char('U'))) {
        const Vorna3Device &d = *run.config;
        const int channels = d.inUse(KindPrimCh);
        const int pipes = d.inUse(KindPipe);
        state.source[k] = SourceValue;
        state.valueIndex[k] = 0;
        const QChar form = word.size() > 1 ? word.at(1) : QChar();
        if (form == QLatin1Char('C')) {
            state.source[k] = SourceValueFixed;
            const int channel = templateNumber(word, 2, 2);
            if (channel >= 1 && channel <= channels)
                state.valueIndex[k] = channel - 1;
        } else if (form == QLatin1Char('T')) {
            const QChar letter = word.size() > 2 ? word.at(2) : QChar();
            const int pipe = templateNumber(word, 3, 1);
            const int j = letter == QLatin1Char('W')   ? 1
                          : letter == QLatin1Char('P') ? 2
                          : letter == QLatin1Char('T') ? 3
                                                       : 0;
            state.valueIndex[k] = pipe < 0 ? -1 : channels + j + 4 * (pipe - 1);
            if (j == 2 || j == 3)
                state.source[k] = SourceValueFixed;
        } else if (form == QLatin1Char('U')) {
            const int site = templateNumber(word, 2, 2);
            state.valueIndex[k] = site < 0 ? -1 : channels + 4 * pipes + site - 1;
        }
        return;
    }
    for (int code = 0; code < int(std::size(sourceWords)); ++code)
        if (sourceWords[code] && word == QLatin1String(sourceWords[code])) {
            state.source[k] = code;
            return;
        }
    if (word.startsWith(QLatin1String("DP"))) {
        state.source[k] = SourceSite;
        state.dpNumber = std::max(templateNumber(word, 2, 2), 0);
    }
}

// "D03" the column's total, "D03P" (or D, T) its average over the last table's records;
// an average over no records is an empty cell.
void TemplateExpansion::totalCell(int k, const QString &argument)
{
    const QChar how = argument.isEmpty() ? QChar() : argument.at(0);
    QString text;
    if (how == QLatin1Char('D') || how == QLatin1Char('T') || how == QLatin1Char('P')) {
        if (carry.recordCount > 0)
            text = QLatin1Char(' ') +
                   QString::number(state.total[k] / carry.recordCount, 'f', 3);
    } else {
        text = QLatin1Char(' ') + QString::number(state.total[k], 'g', 10);
    }
    if (run.csv)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    appendCell(k, text);
}

void TemplateExpansion::endBlock()
{
    if (!carry.cell.isEmpty())
        result += carry.cell + QLatin1Char('\n');
    result += state.rule + QLatin1Char('\n');
    carry.cell.clear();
}
