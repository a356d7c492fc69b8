#include "cli/Commands.h"

#include "cli/ConsoleOutput.h"
#include "cli/OperationRun.h"
#include "cli/SourceFile.h"
#include "operations/SaveWrite.h"

#include <QCoreApplication>
#include <QDir>

namespace korvo::cli {

int runWriteSave(CliSession& session)
{
    const QString file = session.options().file;
    const bool verify = session.options().verify;
    const bool force = session.options().force;
    SaveBackup backup;
    backup.make = !session.options().noBackup;
    const std::optional<int32_t> fileSize = sourceFileSize(file);
    if (!fileSize)
        return kExitFailure;
    bool largerThanSave = false;
    const int code = runCartridgeOperation(
        session, [&](OperationContext& ctx) { writeRam(ctx, file, verify, *fileSize, force, backup); },
        [&]() {
            return QCoreApplication::translate("KorvoCli",
                                               "Interrupted; the cartridge's save memory may hold only part of %1.")
                .arg(QDir::toNativeSeparators(file));
        },
        [&](const RunOutcome& outcome) { largerThanSave = outcome.obstacle == Obstacle::LargerThanSave; });
    if (largerThanSave)
        printError(QCoreApplication::translate("KorvoCli", "--force writes the file anyway."));
    return code;
}

} // namespace korvo::cli
