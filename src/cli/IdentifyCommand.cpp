#include "cli/Commands.h"

#include "cli/ConsoleOutput.h"
#include "cli/DumpJson.h"
#include "cli/InterruptGuard.h"
#include "cli/OperationRun.h"
#include "cart/TransferSizes.h"
#include "operations/DumpDigest.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <limits>
#include <vector>

namespace korvo::cli {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("KorvoCli", text);
}

enum class FileRead { Read, TooLarge, Failed, Interrupted };

// The file's digest, read in 64 KB pieces, no more than the largest ROM: a
// file that holds more is no cartridge's ROM, and an endless one (a file
// that keeps growing, one whose size the system does not tell) ends there.
// Only a regular file is read. A signal stops the reading between pieces.
FileRead digestFile(const QString& path, DumpDigest& digest, qint64& bytes, QString& error)
{
    QFile file;
    FileStamp stamp;
    error = openRegularFile(path, file, &stamp);
    if (!error.isEmpty())
        return FileRead::Failed;
    bytes = stamp.size;
    if (stamp.size > kLargestRom)
        return FileRead::TooLarge;
    std::vector<char> buffer(0x10000);
    qint64 total = 0;
    for (;;) {
        if (InterruptGuard::interrupted())
            return FileRead::Interrupted;
        const qint64 got = file.read(buffer.data(), std::min<qint64>(qint64(buffer.size()), kLargestRom + 1 - total));
        if (got < 0) {
            error = file.errorString();
            return FileRead::Failed;
        }
        if (got == 0)
            return FileRead::Read;
        total += got;
        if (total > kLargestRom) {
            bytes = std::max(total, stamp.size);
            return FileRead::TooLarge;
        }
        digest.add(reinterpret_cast<const uint8_t*>(buffer.data()), int(got));
    }
}

// "1 byte", "4194304 bytes": the plural form chosen for the count, which may
// be larger than the int the catalogues' lookup takes.
QString byteCount(qint64 bytes)
{
    const int n = int(std::min<qint64>(bytes, std::numeric_limits<int>::max()));
    QString text = QCoreApplication::translate("KorvoCli", "%n bytes", nullptr, n);
    if (qint64(n) != bytes)
        text.replace(QString::number(n), QString::number(bytes));
    return text;
}

// A file's lines: its verdict after its name, then its size and, when it was
// read, its CRC32 and SHA-1.
void printFileReport(const QString& path, const DumpOutcome& outcome)
{
    const DumpFacts& facts = outcome.facts;
    printLine(QDir::toNativeSeparators(path) + QStringLiteral(": ") + outcome.verdict.line);
    printLine(tr("  Size: %1").arg(byteCount(facts.bytes)));
    if (facts.largerThanAnyCartridge)
        return;  // not read: its sums are unknown
    printLine(tr("  CRC32: %1").arg(facts.crc32, 8, 16, QLatin1Char('0')));
    printLine(tr("  SHA-1: %1").arg(QString::fromLatin1(facts.sha1.toHex())));
}

} // namespace

int runIdentify(CliSession& session)
{
    const CliOptions& options = session.options();
    QStringList warnings;
    const KnownCartridges lists = loadKnownCartridges(options.databases, warnings);
    for (const QString& warning : warnings)
        printError(warning);
    if (const int stopped = stopIfInterrupted(); stopped >= 0)
        return stopped;

    int status = kExitSuccess;
    QJsonArray reports;
    for (const QString& path : options.files) {
        DumpDigest digest;
        QString error;
        qint64 bytes = 0;
        const FileRead read = digestFile(path, digest, bytes, error);
        if (read == FileRead::Interrupted) {
            if (options.json)
                session.json()[QStringLiteral("files")] = reports;
            return stopIfInterrupted();
        }
        if (read == FileRead::Failed) {
            printError(tr("Can not read %1: %2").arg(QDir::toNativeSeparators(path), error));
            QJsonObject failed;
            failed[QStringLiteral("file")] = path;
            failed[QStringLiteral("error")] = error;
            reports.append(failed);
            status = kExitFailure;
            continue;
        }
        DumpOutcome outcome;
        if (read == FileRead::TooLarge) {
            outcome.facts.file = path;
            outcome.facts.bytes = bytes;
            outcome.facts.largerThanAnyCartridge = true;
        } else {
            outcome.facts = dumpFacts(digest, path);
        }
        outcome.verdict = judgeDump(outcome.facts, lists);
        if (!outcome.verdict.good && status == kExitSuccess)
            status = kExitDoubtful;
        if (options.json)
            reports.append(dumpJson(outcome));
        else
            printFileReport(path, outcome);
    }
    if (options.json)
        session.json()[QStringLiteral("files")] = reports;
    return status;
}

} // namespace korvo::cli
