/*
 * Finds texts that the program's widgets show cut off. cutTexts installs the program's style, then
 * shows and lays out the root window. It walks each visible child that is not a window and hands
 * it to the checker for its kind. Each checker measures the text with the widget's own font
 * against the room the style gives it, and adds one line per shortfall. statusMessageRoom gives
 * the width a status bar leaves for a message, and RussianTranslation installs the program's and
 * the toolkit's Russian catalogues for its lifetime.
 */
#include "support/textfit.h"

#include "mainwindow/programstyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QToolButton>

namespace
{

// Mnemonic ampersands take no room; "&&" is one shown ampersand.
QString shownText(QString text)
{
    // "&&" is parked as \x01 so that removing single ampersands below leaves it, then it returns
    // as one "&": "Save && &Quit" becomes "Save & Quit".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int textWidth(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    // Each line of a multi-line text is measured alone; the widest one sets the need.
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

QString describe(const QWidget *widget, const QString &text, int need, int have)
{
    return QStringLiteral("%1 %2 \"%3\": needs %4 px, has %5")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text)
        .arg(need)
        .arg(have);
}

void checkLabel(const QLabel *label, QStringList &found)
{
    if (label->text().isEmpty() || label->pixmap())
        return;
    // The margin comes off both sides, so a label with a contents width of 100 and a margin of 4
    // has 92 px.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    // AutoText counts as rich when Qt's guess says so; rich text is measured as laid-out HTML, so
    // that its tags take no room.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (label->wordWrap()) {
        // A wrapping label does not run too wide; it is cut when the height its width calls for
        // exceeds the height it has.
        const int need = label->heightForWidth(label->width());
        if (need > label->height())
            found << describe(label, label->text(), need, label->height()) + QStringLiteral(" (height)");
        return;
    }
    int need = 0;
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setHtml(label->text());
        doc.setDocumentMargin(0);
        // Rounded to the nearest pixel: an ideal width of 120.4 gives 120, and 120.5 gives 121.
        need = int(doc.idealWidth() + 0.5);
    } else {
        need = textWidth(label->fontMetrics(), shownText(label->text()));
    }
    if (need > room.width())
        found << describe(label, label->text(), need, room.width());
}

void checkPushButton(const QPushButton *button, QStringList &found)
{
    const QString text = shownText(button->text());
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    if (button->menu())
        option.features |= QStyleOptionButton::HasMenu;
    // The style's contents rectangle is the room left inside the frame and padding, as the style
    // lays the button out.
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    int need = textWidth(button->fontMetrics(), text);
    // An icon takes its width plus a 4 px gap from the room as well.
    if (!button->icon().isNull())
        need += button->iconSize().width() + 4;
    if (need > room.width())
        found << describe(button, button->text(), need, room.width());
}

void checkIndicatorButton(const QAbstractButton *button, QStyle::SubElement contents,
                          QStringList &found)
{
    const QString text = shownText(button->text());
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    const QRect room = button->style()->subElementRect(contents, &option, button);
    int need = textWidth(button->fontMetrics(), text);
    if (!button->icon().isNull())
        need += button->iconSize().width() + 4;
    if (need > room.width())
        found << describe(button, button->text(), need, room.width());
}

void checkToolButton(const QToolButton *button, QStringList &found)
{
    // Icon-only buttons and those whose parent is not a widget are skipped; for the rest, the size
    // hint stands as the need.
    if (button->toolButtonStyle() == Qt::ToolButtonIconOnly || button->text().isEmpty() ||
        qobject_cast<const QWidget *>(button->parent()) == nullptr)
        return;
    const QSize need = button->sizeHint();
    if (need.width() > button->width())
        found << describe(button, button->text(), need.width(), button->width());
}

void checkGroupBox(const QGroupBox *box, QStringList &found)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect room = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // The title asks for 2 px beyond its text's own width.
    const int need = textWidth(box->fontMetrics(), shownText(box->title())) + 2;
    if (need > room.width())
        found << describe(box, box->title(), need, room.width());
}

