/*
 * Builds the program's style on Fusion, widening a group box title's label rectangle to the width
 * its text is drawn in, with ampersands removed, but never past the box's right edge; install sets
 * this style once.
 */
#include "mainwindow/programstyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

#include <algorithm>

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QRect ProgramStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                   SubControl part, const QWidget *widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_GroupBox || part != SC_GroupBoxLabel)
        return rect;
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (!box || box->text.isEmpty())
        return rect;
    QString shown = box->text;
    shown.remove(QLatin1Char('&'));
    // Two pixels past the text's advance: text advancing 30 needs 32, so a 28-wide label grows to
    // 32 if the box reaches that far.
    const int needed = option->fontMetrics.horizontalAdvance(shown) + 2;
    if (rect.width() < needed)
        rect.setWidth(std::min(needed, option->rect.right() - rect.left()));
    return rect;
}

void ProgramStyle::install()
{
    // A second call finds this style already set and makes none.
    if (!qobject_cast<ProgramStyle *>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle);
}
