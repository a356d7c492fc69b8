/*
 * Reports the kept copies, each with its SHA-1, as one JSON object or as text lines. A single loop
 * gathers the entries and the total size, and printing starts after it has ended. A copy that
 * cannot be read is still listed, without a hash, and the command still succeeds; the failure exit
 * is for having no folder at all.
 */
#include "cli/Commands.h"

#include "cli/ConsoleOutput.h"
#include "cart/TransferSizes.h"
#include "operations/KeptCopies.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace korvo::cli {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("KorvoCli", text);
}

// The file's SHA-1 in hex; empty when it cannot be read.
QString sha1Of(const QString& path)
{
    // The file is fed to the hash as a stream, so it need not fit in memory. A real result has 40
    // digits, which lets callers take an empty string as the sign of failure.
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

QString kindName(CopyKind kind)
{
    return kind == CopyKind::Save ? QStringLiteral("save") : QStringLiteral("flash");
}

// The prefix is joined after toUpper(), so its x stays small: 47 gives "0x2F". Two digits are the
// minimum width, and a larger value gets more.
QString hex2(int value)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// "publisher 0x01, game 0x2F, revision 0x00", or what the name leaves unknown.
QString cartridgeText(const KeptCopy& copy)
{
    if (!copy.named)
        return tr("cartridge not named");
    QString text = tr("publisher %1, game %2").arg(hex2(copy.publisher), hex2(copy.gameId));
    if (copy.revision >= 0)
        text += tr(", revision %1").arg(hex2(copy.revision));
    return text;
}

// Negative numbers stand for unknown and become JSON null, so a reader can tell them from a real
// 0.
QJsonValue numberOrNull(int value)
{
    return value >= 0 ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

} // namespace

int runBackups(CliSession& session)
{
    if (keptCopiesFolder(CopyKind::Save).isEmpty()) {
        printError(QCoreApplication::translate("KorvoCli", "There is no folder for kept copies: neither %1 nor HOME names "
                                                            "one (an absolute path).")
                       .arg(QLatin1String(userDataFolder().variable)));
        return kExitFailure;
    }
    const std::vector<KeptCopy> copies = listKeptCopies();
    qint64 total = 0;
    QJsonArray list;
    QStringList lines;
    for (const KeptCopy& copy : copies) {
        total += copy.bytes;
        // Reads the whole copy in both output modes, so the running time grows with the total size
        // of the copies.
        const QString sha1 = sha1Of(copy.path);
        const QString path = QDir::toNativeSeparators(copy.path);
        if (session.options().json) {
            QJsonObject entry;
            entry[QStringLiteral("kind")] = kindName(copy.kind);
            entry[QStringLiteral("date")] = copy.when.toString(Qt::ISODate);
            entry[QStringLiteral("publisher")] = numberOrNull(copy.publisher);
            entry[QStringLiteral("game_id")] = numberOrNull(copy.gameId);
            entry[QStringLiteral("revision")] = numberOrNull(copy.revision);
            entry[QStringLiteral("bytes")] = copy.bytes;
            entry[QStringLiteral("sha1")] = sha1.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(sha1);
            entry[QStringLiteral("path")] = path;
            list.append(entry);
            continue;
        }
        // The kind is padded to five characters so that "save" and "flash" line up. The size is
        // capped at INT32_MAX because bytesAndBitsText() takes 32 bits and a plain cast could turn
        // a larger one negative.
        lines << QStringLiteral("%1  %2  %3  %4").arg(kindName(copy.kind).leftJustified(5), copy.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                                       cartridgeText(copy), bytesAndBitsText(int32_t(qMin<qint64>(copy.bytes, INT32_MAX))))
              << QStringLiteral("    SHA-1 %1").arg(sha1.isEmpty() ? tr("(unreadable)") : sha1)
              << QStringLiteral("    %1").arg(path);
    }
    // Also reached with no copies, which gives an empty array and a count of 0.
    if (session.options().json) {
        QJsonObject report;
        report[QStringLiteral("result")] = QStringLiteral("succeeded");
        report[QStringLiteral("copies")] = list;
        report[QStringLiteral("count")] = int(copies.size());
        report[QStringLiteral("total_bytes")] = total;
        report[QStringLiteral("save_folder")] = QDir::toNativeSeparators(keptCopiesFolder(CopyKind::Save));
        report[QStringLiteral("flash_folder")] = QDir::toNativeSeparators(keptCopiesFolder(CopyKind::Flash));
        printLine(QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Indented)).trimmed());
        return kExitSuccess;
    }
    for (const QString& line : lines)
        printLine(line);
    // bytesText() takes 32 bits, so a larger total is written here in whole megabytes, rounded
    // down: 3000000000 bytes become "2861 MB".
    const QString all = total <= INT32_MAX ? bytesText(int32_t(total)) : QStringLiteral("%1 MB").arg(total / 0x100000);
    // translate() fills in %n and uses the count to choose a plural form from the catalogue; arg()
    // then fills the numbered places.
    printLine(QCoreApplication::translate("KorvoCli", "%n kept copies, %1 in all, in %2 and %3.", nullptr, int(copies.size()))
                  .arg(all, QDir::toNativeSeparators(keptCopiesFolder(CopyKind::Save)),
                       QDir::toNativeSeparators(keptCopiesFolder(CopyKind::Flash))));
    return kExitSuccess;
}

} // namespace korvo::cli
