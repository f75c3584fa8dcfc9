#include "dialogs/dlgedituserarea.h"

#include "ui_dlgedituserarea.h"

#include <QMenu>
#include <QTextCursor>

#include <iterator>

dlgEditUserArea::dlgEditUserArea(quint16 *tags, int *count, const int *counts, QWidget *parent)
    : QDialog(parent), ui(new Ui::dlgEditUserArea), tags(tags), counts(counts), count(count)
{
    ui->setupUi(this);
    // The kind shown at start is "Pipeline".
    ui->spbNumberCh->setMaximum(counts[KindPipe]);
    refreshList();

    menu = new QMenu(this);
    connect(menu->addAction(tr("Delete")), SIGNAL(triggered()), this, SLOT(deltag()));
    connect(menu->addAction(tr("Insert")), SIGNAL(triggered()), this, SLOT(instag()));
    connect(ui->textEdit, SIGNAL(customContextMenuRequested(QPoint)), this,
            SLOT(showContextMenu(QPoint)));
}

dlgEditUserArea::~dlgEditUserArea()
{
    delete ui;
}

QString dlgEditUserArea::tagText(quint16 tag)
{
    static const char *const pipeParameters[] = {"q", "W", "P", "T", "dP", "h", "r"};
    const int kind = sourceKind(tag);
    QString text = kind == KindPipe ? tr("Pi") : kind == KindSite ? tr("Si") : tr("pC");
    text += QString::number(sourceNumber(tag));
    if (kind == KindPipe) {
        const int param = sourceParam(tag);
        text += QLatin1Char('.');
        text += QLatin1String(param < int(std::size(pipeParameters)) ? pipeParameters[param]
                                                                     : pipeParameters[0]);
    }
    return text;
}

// A reduced maximum also lowers the value, and a maximum of 0 the minimum, which then
// stays 0.
void dlgEditUserArea::on_cbxTypeCh_currentIndexChanged(int index)
{
    ui->cbxParam->setVisible(index == KindPipe);
    const int kind = index == KindPrimCh || index == KindPipe ? index : KindSite;
    ui->spbNumberCh->setMaximum(counts[kind]);
}

void dlgEditUserArea::on_pbAdd_pressed()
{
    if (*count < MaxUserArea)
        appendTag();
}

// The word behind the new last tag keeps its value: it lies beyond the count.
void dlgEditUserArea::deltag()
{
    if (*count <= 0)
        return;
    for (int i = curTag; i < *count - 1; ++i)
        tags[i] = tags[i + 1];
    --*count;
    rebuildText();
}

void dlgEditUserArea::instag()
{
    if (*count >= MaxUserArea)
        return;
    if (curTag >= *count) {
        appendTag();
        return;
    }
    for (int i = *count; i > curTag; --i)
        tags[i] = tags[i - 1];
    ++*count;
    tags[curTag] = newTag();
    rebuildText();
}

// The tag whose text ends at or behind the clicked position: a click on the ", "
// between two tags picks the one before it only right behind its text.
void dlgEditUserArea::showContextMenu(QPoint pt)
{
    clickPos = ui->textEdit->cursorForPosition(pt).position();
    if (*count > 0) {
        curTag = *count - 1;
        for (int i = 0; i < *count; ++i) {
            if (tagEnd[i] >= clickPos) {
                curTag = i;
                break;
            }
        }
    }
    menu->exec(ui->textEdit->viewport()->mapToGlobal(pt));
}

// Appends at the end of the text wherever the user has put the cursor.
void dlgEditUserArea::addTagText(int index)
{
    QTextCursor end(ui->textEdit->document());
    end.movePosition(QTextCursor::End);
    if (index != 0)
        end.insertText(QStringLiteral(", "));
    end.insertText(tagText(tags[index]));
    tagEnd[index] = end.position();
}

void dlgEditUserArea::refreshList()
{
    for (int i = 0; i < *count; ++i)
        addTagText(i);
    showTagCount();
}

void dlgEditUserArea::showTagCount()
{
    ui->lblCnt->setText(tr("Current number of tags: ") + QString::number(*count) +
                        tr(". Maximum: 32."));
}

// The parameter comes from its list whatever the kind, also while the list is hidden.
quint16 dlgEditUserArea::newTag() const
{
    const int low = (ui->cbxTypeCh->currentIndex() & 0x0F) + 16 * ui->cbxParam->currentIndex();
    return quint16((ui->spbNumberCh->value() & 0xFF) << 8 | (low & 0xFF));
}

void dlgEditUserArea::appendTag()
{
    tags[*count] = newTag();
    addTagText(*count);
    ++*count;
    showTagCount();
}

void dlgEditUserArea::rebuildText()
{
    ui->textEdit->clear();
    refreshList();
}
