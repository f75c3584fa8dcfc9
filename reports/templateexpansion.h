#ifndef TEMPLATEEXPANSION_H
#define TEMPLATEEXPANSION_H

// The working parts of one line's expansion, shared by the scanner with its placeholders,
// the layout commands and the archive tables.

#include "reports/templateexpander.h"
#include "reports/templatereads.h"

#include <QStringRef>

class TemplateExpansion
{
public:
    TemplateExpansion(TemplateLine &state, TemplateCarry &carry, const TemplateRun &run);

    QString expand();

private:
    enum class KeyResult { Done, EndLine };

    // Placeholders (templatescanner.cpp).
    KeyResult evaluateKey(const QString &key);
    bool fixedKey(const QString &key);
    void pipelineKey(int pipe, const QStringRef &name);
    void channelKey(int channel, const QStringRef &name);
    void siteKey(int site, const QStringRef &name);
    void putTotal(int kind, int number, int which);
    QString lastConfigurationTime();
    QString workTime();

    // Layout commands (templatecommands.cpp).
    void command(const QString &text);
    void columns(const QString &text);
    void columnSource(int column, const QString &word);
    void totalCell(int column, const QString &argument);
    void endBlock();

    // Archive tables (templatetables.cpp).
    void eventTable(QChar letter);
    void errorTable();
    void pipelineTable(int pipe);
    void mainTable();
    TemplateReads::TableRead readSecondArchive(int pipe, ChannelArchiveRecord *records,
                                               int *count);
    bool tableUnread(const TemplateReads::TableRead &read, ReportCut kind);
    void tableCutShort(const TemplateReads::TableRead &read, ReportCut kind);
    void noteCut(const TemplateReads::TableRead &read, ReportCut kind);
    void tableHead();
    QString eventCell(QChar letter, int column, const EventRecord &record) const;
    QString pipelineCell(int column, const ChannelArchiveRecord &record,
                         const ChannelArchiveRecord *second);
    QString mainCell(int column, const ArchiveRecord &record);
    void finishRow(bool lineFeed);
    void showStatus(const QString &text) const;
    // A read outside the tables that could not reach the device: told on the line, and the
    // report ends on the first such failure.
    void showNoLink();
    quint32 startSeconds() const;
    quint32 stopSeconds() const;

public:
    // A cell of column `column` (0-based) appended to the pending row.
    void appendCell(int column, const QString &text);
    // The 0-based column that a command's two-digit number addresses; -1 for none.
    int column(const QString &text) const;

private:
    TemplateLine &state;
    TemplateCarry &carry;
    const TemplateRun &run;
    QString result;
    int zone = 0;
};

// A run of `length` decimal digits at `at` as a number; -1 when the text is too short or
// holds anything else.
int templateNumber(const QString &text, int at, int length);

#endif // TEMPLATEEXPANSION_H
