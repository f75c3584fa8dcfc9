#ifndef FINDINGS_H
#define FINDINGS_H

#include <QString>

#include <initializer_list>

// Check findings as a test lists them, and the text the configuration check gives for them.
namespace Findings
{

enum Section { Prim = 0, Pipe = 1, Site = 2, Ctrl = 3 };

struct Finding {
    int kind;
    int code;
    Section section;
    int row;
    int param;
};

// The check's text for these findings, in this order.
QString lines(std::initializer_list<Finding> findings);

} // namespace Findings

#endif // FINDINGS_H
