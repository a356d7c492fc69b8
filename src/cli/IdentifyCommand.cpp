#include "cli/Commands.h"

#include "cli/ConsoleOutput.h"
#include "cli/DumpJson.h"
#include "operations/DumpReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <vector>

namespace korvo::cli {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("KorvoCli", text);
}

// The file's digest, read in 64 KB pieces; false with `error` when it cannot be read.
bool digestFile(const QString& path, DumpDigest& digest, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    std::vector<char> buffer(0x10000);
    for (;;) {
        const qint64 got = file.read(buffer.data(), qint64(buffer.size()));
        if (got < 0) {
            error = file.errorString();
            return false;
        }
        if (got == 0)
            return true;
        digest.add(reinterpret_cast<const uint8_t*>(buffer.data()), int(got));
    }
}

} // namespace

int runIdentify(CliSession& session)
{
    const CliOptions& options = session.options();
    QStringList warnings;
    const KnownCartridges lists = loadKnownCartridges(options.databases, warnings);
    for (const QString& warning : warnings)
        printError(warning);

    int status = kExitSuccess;
    QJsonArray reports;
    for (const QString& path : options.files) {
        DumpDigest digest;
        QString error;
        if (!digestFile(path, digest, error)) {
            printError(tr("Can not read %1: %2").arg(QDir::toNativeSeparators(path), error));
            QJsonObject failed;
            failed[QStringLiteral("file")] = path;
            failed[QStringLiteral("error")] = error;
            reports.append(failed);
            status = kExitFailure;
            continue;
        }
        DumpOutcome outcome;
        outcome.facts = dumpFacts(digest, path);
        outcome.verdict = judgeDump(outcome.facts, lists);
        if (!outcome.verdict.good && status == kExitSuccess)
            status = kExitDoubtful;
        if (options.json)
            reports.append(dumpJson(outcome));
        else
            printLine(QDir::toNativeSeparators(path) + QStringLiteral(": ") + outcome.verdict.line);
    }
    if (options.json) {
        QJsonObject all;
        all[QStringLiteral("files")] = reports;
        printLine(QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Indented)).trimmed());
    }
    return status;
}

} // namespace korvo::cli
