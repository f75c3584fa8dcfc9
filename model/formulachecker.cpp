#include "model/configcheck.h"
#include "model/vorna3device.h"

#include <cstring>

// The formula of a formula node is read once from left to right. Operands raise the
// balance, operators written to the output lower it; a formula whose operands and
// operators add up ends with the balance 1. The operators are arranged into output
// order in the node's tokens field, which the device would evaluate from.

namespace {

// Precedence of an operator character, 0 for any other character.
quint8 precedenceOf(char c)
{
    switch (c) {
    case '#': case ':': case '<': case '=': case '>':
        return 1;
    case '+': case '-':
        return 2;
    case '*': case '/':
        return 3;
    default:
        return 0;
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool isPipeParameter(char c) { return c != '\0' && std::strchr("CDHMPQRTW", upper(c)); }

// Operators and open brackets that can wait at once.
constexpr int stackSize = 6;
// Entries of a node's tokens field.
constexpr int tokenCapacity = int(sizeof(SiteChImage::tokens) / sizeof(SiteChImage::tokens[0]));

// Writes one entry of the output. A write beyond the last entry is refused: the
// formula is then too long for the device.
bool emitToken(qint32 *tokens, quint8 &outCount, qint32 value)
{
    if (outCount >= tokenCapacity)
        return false;
    tokens[outCount++] = value;
    return true;
}

} // namespace

bool Vorna3Device::pushOperator(char *ops, quint8 *precedences, quint8 site, int &depth, char op,
                                quint8 &outCount, quint8 &balance, quint8 precedence)
{
    if (depth > 0 && precedences[depth - 1] >= precedence) {
        // At most one entry leaves the stack: the waiting operator goes out and the
        // new one takes its place.
        if (!emitToken(siteCh[site].tokens, outCount, ops[depth - 1]))
            return false;
        --balance;
        ops[depth - 1] = op;
        precedences[depth - 1] = precedence;
        return true;
    }
    if (depth >= stackSize)
        return false;
    ops[depth] = op;
    precedences[depth] = precedence;
    ++depth;
    return true;
}

void Vorna3Device::compileFormula(quint8 site, QString &text)
{
    if (site >= MaxSiteCh)
        return;
    auto finding = [&](MessageCode code) {
        addFinding(text, {ErrorFinding, code, 0}, KindSite, site);
    };

    // The field is read up to its NUL; a copy with one more NUL keeps every look-ahead
    // inside it even when the field holds none.
    char f[FormulaSize + 1];
    std::memcpy(f, siteCh[site].formul, FormulaSize);
    f[FormulaSize] = '\0';
    qint32 *tokens = siteCh[site].tokens;

    char ops[stackSize];
    quint8 precedences[stackSize];
    int depth = 0;
    quint8 outCount = 0;
    quint8 balance = 0;
    int open = 0;
    int p = 0;

    while (f[p] != '\0') {
        const char c = upper(f[p]);
        if (c == 'K' || c == 'T' || c == 'U') {
            if (!isDigit(f[p + 1]))
                return finding(FormulaWrongNumber);
            int number = f[p + 1] - '0';
            if (isDigit(f[p + 2])) {
                number = number * 10 + (f[p + 2] - '0');
                p += 3;
            } else {
                p += 2;
            }
            if (number == 0)
                return finding(FormulaWrongNumber);
            const int inUse = c == 'K' ? primChInUse() : c == 'T' ? pipesInUse() : sitesInUse();
            if (number > inUse)
                return finding(FormulaInvalidNumber);
            if (c == 'T') {
                if (!isPipeParameter(f[p]))
                    return finding(FormulaSyntaxError);
                ++p;
            }
            ++balance;
        } else if (c == 'C') {
            if (!isDigit(f[p + 1]))
                return finding(FormulaWrongNumber);
            if (isDigit(f[p + 2])) {
                if ((f[p + 1] - '0') * 10 + (f[p + 2] - '0') > 10)
                    return finding(FormulaWrongNumber);
                p += 3;
            } else {
                p += 2;
            }
            ++balance;
        } else if (const quint8 precedence = precedenceOf(c)) {
            if (!pushOperator(ops, precedences, site, depth, c, outCount, balance, precedence))
                return finding(FormulaTooLong);
            ++p;
        } else if (c == '(') {
            if (depth >= stackSize)
                return finding(FormulaTooLong);
            ops[depth] = c;
            precedences[depth] = 0;
            ++depth;
            ++open;
            ++p;
        } else if (c == ')') {
            while (depth > 0 && ops[depth - 1] != '(') {
                if (!emitToken(tokens, outCount, ops[--depth]))
                    return finding(FormulaTooLong);
                --balance;
            }
            if (depth == 0)
                return finding(FormulaUnpairedBrackets);
            --depth;
            --open;
            ++p;
        } else if (c == '?') {
            // The condition is complete: everything waiting goes out, brackets too.
            while (depth > 0) {
                if (!emitToken(tokens, outCount, ops[--depth]))
                    return finding(FormulaTooLong);
                --balance;
            }
            ++p;
        } else {
            return finding(FormulaSyntaxError);
        }
        // 23 entries or more: too long, whatever follows.
        if (outCount > tokenCapacity - 2)
            return finding(FormulaTooLong);
    }

    while (depth > 0) {
        const char op = ops[--depth];
        if (!emitToken(tokens, outCount, op))
            return finding(FormulaTooLong);
        // Only here does ":" close a conditional and combine three operands.
        balance -= op == ':' ? 2 : 1;
    }
    if (!emitToken(tokens, outCount, 0))
        return finding(FormulaTooLong);
    if (open != 0)
        return finding(FormulaUnpairedBrackets);
    if (balance != 1)
        return finding(FormulaSyntaxError);
}
