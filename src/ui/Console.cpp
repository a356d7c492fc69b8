#include "ui/Console.h"

#include <QColor>
#include <QFont>
#include <QPalette>

namespace korvo {

Console::Console(QWidget* parent)
    : QTextEdit(parent)
{
    setMinimumWidth(400);
    setReadOnly(true);
    QPalette pal = palette();
    pal.setBrush(QPalette::Base, QBrush(QColor(112, 146, 190)));  // #7092BE in every colour group
    setPalette(pal);
    setFont(QFont(QStringLiteral("Courier"), 9));
}

void Console::appendSeparator()
{
    append(QStringLiteral("<hr><br>"));
}

} // namespace korvo
