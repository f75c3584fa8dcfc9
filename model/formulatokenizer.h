#ifndef FORMULATOKENIZER_H
#define FORMULATOKENIZER_H

#include "model/messagecodes.h"
#include "model/records.h"

// One token of a formula.
struct FormulaToken {
    enum Kind : quint8 {
        End,       // the end of the text
        Operand,   // a record (K, T, U) or a constant (C) by its number
        Operator,  // an operator character with its precedence
        Open,      // "("
        Close,     // ")"
        Condition, // "?": the end of a condition
        Fault      // a token that is not one; `fault` tells why
    };
    Kind kind = End;
    char op = 0;           // the character of an operator
    quint8 precedence = 0; // of an operator: 1 comparisons and ":", 2 "+" "-", 3 "*" "/"
    MessageCode fault = FormulaSyntaxError;
};

// Reads the tokens of a formula field from left to right, letters in either case.
// A record number is checked against the records in use of its kind.
class FormulaTokenizer
{
public:
    struct RecordsInUse {
        int channels, pipes, sites;
    };
    // `field` holds FormulaSize bytes; the text ends at its first NUL or with the field.
    FormulaTokenizer(const char *field, const RecordsInUse &inUse);

    FormulaToken next();

private:
    FormulaToken record(char letter);
    FormulaToken constant();

    // The field with one more NUL, so that every look-ahead stays inside it.
    char text[FormulaSize + 1];
    int p = 0;
    RecordsInUse inUse;
};

#endif // FORMULATOKENIZER_H
