#include "cli/Commands.h"

#include "cli/OperationRun.h"
#include "cli/SizeChoice.h"
#include "operations/SaveRead.h"

namespace korvo::cli {

namespace {
constexpr int32_t kSaveTypeSram = 1;  // the only save memory on the bus
}

int runReadSave(CliSession& session)
{
    const QString file = session.options().file;
    if (const int refused = refuseTerminalOutput(file))
        return refused;
    int32_t saveSize = session.options().size;
    if (saveSize == 0) {
        const std::optional<int32_t> chosen = chooseSaveSizeFromHeader(session);
        if (!chosen)
            return kExitFailure;
        saveSize = *chosen;
        // A signal during the header read takes effect once it has ended.
        if (const int stopped = stopIfInterrupted(); stopped >= 0)
            return stopped;
    }
    return runCartridgeOperation(
        session, [&](OperationContext& ctx) { readRam(ctx, file, saveSize, kSaveTypeSram); },
        [&]() { return partialOutputNote(file); });
}

} // namespace korvo::cli
