#pragma once

#include "ui/MessageNotice.h"

#include <QStringList>

// Takes the tab's messages in place of a message box and remembers them.
class ScriptedNotice : public korvo::MessageNotice {
public:
    void tell(QWidget*, const QString& title, const QString& text) override
    {
        titles.append(title);
        texts.append(text);
    }

    QStringList titles;
    QStringList texts;
};
