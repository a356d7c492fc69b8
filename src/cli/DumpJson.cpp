/*
 * Turns a dump's facts and verdict into a JSON object. What is not known is written as null
 * instead of being left out, so a reader finds the same keys for every dump.
 */
#include "cli/DumpJson.h"

#include <QJsonArray>

namespace korvo::cli {

namespace {

QJsonValue entryJson(const std::optional<KnownCartridge>& entry)
{
    if (!entry)
        return QJsonValue(QJsonValue::Null);
    QJsonObject object;
    object[QStringLiteral("title")] = entry->title;
    object[QStringLiteral("alt_title")] = entry->altTitle;
    object[QStringLiteral("publisher")] = entry->publisher;
    object[QStringLiteral("year")] = entry->year;
    object[QStringLiteral("serial")] = entry->serial;
    object[QStringLiteral("list")] = entry->list;
    return object;
}

} // namespace

QJsonObject dumpJson(const DumpOutcome& outcome)
{
    const DumpFacts& facts = outcome.facts;
    const DumpVerdict& verdict = outcome.verdict;
    const QJsonValue null(QJsonValue::Null);
    // A file larger than any cartridge is not read: its sums are unknown.
    const bool read = !facts.largerThanAnyCartridge;
    QJsonObject report;
    report[QStringLiteral("file")] = facts.file;
    report[QStringLiteral("bytes")] = facts.bytes;
    // Text, not a number, padded to eight lower-case digits: 0x1A2B is written as "00001a2b".
    report[QStringLiteral("crc32")] = read ? QJsonValue(QStringLiteral("%1").arg(facts.crc32, 8, 16, QLatin1Char('0'))) : null;
    report[QStringLiteral("sha1")] = read ? QJsonValue(QString::fromLatin1(facts.sha1.toHex())) : null;
    QJsonObject checksum;
    checksum[QStringLiteral("stored")] = read ? QJsonValue(facts.header.checksum) : null;
    // The stored checksum needs only a file that was read; the computed one and "ok" also need
    // checksumChecked. A null "ok" therefore means not compared, while false means compared and
    // different.
    checksum[QStringLiteral("computed")] = read && facts.checksumChecked ? QJsonValue(facts.computedChecksum) : null;
    checksum[QStringLiteral("ok")] = read && facts.checksumChecked ? QJsonValue(facts.checksumOk) : null;
    report[QStringLiteral("header_checksum")] = checksum;
    report[QStringLiteral("match")] = entryJson(verdict.match);
    report[QStringLiteral("crc32_match")] = entryJson(verdict.crc32Match);
    report[QStringLiteral("verdict")] = verdict.good ? QStringLiteral("good") : QStringLiteral("doubtful");
    report[QStringLiteral("reasons")] = QJsonArray::fromStringList(verdict.reasons);
    return report;
}

} // namespace korvo::cli
