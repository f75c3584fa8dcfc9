#ifndef COMBOBOXFIT_H
#define COMBOBOXFIT_H

class QComboBox;

// A combo box sizes itself by its items' ink, which can be narrower than the room the
// text takes when drawn, so the last character of its longest item is cut off. This
// widens its minimum by the difference.
void fitComboBoxToItems(QComboBox *combo);

#endif // COMBOBOXFIT_H
