/*
 * Decides which file a write command sends to the cartridge. fileToWrite passes on the file the
 * user gave, or has latestBackupFile read the inserted cartridge's header and look up the newest
 * kept copy that matches it. Each way of finding none prints its reason first, and fileToWrite
 * then turns it into an exit code.
 */
#include "cli/LatestBackup.h"

#include "cli/Commands.h"
#include "cli/ConsoleOutput.h"
#include "cli/OperationRun.h"
#include "operations/CartridgeInfo.h"
#include "operations/KeptCopies.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace korvo::cli {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("KorvoCli", text);
}

// At least two digits: 5 gives "0x05", 171 gives "0xAB". The prefix is added after toUpper, so its
// x stays small.
QString hex2(int value)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

std::optional<QString> latestBackupFile(CliSession& session, CopyKind kind)
{
    // Checked before the cartridge is read, so a missing folder is reported without touching the
    // device.
    if (keptCopiesFolder(kind).isEmpty()) {
        printError(tr("There is no folder for kept copies: neither %1 nor HOME names one (an absolute path).")
                       .arg(QLatin1String(userDataFolder().variable)));
        return std::nullopt;
    }
    InfoRequest request;
    // The header alone picks the copy, so the flash chip need not be identified.
    request.identifyFlash = false;
    const CartridgeInfo info = readCartridgeInfo(session.cartridge(), request);
    // The copy is picked by the header's publisher, game and revision; a ROM
    // size code this program does not know does not matter here, an empty
    // slot (every byte 0xFF) does.
    const bool erased = std::all_of(info.headerBytes.begin(), info.headerBytes.end(), [](uint8_t b) { return b == 0xFF; });
    // Accepts a decoded header, or one whose only trouble is its size code. An empty headerBytes
    // also counts as erased, since all_of is true for an empty range.
    const bool named = info.headerDecoded() || (info.outcome == InfoOutcome::RomSizeUnknown && !erased);
    if (!named) {
        for (const InfoLine& line : infoLines(info))
            if (line.failure)
                printError(line.text);
        printError(tr("--latest-backup picks a copy by the cartridge's header, which could not be read."));
        return std::nullopt;
    }
    const CartridgeHeader& header = info.header;
    // One non-zero field is enough: publisher 0 with game 5 still goes on to the lookup.
    if (header.publisher == 0 && header.gameId == 0) {
        printError(tr("The cartridge's header names no publisher and no game, so no kept copy can be told to be "
                      "its own; give the copy's file instead of --latest-backup."));
        return std::nullopt;
    }
    const std::optional<KeptCopy> copy = latestKeptCopy(kind, header);
    const QString folder = QDir::toNativeSeparators(keptCopiesFolder(kind));
    if (!copy) {
        printError(tr("No kept copy of this cartridge (publisher %1, game %2, revision %3) in %4; \"korvo-cli "
                      "backups\" lists the copies there are.")
                       .arg(hex2(header.publisher), hex2(header.gameId), hex2(header.revision), folder));
        return std::nullopt;
    }
    printNote(tr("The newest kept copy of this cartridge: %1.").arg(QDir::toNativeSeparators(copy->path)));
    return copy->path;
}

std::optional<QString> fileToWrite(CliSession& session, CopyKind kind, int& exitCode)
{
    if (!session.options().latestBackup)
        return session.options().file;
    const std::optional<QString> latest = latestBackupFile(session, kind);
    // Asked before the missing copy is handled: a signal during the header read must end with the
    // signal's code, not kExitFailure, and must stop the write even when a copy was found.
    if (const int stopped = stopIfInterrupted(); stopped >= 0) {
        exitCode = stopped;
        return std::nullopt;
    }
    if (!latest) {
        exitCode = kExitFailure;
        return std::nullopt;
    }
    // The user did not name this file, so the JSON report has to say which one was picked.
    session.json()[QStringLiteral("file")] = QDir::toNativeSeparators(*latest);
    return latest;
}

} // namespace korvo::cli
