#pragma once

#include "ui/YesNoQuestion.h"

#include <QStringList>

// Answers the tab's Yes/No questions with a fixed answer, and its choices
// with a fixed one, and remembers the questions' texts.
class ScriptedQuestion : public korvo::YesNoQuestion {
public:
    explicit ScriptedQuestion(bool answer) : answer(answer) {}

    bool ask(QWidget*, const QString& title, const QString& text) override
    {
        titles.append(title);
        texts.append(text);
        return answer;
    }

    // A choice among several answers: the one at `choice` (its index), the
    // answers offered and the default kept for the test to look at.
    int choose(QWidget*, const QString& title, const QString& text, const QStringList& answers, int preferred,
               int) override
    {
        titles.append(title);
        texts.append(text);
        offered.append(answers);
        preferredAnswers.append(preferred);
        return choice;
    }

    bool answer;
    int choice = 0;
    QStringList titles;
    QStringList texts;
    QList<QStringList> offered;
    QList<int> preferredAnswers;
};
