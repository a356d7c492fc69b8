#include "cli/Commands.h"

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
    const std::optional<int32_t> fileSize = sourceFileSize(file);
    if (!fileSize)
        return kExitFailure;
    return runCartridgeOperation(
        session, [&](OperationContext& ctx) { writeRam(ctx, file, verify, *fileSize); },
        [&]() {
            return QCoreApplication::translate("KorvoCli",
                                               "Interrupted; the cartridge's save memory may hold only part of %1.")
                .arg(QDir::toNativeSeparators(file));
        });
}

} // namespace korvo::cli
