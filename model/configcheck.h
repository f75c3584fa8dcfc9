#ifndef CONFIGCHECK_H
#define CONFIGCHECK_H

#include "model/codedvalues.h"
#include "model/messagecodes.h"

#include <QString>

// The names the consistency check reads its rules by, shared by its sections.

// One finding: its kind, its message code and the parameter number that its line names.
struct CheckFinding {
    MessageKind kind;
    MessageCode code;
    int param;
};

// Appends one finding about record `row` (0-based) of a section as a rich-text line.
void addFinding(QString &text, const CheckFinding &finding, int section, int row);

// Input and output numbers from here on are those of a module: module m, number k as
// m * 100 + k.
constexpr int FirstModuleNumber = 100;

// Modules are reached through serial port 3 when it runs as Modbus master.
constexpr int ModulePort = 2;
constexpr int ModbusMasterProtocol = 1;

#endif // CONFIGCHECK_H
