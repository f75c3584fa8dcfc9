#ifndef TEMPLATELINE_H
#define TEMPLATELINE_H

#include "reports/reportverdict.h"

#include <QString>

#include <optional>

// What a column of a template table shows; the A command chooses it by word.
enum TemplateColumnSource : int {
    SourceNone = -1, // no A command has named a source yet: the cells stay empty
    SourceDate = 0,
    SourceTime = 1,
    SourceDateTime = 2,
    SourceConsumption = 3,
    SourceHeat = 4,
    SourcePressure = 5,
    SourceFlowChannel = 6, // value 0 of the pipeline's first flow channel
    SourceSite = 7,        // value 0 of the site `dpNumber`
    SourceTemperature = 8,
    SourceChannel = 9,
    SourceNewValue = 10,
    SourceOldValue = 11,
    SourceOperation = 12,
    SourceNotes = 13,
    SourceValue = 14,      // main-archive value, g10
    SourceValueFixed = 15  // main-archive value, two decimals
};

enum : int { TemplateMaxColumns = 24 };

// A table read of a report that stopped short of the period: which kind of archive it
// read, and its status.
struct TemplateReadCut {
    ReportCut read = ReportCut::Archive;
    QString status;
};

// The layout state that one template report carries from line to line: the columns
// set up by the layout commands and the line being expanded.
struct TemplateLine {
    QString line;
    QString rule;
    int columnCount = 0;
    int endPos[TemplateMaxColumns] = {};
    QString title[TemplateMaxColumns + 1];
    int source[TemplateMaxColumns];
    float factor[TemplateMaxColumns];
    double total[TemplateMaxColumns] = {};
    int dpNumber = 0;
    // Index into the values of a main-archive record; -1 when its digits were no number.
    int valueIndex[TemplateMaxColumns] = {};
    // The report's first table read that stopped short; none while every table so far
    // was read whole.
    std::optional<TemplateReadCut> cut;
    // The status of the report's first read outside a table that could not reach the
    // device; empty while every such read so far was answered.
    QString failure;

    TemplateLine()
    {
        for (int k = 0; k < TemplateMaxColumns; ++k) {
            source[k] = SourceNone;
            factor[k] = 1;
        }
    }
};

// What outlives a report: the row being built, which also holds the last numeric
// placeholder, and the number of records the last table read (the divisor of averages).
struct TemplateCarry {
    QString cell;
    int recordCount = 0;
};

#endif // TEMPLATELINE_H
