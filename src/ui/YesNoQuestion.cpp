#include "ui/YesNoQuestion.h"

#include <QMessageBox>

namespace korvo {

bool MessageBoxQuestion::ask(QWidget* parent, const QString& title, const QString& text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace korvo
