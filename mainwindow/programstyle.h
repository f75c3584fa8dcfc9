#ifndef PROGRAMSTYLE_H
#define PROGRAMSTYLE_H

#include <QProxyStyle>

// The program's look: the toolkit's Fusion style, the same on every desktop, with the
// room of group box titles measured by the width their text is drawn in. Fusion sizes
// a title by its ink, which is narrower than the drawn text, and clips its last letter.
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT

public:
    ProgramStyle();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl part, const QWidget *widget) const override;

    // Makes the program's style the application's, once.
    static void install();
};

#endif // PROGRAMSTYLE_H
