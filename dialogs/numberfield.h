#ifndef NUMBERFIELD_H
#define NUMBERFIELD_H

#include <QtGlobal>

class QLineEdit;

// The number rules shared by every line edit of the configuration dialogs that holds a
// number. A value is shown as the configuration file writes it ('g', 6 significant
// digits, "." as decimal point) and read back with "," or "." as decimal point.
//
// A field is written back only when the user edited its text: editingFinished also
// fires when an edit merely loses focus, for example to OK, and storing the shown text
// then would round the record's value (1234567 shows as "1.23457e+06").
namespace NumberField
{

void show(QLineEdit *edit, double value);
void showInteger(QLineEdit *edit, qint64 value);

// Stores the typed number into `field` when the user edited the text; text that is no
// number stores 0. True when it stored.
bool take(const QLineEdit *edit, float &field);

// Limits an integer field to bottom..top: only digits (and a sign when bottom is below
// 0) can be typed.
void limitInteger(QLineEdit *edit, int bottom, int top);

// Stores the typed integer into `field` when the user edited the text: no number gives
// 0, and a number beyond the limits of limitInteger the nearest limit, which the field
// then shows, so it always shows what its record holds. True when it stored.
bool takeInteger(QLineEdit *edit, int &field);
template <typename T> bool takeInteger(QLineEdit *edit, T &field)
{
    int value = 0;
    if (!takeInteger(edit, value))
        return false;
    field = T(value);
    return true;
}

} // namespace NumberField

#endif // NUMBERFIELD_H
