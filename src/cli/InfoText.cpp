/*
 * Lays out the info report's lines as plain text, leaving out failures, which runInfo prints on
 * standard error.
 */
#include "cli/InfoText.h"

#include "cart/TransferSizes.h"

namespace korvo::cli {

QStringList infoReportText(const QList<InfoLine>& lines)
{
    QStringList text;
    for (const InfoLine& line : lines) {
        if (line.failure)
            continue;
        switch (line.item) {
        case InfoItem::Heading: {
            // Without the line break the window's log puts before it.
            QString heading = line.text;
            // Removes the whole run of leading breaks: "\r\nGame" becomes "Game".
            while (heading.startsWith(QLatin1Char('\r')) || heading.startsWith(QLatin1Char('\n')))
                heading.remove(0, 1);
            // A blank line separates a heading from what precedes it; the first line of the text
            // gets none.
            if (!text.isEmpty())
                text << QString();
            text << heading;
            break;
        }
        case InfoItem::Size:
            text << line.label + (line.bytes == 0 ? QStringLiteral("0") : bytesAndBitsText(int32_t(line.bytes)));
            break;
        case InfoItem::Text:
            text << line.text;
            break;
        }
    }
    return text;
}

} // namespace korvo::cli
