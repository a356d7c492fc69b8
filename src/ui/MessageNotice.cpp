/*
 * The box is modal, so tell returns once the user has closed it.
 */
#include "ui/MessageNotice.h"

#include <QMessageBox>

namespace korvo {

void MessageBoxNotice::tell(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text);
}

} // namespace korvo
