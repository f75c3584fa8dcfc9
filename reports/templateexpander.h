#ifndef TEMPLATEEXPANDER_H
#define TEMPLATEEXPANDER_H

#include "reports/templateline.h"

#include <QDateTime>
#include <QString>

#include <functional>

class TemplateReads;
class Vorna3Device;

// Everything one template line is expanded from: the report's period, the configuration
// in memory, the device reads, the clock and where read status texts go.
struct TemplateRun {
    int period = 0; // archive period kind: 0 hourly, 1 daily, 2 monthly
    QDateTime start;
    QDateTime stop;
    bool csv = false;
    const Vorna3Device *config = nullptr;
    TemplateReads *device = nullptr;
    std::function<QDateTime()> now;
    std::function<void(const QString &)> showStatus;
};

// The text that the line in `state.line` expands to; empty when nothing is to be written
// for it. The layout commands change `state`, and the pending row and the record count
// in `carry` pass from line to line.
QString expandTemplate(TemplateLine &state, TemplateCarry &carry, const TemplateRun &run);

#endif // TEMPLATEEXPANDER_H
