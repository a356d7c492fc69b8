#include "cli/DumpJson.h"

#include <QJsonArray>

namespace korvo::cli {

QJsonObject dumpJson(const DumpOutcome& outcome)
{
    const DumpFacts& facts = outcome.facts;
    const DumpVerdict& verdict = outcome.verdict;
    const QJsonValue null(QJsonValue::Null);
    QJsonObject report;
    report[QStringLiteral("file")] = facts.file;
    report[QStringLiteral("bytes")] = facts.bytes;
    report[QStringLiteral("crc32")] = QStringLiteral("%1").arg(facts.crc32, 8, 16, QLatin1Char('0'));
    report[QStringLiteral("sha1")] = QString::fromLatin1(facts.sha1.toHex());
    QJsonObject checksum;
    checksum[QStringLiteral("stored")] = facts.header.checksum;
    checksum[QStringLiteral("computed")] = facts.checksumChecked ? QJsonValue(facts.computedChecksum) : null;
    checksum[QStringLiteral("ok")] = facts.checksumChecked ? QJsonValue(facts.checksumOk) : null;
    report[QStringLiteral("header_checksum")] = checksum;
    if (verdict.match) {
        QJsonObject match;
        match[QStringLiteral("title")] = verdict.match->title;
        match[QStringLiteral("alt_title")] = verdict.match->altTitle;
        match[QStringLiteral("publisher")] = verdict.match->publisher;
        match[QStringLiteral("year")] = verdict.match->year;
        match[QStringLiteral("serial")] = verdict.match->serial;
        match[QStringLiteral("list")] = verdict.match->list;
        report[QStringLiteral("match")] = match;
    } else {
        report[QStringLiteral("match")] = null;
    }
    report[QStringLiteral("verdict")] = verdict.good ? QStringLiteral("good") : QStringLiteral("doubtful");
    report[QStringLiteral("reasons")] = QJsonArray::fromStringList(verdict.reasons);
    return report;
}

} // namespace korvo::cli
