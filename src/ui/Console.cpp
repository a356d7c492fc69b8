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
    // Courier has no Chinese or Japanese characters: the faces after it are
    // asked for those (fonts-noto-cjk, which the package recommends), so a
    // translated log line is drawn whole rather than losing its characters.
    QFont font(QStringLiteral("Courier"), 9);
    font.setFamilies({QStringLiteral("Courier"), QStringLiteral("Noto Sans Mono CJK SC"),
                      QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Sans CJK JP")});
    setFont(font);
}

void Console::appendSeparator()
{
    append(QStringLiteral("<hr><br>"));
}

} // namespace korvo
