#include "cli/Commands.h"

#include "cli/OperationRun.h"
#include "cli/SizeChoice.h"
#include "operations/RomDump.h"

namespace korvo::cli {

int runDumpRom(CliSession& session)
{
    const QString file = session.options().file;
    const std::optional<int32_t> romSize = chooseRomSize(session);
    if (!romSize)
        return kExitFailure;
    return runCartridgeOperation(
        session, [&](OperationContext& ctx) { readRom(ctx, file, *romSize); },
        [&]() { return partialOutputNote(file); });
}

} // namespace korvo::cli
