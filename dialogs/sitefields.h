#ifndef SITEFIELDS_H
#define SITEFIELDS_H

#include <QtGlobal>

class QLineEdit;

// What the two heat-site dialogs share: the site-type list, the pipeline-pair count, the
// contract values and the name.
namespace SiteFields
{

// Type 4 is the formula node and has no entry, so the entries above 3 stand for the
// type one higher.
int typeOfEntry(int entry);
// The entry that stands for a site type; -1 when none does (4, or a value the device
// does not know), so that the dialog leaves such a type as it is.
int entryOfType(int type);

// How many pipelines of a pair a site uses: none when the first is none.
int pairCount(quint8 first, quint8 second);

// A contract value as the user typed it, with "," or "." as decimal point; a text that
// is no number stores 100, which the field then shows. Only a user's edit is stored.
void takeContractValue(QLineEdit *edit, float &field);

// The site name as the dialogs keep it: its first 15 characters, shown back. Only a
// user's edit is stored.
void takeName(QLineEdit *edit, QString &name);

} // namespace SiteFields

#endif // SITEFIELDS_H
