#pragma once

#include <QString>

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
};

// QMessageBox::question with Yes and No, No as the default button.
class MessageBoxQuestion : public YesNoQuestion {
public:
    bool ask(QWidget* parent, const QString& title, const QString& text) override;
};

} // namespace korvo
