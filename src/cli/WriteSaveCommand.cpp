#include "cli/Commands.h"

#include "cli/ConsoleOutput.h"
#include "cli/InterruptGuard.h"
#include "cli/LatestBackup.h"
#include "cli/OperationRun.h"
#include "cli/SourceFile.h"
#include "operations/SaveWrite.h"

#include <QCoreApplication>
#include <QDir>

namespace korvo::cli {

int runWriteSave(CliSession& session)
{
    QString file = session.options().file;
    if (session.options().latestBackup) {
        const std::optional<QString> latest = latestBackupFile(session, CopyKind::Save);
        if (const int stopped = stopIfInterrupted(); stopped >= 0)
            return stopped;
        if (!latest)
            return kExitFailure;
        file = *latest;
    }
    const bool verify = session.options().verify;
    const bool force = session.options().force;
    SaveBackup backup;
    backup.make = !session.options().noBackup;
    const std::optional<int32_t> fileSize = sourceFileSize(file);
    if (!fileSize)
        return kExitFailure;
    SaveWriteEnd end;
    const int code = runCartridgeOperation(
        session, [&](OperationContext& ctx) { end = writeRam(ctx, file, verify, *fileSize, force, backup); },
        [&]() {
            return QCoreApplication::translate("KorvoCli",
                                               "Interrupted; the cartridge's save memory may hold only part of %1.")
                .arg(QDir::toNativeSeparators(file));
        });
    if (end.largerThanSave)
        printError(QCoreApplication::translate("KorvoCli", "--force writes the file anyway."));
    return code;
}

} // namespace korvo::cli
