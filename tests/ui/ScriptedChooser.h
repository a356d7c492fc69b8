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
        QString selected;  // the filter the save dialog shows first
        QStringList places;  // the open dialog's side-bar folders
    };

    explicit ScriptedChooser(QString answer = QString()) : answer(std::move(answer)) {}

    QString saveFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter,
                         const QString& selected) override
    {
        asked.append({QStringLiteral("save"), caption, dir, filter, selected, QStringList()});
        return answer;
    }
    QString openFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter,
                         const QStringList& places) override
    {
        asked.append({QStringLiteral("open"), caption, dir, filter, QString(), places});
        return answer;
    }

    QString answer;
    QList<Question> asked;
};
