#include "cli/Commands.h"

#include "cli/OperationRun.h"
#include "cli/SizeChoice.h"
#include "workers/CartridgeOperations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace korvo::cli {

int runDumpRom(CliSession& session)
{
    const QString file = session.options().file;
    int32_t romSize = session.options().size;
    if (romSize == 0) {
        const std::optional<int32_t> chosen = chooseRomSizeFromHeader(session);
        if (!chosen)
            return kExitFailure;
        romSize = *chosen;
    }
    return runCartridgeOperation(
        session, [&](OperationContext& ctx) { readRom(ctx, file, romSize); },
        [&]() {
            if (!QFileInfo::exists(file))
                return QCoreApplication::translate("KorvoCli", "Interrupted.");
            return QCoreApplication::translate("KorvoCli",
                                               "Interrupted; %1 holds the banks read so far and is incomplete.")
                .arg(QDir::toNativeSeparators(file));
        });
}

} // namespace korvo::cli
