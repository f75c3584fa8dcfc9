#ifndef DLGEDITUSERAREA_H
#define DLGEDITUSERAREA_H

#include "model/records.h"

#include <QDialog>
#include <QPoint>
#include <QString>

class QMenu;

namespace Ui
{
class dlgEditUserArea;
}

// "Editing a user's device area settings": the tag list of a Vorna 3 user area, shown
// as one line of short texts. Add appends a tag built from the kind, number and
// parameter inputs; the text's context menu deletes the tag under the mouse or inserts
// a new one in front of it. Works on the opener's copies and checks no reference.
class dlgEditUserArea : public QDialog
{
    Q_OBJECT

public:
    // tags: the 32 tag words; count: the number of them in use (0 to 32); counts: three
    // ints, the numbers of primary channels, pipelines and sites, read only. Only the
    // first count words are tags, the rest pass through.
    dlgEditUserArea(quint16 *tags, int *count, const int *counts, QWidget *parent = nullptr);
    ~dlgEditUserArea() override;

    // "Pi3.T", "Si12", "pC5": a prefix by kind, the record number and, for a pipeline,
    // the parameter letter.
    static QString tagText(quint16 tag);

public slots:
    void on_cbxTypeCh_currentIndexChanged(int index);
    void on_pbAdd_pressed();
    void deltag();
    void instag();
    void showContextMenu(QPoint pt);

private:
    void addTagText(int index);
    void refreshList();
    void showTagCount();
    quint16 newTag() const;
    void appendTag();
    void rebuildText();

    Ui::dlgEditUserArea *ui;
    quint16 *tags = nullptr;
    const int *counts = nullptr;
    int *count = nullptr;
    QMenu *menu = nullptr;
    int clickPos = 0;
    int tagEnd[MaxUserArea] = {};
    int curTag = 0;
};

#endif // DLGEDITUSERAREA_H
