#ifndef FILEANSWER_H
#define FILEANSWER_H

#include "mainwindow/filequestion.h"

#include <QString>

// Stands in for a file dialog: records how it was asked and gives a fixed answer.
struct FileAnswer {
    explicit FileAnswer(const QString &answer = QString(), const QString &selected = QString())
        : answer(answer), selected(selected)
    {
    }

    QString answer;
    // The filter the user picks; empty picks the first one offered, as the dialogs do.
    QString selected;
    int calls = 0;
    QWidget *parent = nullptr;
    QString caption;
    QString dir;
    QString filter;

    FileQuestion question()
    {
        return [this](QWidget *p, const QString &c, const QString &d, const QString &f) {
            ++calls;
            parent = p;
            caption = c;
            dir = d;
            filter = f;
            return ChosenFile{answer,
                              selected.isEmpty() ? f.section(QLatin1String(";;"), 0, 0) : selected};
        };
    }

    // Whether the picked filter is one of those offered at the last question.
    bool offered() const
    {
        return selected.isEmpty() || filter.split(QLatin1String(";;")).contains(selected);
    }
};

#endif // FILEANSWER_H
