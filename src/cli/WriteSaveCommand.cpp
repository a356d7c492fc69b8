/*
 * Writes a save file into the cartridge's save memory, asking first unless --yes was given.
 * runWriteSave settles the file and its size, then hands runCartridgeOperation three callbacks:
 * one does the write, one words the message for an interrupt, one looks at the outcome. They share
 * local flags by reference, and these are read again after the run to choose the closing message.
 */
#include "cli/Commands.h"

#include "cli/ConsoleOutput.h"
#include "cli/InterruptGuard.h"
#include "cli/LatestBackup.h"
#include "cli/OperationRun.h"
#include "cli/SourceFile.h"
#include "cart/TransferSizes.h"
#include "operations/SaveWrite.h"

#include <QCoreApplication>
#include <QDir>

namespace korvo::cli {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("KorvoCli", text);
}

// On a terminal: what is about to be written over and where its copy goes,
// then the question. Ctrl-C at it is a "no".
bool userAgreesToWrite(const SaveWritePlan& plan)
{
    // The number passed to translate() replaces %n and selects the plural form; the numbered
    // markers are filled afterwards.
    printErrorRaw(QCoreApplication::translate("KorvoCli",
                                              "%1 (%n bytes) is written into the cartridge's save memory (%2, %3), "
                                              "over what it holds now.",
                                              nullptr, int(plan.fileSize))
                      .arg(QDir::toNativeSeparators(plan.fileName))
                      .arg(QLatin1String(codeNames(plan.saveType).shown), bytesAndBitsText(plan.saveSize)));
    if (plan.backupPath.isEmpty())
        printErrorRaw(tr("No copy of the current save is made (--no-backup)."));
    else
        printErrorRaw(tr("The current save is copied first to %1.").arg(QDir::toNativeSeparators(plan.backupPath)));
    // Lives until the function returns, so it covers the question and nothing after it.
    InterruptGuard asking(InterruptGuard::Mode::Cancel);
    return askYesNo(tr("Write over the cartridge's save? [y/N] "));
}

} // namespace

int runWriteSave(CliSession& session)
{
    if (const int refused = refuseUnattended(session, tr("write-save overwrites the cartridge's save")))
        return refused;
    int exitCode = kExitFailure;
    const std::optional<QString> chosen = fileToWrite(session, CopyKind::Save, exitCode);
    if (!chosen)
        return exitCode;
    const QString file = *chosen;
    const bool verify = session.options().verify;
    const bool force = session.options().force;
    SaveBackup backup;
    backup.make = !session.options().noBackup;
    const std::optional<int32_t> fileSize = sourceFileSize(file);
    if (!fileSize) {
        // Set here because the exit code is 1, from which finishedJson would otherwise make
        // "failed".
        session.json()[QStringLiteral("result")] = QStringLiteral("refused");
        return kExitFailure;
    }
    bool declined = false;
    // Stays empty with --yes, so the request then carries no question.
    SaveWriteConfirm confirm;
    if (!session.options().yes) {
        confirm = [&](const SaveWritePlan& plan) {
            declined = !userAgreesToWrite(plan);
            return !declined;
        };
    }
    bool largerThanSave = false;
    const int code = runCartridgeOperation(
        session,
        [&](OperationContext& ctx) {
            // The size was measured before the run, and sourceFileSize has already made sure that
            // it fits 32 bits.
            SaveWriteRequest request(file, *fileSize);
            request.verifyAfterWrite = verify;
            request.writeBeyondHeader = force;
            request.backup = backup;
            request.confirm = confirm;
            writeRam(ctx, request);
        },
        [&]() {
            // Ctrl-C at the question, or before the first write: nothing written.
            if (declined)
                return tr("Interrupted; nothing was written.");
            return QCoreApplication::translate("KorvoCli",
                                               "Interrupted; the cartridge's save memory may hold only part of %1.")
                .arg(QDir::toNativeSeparators(file));
        },
        [&](const RunOutcome& outcome) { largerThanSave = outcome.obstacle == Obstacle::LargerThanSave; });
    if (largerThanSave)
        printError(QCoreApplication::translate("KorvoCli", "--force writes as much of the file as the save memory holds."));
    // Only for a plain "no": when a signal ended the question, the interrupt callback above has
    // the wording. If the question was never reached, `declined` is still false and this line is
    // not printed.
    if (declined && !InterruptGuard::interrupted())
        printError(tr("Nothing was written: the cartridge's save is unchanged."));
    return code;
}

} // namespace korvo::cli
