#pragma once

#include "ui/Console.h"

#include <QString>
#include <QStringList>

// The log's lines with text, after the start line.
inline QStringList reportLines(const korvo::Console* console)
{
    QStringList lines = console->toPlainText().split(QLatin1Char('\n'));
    lines.removeFirst();
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return lines;
}

// The rule (the console's separator) comes after `lastLine`.
inline bool ruleAtEnd(const korvo::Console* console, const QString& lastLine)
{
    const QString html = console->toHtml();
    const int at = html.lastIndexOf(lastLine.toHtmlEscaped());
    return at >= 0 && html.indexOf(QStringLiteral("<hr"), at) > at;
}
