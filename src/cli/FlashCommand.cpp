/*
 * Writes a file into a flash cartridge after erasing all of it or the parts that differ. The
 * refusals, the choice of file and its size are settled first; then runCartridgeOperation runs
 * writeFlash with a request built from the options. The erase question travels along as a
 * callback, which notes a "no" in a local variable. That variable and InterruptGuard's state
 * decide which closing message is given.
 */
#include "cli/Commands.h"

#include "cli/ConsoleOutput.h"
#include "cli/InterruptGuard.h"
#include "cli/LatestBackup.h"
#include "cli/OperationRun.h"
#include "cli/SourceFile.h"
#include "cart/TransferSizes.h"
#include "operations/FlashWrite.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace korvo::cli {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("KorvoCli", text);
}

// The chip as identification knows it: its size and speed class, or its ids
// when they are not in the table.
QString chipDescription(const FlashChipInfo& chip)
{
    // A size of 0 marks a chip that is not in the table; its ids are shown with two digits each,
    // 0x1 as 0x01.
    if (chip.sizeBytes == 0)
        return tr("an unknown flash chip, ids 0x%1/0x%2, size unknown")
            .arg(chip.manufacturerId, 2, 16, QLatin1Char('0'))
            .arg(chip.deviceId, 2, 16, QLatin1Char('0'));
    return tr("a %1 %2 flash chip")
        .arg(bytesAndBitsText(chip.sizeBytes), QLatin1String(codeNames(chip.speedClass).shown));
}

bool userAgreesToErase(const FlashWritePlan& plan, const QString& file, int32_t fileSize, bool changedOnly)
{
    const FlashChipInfo& chip = plan.chip;
    // printErrorRaw and not printNote, so that the user reads this before answering even with
    // --quiet.
    if (!plan.backupPath.isEmpty())
        printErrorRaw(tr("The cartridge's current content is kept in %1 first (unless it is blank).")
                          .arg(QDir::toNativeSeparators(plan.backupPath)));
    if (changedOnly)
        return askYesNo(tr("The cartridge holds %1. Erase and write the parts of it that differ from %2 (%3 bytes)? [y/N] ")
                            .arg(chipDescription(chip), QDir::toNativeSeparators(file))
                            .arg(fileSize));
    return askYesNo(tr("The cartridge holds %1. Erase all of it and write %2 (%3 bytes) into it? [y/N] ")
                        .arg(chipDescription(chip), QDir::toNativeSeparators(file))
                        .arg(fileSize));
}

} // namespace

int runFlash(CliSession& session)
{
    if (const int refused = refuseUnattended(session, tr("flash erases the cartridge")))
        return refused;
    // Returned as it stands if fileToWrite yields no file and sets no other code.
    int exitCode = kExitFailure;
    const std::optional<QString> chosen = fileToWrite(session, CopyKind::Flash, exitCode);
    if (!chosen)
        return exitCode;
    const QString file = *chosen;
    const bool verify = session.options().verify;
    const std::optional<int32_t> fileSize = sourceFileSize(file);
    if (!fileSize) {
        session.json()[QStringLiteral("result")] = QStringLiteral("refused");
        return kExitFailure;
    }

    // On a terminal the user sees what is about to be erased and agrees first,
    // once the chip is identified and the file accepted.
    bool declined = false;
    // Stays empty with --yes or when standard input is not a terminal, and then no question is
    // asked here. The lambda refers to locals of this function, which live until
    // runCartridgeOperation has returned.
    FlashEraseConfirm confirm;
    if (!session.options().yes && stdinIsTerminal()) {
        confirm = [&](const FlashWritePlan& plan) {
            declined = !userAgreesToErase(plan, file, *fileSize, session.options().eraseChanged);
            return !declined;
        };
    }
    const int code = runCartridgeOperation(
        session,
        [&](OperationContext& ctx) {
            // Set before writeFlash starts, so that it is in place by the time an erase can be
            // interrupted. It comes from the same option as request.erase below; the two must
            // agree.
            InterruptGuard::setErasesBySector(session.options().eraseChanged);
            FlashWriteRequest request(file, *fileSize);
            request.verifyAfterWrite = verify;
            request.burnType = session.options().fast ? BurnType::Fast : BurnType::Stable;
            request.erase = session.options().eraseChanged ? FlashErase::Changed : FlashErase::Chip;
            request.backup.make = !session.options().noBackup;
            request.confirmErase = confirm;
            writeFlash(ctx, request);
        },
        [&]() {
            // Stopped before the erase (Ctrl-C at the question included), the
            // cartridge is as it was.
            if (!InterruptGuard::eraseBegan())
                return tr("Interrupted; nothing was erased.");
            return tr("Interrupted; the flash cartridge holds only part of %1.").arg(QDir::toNativeSeparators(file));
        });
    // askYesNo also returns false on Ctrl-C, which sets declined as well. Without the second test
    // an interrupted question would get this line on top of the interruption's own message.
    if (declined && !InterruptGuard::interrupted())
        printError(tr("Nothing was erased."));
    return code;
}

} // namespace korvo::cli
