#pragma once

#include "ui/FileChooser.h"

#include <QString>
#include <QStringList>

// Answers the tab's file questions with a fixed name ("" = the user
// cancelled) and remembers what it was asked.
class ScriptedChooser : public korvo::FileChooser {
public:
    struct Question {
        QString kind;  // "save" or "open"
        QString caption;
        QString dir;
        QString filter;
    };

    explicit ScriptedChooser(QString answer = QString()) : answer(std::move(answer)) {}

    QString saveFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter) override
    {
        asked.append({QStringLiteral("save"), caption, dir, filter});
        return answer;
    }
    QString openFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter) override
    {
        asked.append({QStringLiteral("open"), caption, dir, filter});
        return answer;
    }

    QString answer;
    QList<Question> asked;
};
