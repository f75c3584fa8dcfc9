#include "model/formulaparser.h"

std::optional<MessageCode> FormulaParser::take(const FormulaToken &token)
{
    bool fits = true;
    switch (token.kind) {
    case FormulaToken::Operand:
        ++balance;
        break;
    case FormulaToken::Operator:
        fits = pushOperator(token.op, token.precedence);
        break;
    case FormulaToken::Open:
        fits = pushOpen();
        break;
    case FormulaToken::Close:
        if (const std::optional<MessageCode> finding = close())
            return finding;
        break;
    case FormulaToken::Condition:
        // The condition is complete: everything waiting goes out, brackets too.
        fits = flushAll();
        break;
    case FormulaToken::End:
    case FormulaToken::Fault:
        break;
    }
    // 23 entries or more: too long, whatever follows.
    if (!fits || outCount > TokenCapacity - 2)
        return FormulaTooLong;
    return std::nullopt;
}

std::optional<MessageCode> FormulaParser::finish()
{
    while (depth > 0) {
        const char op = ops[--depth];
        if (!write(op))
            return FormulaTooLong;
        // Only here does ":" close a conditional and combine three operands.
        balance -= op == ':' ? 2 : 1;
    }
    if (!write(0))
        return FormulaTooLong;
    if (open != 0)
        return FormulaUnpairedBrackets;
    if (balance != 1)
        return FormulaSyntaxError;
    return std::nullopt;
}

bool FormulaParser::pushOperator(char op, quint8 precedence)
{
    if (depth > 0 && precedences[depth - 1] >= precedence) {
        // At most one entry leaves the stack: the waiting operator goes out and the
        // new one takes its place.
        if (!write(ops[depth - 1]))
            return false;
        --balance;
        ops[depth - 1] = op;
        precedences[depth - 1] = precedence;
        return true;
    }
    if (depth >= StackSize)
        return false;
    ops[depth] = op;
    precedences[depth] = precedence;
    ++depth;
    return true;
}

// An open bracket waits with precedence 0, so that any operator waits on top of it.
bool FormulaParser::pushOpen()
{
    if (depth >= StackSize)
        return false;
    ops[depth] = '(';
    precedences[depth] = 0;
    ++depth;
    ++open;
    return true;
}

std::optional<MessageCode> FormulaParser::close()
{
    while (depth > 0 && ops[depth - 1] != '(') {
        if (!write(ops[--depth]))
            return FormulaTooLong;
        --balance;
    }
    if (depth == 0)
        return FormulaUnpairedBrackets;
    --depth;
    --open;
    return std::nullopt;
}

bool FormulaParser::flushAll()
{
    while (depth > 0) {
        if (!write(ops[--depth]))
            return false;
        --balance;
    }
    return true;
}

// A write beyond the last entry is refused: the formula is then too long for the device.
bool FormulaParser::write(qint32 value)
{
    if (outCount >= TokenCapacity)
        return false;
    tokens[outCount++] = value;
    return true;
}
