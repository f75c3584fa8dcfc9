#include "model/formulatokenizer.h"

#include <cstring>

namespace
{

// The operators and their precedence: comparisons and ":" bind loosest.
struct OperatorRow {
    char op;
    quint8 precedence;
};
constexpr OperatorRow operators[] = {
    {'#', 1}, {':', 1}, {'<', 1}, {'=', 1}, {'>', 1}, {'+', 2}, {'-', 2}, {'*', 3}, {'/', 3},
};

// The parameter letters of a pipeline operand.
constexpr char pipeParameters[] = "CDHMPQRTW";

// A constant's number has one digit, or two up to this.
constexpr int LastConstant = 10;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool isPipeParameter(char c)
{
    return c != '\0' && std::strchr(pipeParameters, upper(c));
}

FormulaToken simple(FormulaToken::Kind kind)
{
    FormulaToken token;
    token.kind = kind;
    return token;
}

FormulaToken fault(MessageCode code)
{
    FormulaToken token;
    token.kind = FormulaToken::Fault;
    token.fault = code;
    return token;
}

} // namespace

FormulaTokenizer::FormulaTokenizer(const char *field, const RecordsInUse &inUse) : inUse(inUse)
{
    std::memcpy(text, field, FormulaSize);
    text[FormulaSize] = '\0';
}

FormulaToken FormulaTokenizer::next()
{
    const char c = upper(text[p]);
    if (c == '\0')
        return simple(FormulaToken::End);
    if (c == 'K' || c == 'T' || c == 'U')
        return record(c);
    if (c == 'C')
        return constant();
    ++p;
    for (const OperatorRow &row : operators) {
        if (row.op == c) {
            FormulaToken token = simple(FormulaToken::Operator);
            token.op = c;
            token.precedence = row.precedence;
            return token;
        }
    }
    switch (c) {
    case '(':
        return simple(FormulaToken::Open);
    case ')':
        return simple(FormulaToken::Close);
    case '?':
        return simple(FormulaToken::Condition);
    default:
        return fault(FormulaSyntaxError);
    }
}

// K, T or U and a number of one or two digits; T then takes a parameter letter.
FormulaToken FormulaTokenizer::record(char letter)
{
    if (!isDigit(text[p + 1]))
        return fault(FormulaWrongNumber);
    int number = text[p + 1] - '0';
    if (isDigit(text[p + 2])) {
        number = number * 10 + (text[p + 2] - '0');
        p += 3;
    } else {
        p += 2;
    }
    if (number == 0)
        return fault(FormulaWrongNumber);
    const int count = letter == 'K' ? inUse.channels : letter == 'T' ? inUse.pipes : inUse.sites;
    if (number > count)
        return fault(FormulaInvalidNumber);
    if (letter == 'T') {
        if (!isPipeParameter(text[p]))
            return fault(FormulaSyntaxError);
        ++p;
    }
    return simple(FormulaToken::Operand);
}

// C and one digit, or two digits up to LastConstant; no count is consulted.
FormulaToken FormulaTokenizer::constant()
{
    if (!isDigit(text[p + 1]))
        return fault(FormulaWrongNumber);
    if (isDigit(text[p + 2])) {
        if ((text[p + 1] - '0') * 10 + (text[p + 2] - '0') > LastConstant)
            return fault(FormulaWrongNumber);
        p += 3;
    } else {
        p += 2;
    }
    return simple(FormulaToken::Operand);
}