void checkComboBox(const QComboBox *combo, QStringList &found)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = combo->rect();
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect room =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        // Every item is measured against the edit field, where the chosen item is shown, so a long
        // item is reported even when it is not current.
        int need = combo->fontMetrics().horizontalAdvance(text);
        if (!combo->itemIcon(i).isNull())
            need += combo->iconSize().width() + 4;
        if (need > room.width())
            found << describe(combo, text, need, room.width()) + QStringLiteral(" (item %1)").arg(i);
    }
}

void checkWidget(const QWidget *widget, QStringList &found)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        checkLabel(label, found);
    else if (auto *push = qobject_cast<const QPushButton *>(widget))
        checkPushButton(push, found);
    else if (auto *check = qobject_cast<const QCheckBox *>(widget))
        checkIndicatorButton(check, QStyle::SE_CheckBoxContents, found);
    else if (auto *radio = qobject_cast<const QRadioButton *>(widget))
        checkIndicatorButton(radio, QStyle::SE_RadioButtonContents, found);
    else if (auto *tool = qobject_cast<const QToolButton *>(widget))
        checkToolButton(tool, found);
    else if (auto *box = qobject_cast<const QGroupBox *>(widget))
        checkGroupBox(box, found);
    else if (auto *combo = qobject_cast<const QComboBox *>(widget))
        checkComboBox(combo, found);
}

} // namespace

QStringList cutTexts(QWidget *root)
{
    // Measured as the program draws them.
    ProgramStyle::install();
    // The window is shown, laid out and given a turn of the event loop first, so that the sizes
    // measured are the ones it really has.
    if (!root->isVisible())
        root->show();
    if (root->layout())
        root->layout()->activate();
    QApplication::processEvents();

    QStringList found;
    // A window smaller than its layout's minimum is reported as a whole, besides any widget inside
    // it.
    if (root->width() < root->minimumSizeHint().width() || root->height() < root->minimumSizeHint().height())
        found << QStringLiteral("%1 %2: window %3x%4 is smaller than its layout's %5x%6")
                     .arg(QString::fromLatin1(root->metaObject()->className()), root->objectName())
                     .arg(root->width())
                     .arg(root->height())
                     .arg(root->minimumSizeHint().width())
                     .arg(root->minimumSizeHint().height());
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        // Child windows, widgets hidden under the root and zero-width widgets are skipped.
        if (widget->isWindow() || !widget->isVisibleTo(root) || widget->width() <= 0)
            continue;
        checkWidget(widget, found);
    }
    return found;
}

int statusMessageRoom(const QStatusBar *bar)
{
    // A shown message hides the bar's own widgets; those added as permanent stay, and so
    // does the grip.
    int right = bar->width() - 12;
    // Only direct children count. The right edge moves to the leftmost visible one, 2 px before it
    // unless it is the grip: for a bar 400 wide with a permanent widget at x 300, right = min(388,
    // 298) = 298, and the result is 292.
    const auto widgets = bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget *widget : widgets) {
        if (!widget->isVisibleTo(bar))
            continue;
        const bool grip = qobject_cast<const QSizeGrip *>(widget) != nullptr;
        right = qMin(right, grip ? widget->x() : widget->x() - 2);
    }
    return right - 6;
}

RussianTranslation::RussianTranslation()
{
    // Loaded only when both catalogues load; both are installed either way, and one that did not
    // load translates nothing.
    loaded = own.load(QStringLiteral(":/vx_ru.qm")) && toolkit.load(QStringLiteral(":/qtbase_ru.qm"));
    QApplication::installTranslator(&own);
    QApplication::installTranslator(&toolkit);
}

RussianTranslation::~RussianTranslation()
{
    // The translators are removed in the reverse order of installing.
    QApplication::removeTranslator(&toolkit);
    QApplication::removeTranslator(&own);
}
