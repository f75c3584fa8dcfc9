#ifndef INITYPEDVALUES_H
#define INITYPEDVALUES_H

#include <QByteArray>

// The settings class rebuilds a value written as @Variant(...) or @DateTime(...) from
// the bytes between the brackets, as a value of whatever type they name and trusting
// every count in them: a few bytes can ask for gigabytes, or nest lists until the stack
// runs out. Our INI files hold such values only for single-precision floats.
//
// Reads INI text the way the settings class does (lines, comments, quotes, escapes and
// the lists of unquoted commas) and tells whether every value it would rebuild so is
// exactly one typed float. A file for which this is false must never reach the
// settings class.
bool holdsOnlyTypedFloats(const QByteArray &ini);

#endif // INITYPEDVALUES_H
