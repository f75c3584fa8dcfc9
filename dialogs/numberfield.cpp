#include "dialogs/numberfield.h"

#include "model/valuehelpers.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QString>

#include <algorithm>

namespace
{

// Digits only (and a sign when the field goes below 0): a key that would take the
// number beyond the limits is refused. A number on its way to the bottom limit (1 for
// a field of 10 to 99) is acceptable as typed and stored as that limit: QLineEdit's
// fixup path would change the text without the field counting as edited.
class IntegerValidator : public QIntValidator
{
public:
    IntegerValidator(int bottom, int top, QObject *parent) : QIntValidator(bottom, top, parent) {}

    State validate(QString &input, int &) const override
    {
        const QString digits = input.trimmed();
        if (digits.isEmpty())
            return Acceptable;
        if (digits == QLatin1String("-"))
            return bottom() < 0 ? Intermediate : Invalid;
        bool ok = false;
        const int value = digits.toInt(&ok);
        if (!ok || value > std::max(top(), 0) || value < std::min(bottom(), 0))
            return Invalid;
        return Acceptable;
    }
};

} // namespace

namespace NumberField
{

void show(QLineEdit *edit, double value)
{
    edit->setText(QStringLiteral("%1").arg(value, 0, 'g', 6));
}

void showInteger(QLineEdit *edit, qint64 value)
{
    edit->setText(QString::number(value));
}

bool take(const QLineEdit *edit, float &field)
{
    if (!edit->isModified())
        return false;
    field = textToFloat(edit->text(), 0.0f);
    return true;
}

void limitInteger(QLineEdit *edit, int bottom, int top)
{
    edit->setValidator(new IntegerValidator(bottom, top, edit));
}

bool takeInteger(QLineEdit *edit, int &field)
{
    if (!edit->isModified())
        return false;
    bool ok = false;
    int value = edit->text().trimmed().toInt(&ok);
    if (!ok)
        value = 0;
    if (const auto *limits = qobject_cast<const QIntValidator *>(edit->validator()))
        value = std::clamp(value, limits->bottom(), limits->top());
    field = value;
    showInteger(edit, value);
    return true;
}

} // namespace NumberField
