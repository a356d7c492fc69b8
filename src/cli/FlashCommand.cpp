#include "cli/Commands.h"

#include "cli/OperationRun.h"
#include "cli/SourceFile.h"
#include "operations/FlashWrite.h"

#include <QCoreApplication>
#include <QDir>

namespace korvo::cli {

int runFlash(CliSession& session)
{
    const QString file = session.options().file;
    const bool verify = session.options().verify;
    const bool stable = !session.options().fast;  // burn type STABLE unless --fast
    const std::optional<int32_t> fileSize = sourceFileSize(file);
    if (!fileSize)
        return kExitFailure;
    return runCartridgeOperation(
        session, [&](OperationContext& ctx) { writeFlash(ctx, file, verify, stable, *fileSize); },
        [&]() {
            return QCoreApplication::translate("KorvoCli",
                                               "Interrupted; the flash cartridge holds only part of %1.")
                .arg(QDir::toNativeSeparators(file));
        });
}

} // namespace korvo::cli
