#include "cli/InfoText.h"

#include "cart/TransferSizes.h"

#include <QCoreApplication>

namespace korvo::cli {

namespace {

// Info's texts are the catalogue's keys, so they are looked up as the
// window's Info report looks them up.
QString tabText(const char* text)
{
    return QCoreApplication::translate("CartridgeInfo", text);
}

// A heading without the line break the window's log puts before it.
QString heading(const char* text)
{
    QString line = tabText(text);
    while (line.startsWith(QLatin1Char('\r')) || line.startsWith(QLatin1Char('\n')))
        line.remove(0, 1);
    return line;
}

QString size(int32_t bytes)
{
    return bytes == 0 ? QStringLiteral("0") : bytesAndBitsText(bytes);
}

} // namespace

QStringList infoReportText(const FlashChipInfo* flash, const CartridgeHeader* header)
{
    QStringList lines;
    if (flash) {
        lines << heading("\r\n--Flash cart information--");
        if (flash->sizeBytes != 0) {
            lines << tabText("FLASH SIZE: ") + size(flash->sizeBytes);
            const QByteArray type = QByteArray("FLASH TYPE: ") + codeNames(flash->speedClass).shown;
            lines << tabText(type.constData());
        } else {
            lines << tabText("Unknow FLASH SIZE: ") + QString::number(flash->manufacturerId) + tabText(".")
                         + QString::number(flash->deviceId);
        }
    }
    if (header) {
        if (!lines.isEmpty())
            lines << QString();
        lines << heading("\r\n--Game information--");
        lines << tabText("ROM SIZE: ") + size(header->romSize);
        lines << tabText("RAM SIZE: ") + size(header->saveSize);
        lines << tabText("RAM TYPE: ") + QLatin1String(codeNames(header->saveType).shown);
    }
    return lines;
}

} // namespace korvo::cli
