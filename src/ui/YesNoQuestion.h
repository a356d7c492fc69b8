#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace korvo {

// Where the cartridge tab gets the user's answer to a Yes/No question. The
// default asks with the toolkit's standard message box; interface tests
// answer in its place.
class YesNoQuestion {
public:
    virtual ~YesNoQuestion() = default;
    // True when the user answered Yes; No is the default answer.
    virtual bool ask(QWidget* parent, const QString& title, const QString& text) = 0;
    // A choice among `answers` (the buttons' texts, in order): the index of
    // the one chosen, `escape` when the question is closed without an answer.
    // `preferred` is the default button. A seam that cannot offer a choice
    // answers `escape`.
    virtual int choose(QWidget* parent, const QString& title, const QString& text, const QStringList& answers,
                       int preferred, int escape);
};

// QMessageBox::question with Yes and No, No as the default button.
class MessageBoxQuestion : public YesNoQuestion {
public:
    bool ask(QWidget* parent, const QString& title, const QString& text) override;
    int choose(QWidget* parent, const QString& title, const QString& text, const QStringList& answers, int preferred,
               int escape) override;
};

} // namespace korvo
