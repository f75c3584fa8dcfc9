#ifndef FILEANSWER_H
#define FILEANSWER_H

#include "mainwindow/filequestion.h"

#include <QString>

// Stands in for a file dialog, an open or a save one: records how it was asked and gives a
// fixed answer.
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
    // The files the save's own question would have named for the answer, those a save
    // says it writes: the answer itself when it says none; none when cancelled.
    QStringList saved;

    // Callable as a FileQuestion and as a SaveQuestion.
    auto question()
    {
        return [this](QWidget *p, const QString &c, const QString &d, const QString &f,
                      const auto &...written) {
            ++calls;
            parent = p;
            caption = c;
            dir = d;
            filter = f;
            const ChosenFile chosen{
                answer, selected.isEmpty() ? f.section(QLatin1String(";;"), 0, 0) : selected};
            const QString name = withFilterSuffix(chosen);
            saved = name.isEmpty() ? QStringList() : QStringList{name};
            // A save's files are asked for now: what they are made from lives only as
            // long as the question.
            [[maybe_unused]] const auto files = [&](const SavedFiles &of) {
                if (of && !name.isEmpty())
                    saved = of(name);
            };
            (files(written), ...);
            return chosen;
        };
    }

    // Whether the picked filter is one of those offered at the last question.
    bool offered() const
    {
        return selected.isEmpty() || filter.split(QLatin1String(";;")).contains(selected);
    }
};

#endif // FILEANSWER_H
