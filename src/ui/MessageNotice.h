#pragma once

#include <QString>

class QWidget;

namespace korvo {

// Where the cartridge tab shows a message the user only acknowledges (a
// doubtful dump's reasons). The default shows the toolkit's warning box;
// interface tests record the message in its place.
class MessageNotice {
public:
    virtual ~MessageNotice() = default;
    virtual void tell(QWidget* parent, const QString& title, const QString& text) = 0;
};

// QMessageBox::warning with an OK button.
class MessageBoxNotice : public MessageNotice {
public:
    void tell(QWidget* parent, const QString& title, const QString& text) override;
};

} // namespace korvo
