/*
 * Raises the combo's minimum width above its size hint by the largest gap between an item's
 * advance and its ink width; if no gap is positive, the width is left unchanged.
 */
#include "dialogs/comboboxfit.h"

#include <QComboBox>

#include <algorithm>

void fitComboBoxToItems(QComboBox *combo)
{
    const QFontMetrics metrics = combo->fontMetrics();
    int shortfall = 0;
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        shortfall = std::max(shortfall, metrics.horizontalAdvance(text) - metrics.boundingRect(text).width());
    }
    if (shortfall > 0)
        combo->setMinimumWidth(combo->sizeHint().width() + shortfall);
}
