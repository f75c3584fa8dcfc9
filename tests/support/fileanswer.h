#ifndef FILEANSWER_H
#define FILEANSWER_H

#include "mainwindow/filequestion.h"

#include <QString>

// Stands in for a file dialog: records how it was asked and gives a fixed answer.
struct FileAnswer {
    explicit FileAnswer(const QString &answer = QString()) : answer(answer) {}

    QString answer;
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
            return answer;
        };
    }
};

#endif // FILEANSWER_H
