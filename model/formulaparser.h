#ifndef FORMULAPARSER_H
#define FORMULAPARSER_H

#include "model/formulatokenizer.h"

#include <optional>

// Arranges the operators of a formula into output order in a node's tokens field, one
// token at a time. Operands raise the balance and operators written to the output
// lower it; a formula whose operands and operators add up ends with the balance 1.
class FormulaParser
{
public:
    // `tokens` is the node's field of TokenCapacity entries; it is never cleared, and
    // after a finding it keeps the entries written so far.
    explicit FormulaParser(qint32 *tokens) : tokens(tokens) {}

    // The finding that a token of the text makes, if any.
    std::optional<MessageCode> take(const FormulaToken &token);
    // The end of the text: the waiting operators and the closing 0 are written.
    std::optional<MessageCode> finish();

    static constexpr int TokenCapacity = int(sizeof(SiteChImage::tokens) / sizeof(qint32));

private:
    bool pushOperator(char op, quint8 precedence);
    bool pushOpen();
    std::optional<MessageCode> close();
    bool flushAll();
    bool write(qint32 value);

    // Operators and open brackets that can wait at once.
    static constexpr int StackSize = 6;

    qint32 *tokens;
    char ops[StackSize] = {};
    quint8 precedences[StackSize] = {};
    int depth = 0;
    quint8 outCount = 0; // entries of tokens written
    quint8 balance = 0;  // operands less the operators written, in 8 bits
    int open = 0;        // open brackets not yet closed
};

#endif // FORMULAPARSER_H
