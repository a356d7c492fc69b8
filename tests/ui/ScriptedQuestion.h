#pragma once

#include "ui/YesNoQuestion.h"

#include <QStringList>

// Answers the tab's Yes/No questions with a fixed answer and remembers the
// questions' texts.
class ScriptedQuestion : public korvo::YesNoQuestion {
public:
    explicit ScriptedQuestion(bool answer) : answer(answer) {}

    bool ask(QWidget*, const QString& title, const QString& text) override
    {
        titles.append(title);
        texts.append(text);
        return answer;
    }

    bool answer;
    QStringList titles;
    QStringList texts;
};
