/*
 * Maps site types to list entries and back, counts a site's pipelines, and takes a contract value
 * or name from a line edit only after a user's edit, showing the stored form back.
 */
#include "dialogs/sitefields.h"

#include "model/valuehelpers.h"

#include <QLineEdit>
#include <QtNumeric>

namespace SiteFields
{

namespace
{
constexpr int FormulaNodeType = 4;
constexpr int LastSiteType = 6;
constexpr int NameLength = 15;
constexpr float FallbackContractValue = 100.0f;
} // namespace

int typeOfEntry(int entry)
{
    // Entries 0 to 3 are types 0 to 3; entry 4 is type 5 and entry 5 is type 6.
    return entry >= FormulaNodeType ? entry + 1 : entry;
}

int entryOfType(int type)
{
    if (type < 0 || type == FormulaNodeType || type > LastSiteType)
        return -1;
    // Type 6 gives entry 5.
    return type > FormulaNodeType ? type - 1 : type;
}

int pairCount(quint8 first, quint8 second)
{
    if (first == 0)
        return 0;
    return second != 0 ? 2 : 1;
}

void takeContractValue(QLineEdit *edit, float &field)
{
    if (!edit->isModified())
        return;
    const float value = textToFloat(edit->text(), qQNaN());
    if (!qIsNaN(value)) {
        field = value;
        return;
    }
    field = FallbackContractValue;
    // setText also clears the edit's modified flag, so a repeated call stores nothing until the
    // user edits again.
    edit->setText(QStringLiteral("100"));
}

void takeName(QLineEdit *edit, QString &name)
{
    if (!edit->isModified())
        return;
    name = edit->text().left(NameLength);
    edit->setText(name);
}

} // namespace SiteFields
