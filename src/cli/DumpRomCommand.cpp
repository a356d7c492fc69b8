#include "cli/Commands.h"

#include "cli/OperationRun.h"
#include "cli/SizeChoice.h"
#include "operations/RomDump.h"

namespace korvo::cli {

int runDumpRom(CliSession& session)
{
    const QString file = session.options().file;
    if (const int refused = refuseTerminalOutput(file))
        return refused;
    int32_t romSize = session.options().size;
    if (romSize == 0) {
        const std::optional<int32_t> chosen = chooseRomSizeFromHeader(session);
        if (!chosen)
            return kExitFailure;
        romSize = *chosen;
        // A signal during the header read takes effect once it has ended.
        if (const int stopped = stopIfInterrupted(); stopped >= 0)
            return stopped;
    }
    return runCartridgeOperation(
        session, [&](OperationContext& ctx) { readRom(ctx, file, romSize); },
        [&]() { return partialOutputNote(file); });
}

} // namespace korvo::cli
