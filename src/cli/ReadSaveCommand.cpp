/*
 * Copies the cartridge's SRAM into a file: the output is checked first, then the size is settled,
 * and only then does the transfer run.
 */
#include "cli/Commands.h"

#include "cart/TransferSizes.h"
#include "cli/OperationRun.h"
#include "cli/SizeChoice.h"
#include "operations/SaveRead.h"

namespace korvo::cli {

int runReadSave(CliSession& session)
{
    const QString file = session.options().file;
    if (const int refused = refuseTerminalOutput(file))
        return refused;
    if (const int refused = refuseUnwritableOutput(session, file))
        return refused;
    const std::optional<int32_t> saveSize = chooseSaveSize(session);
    // A signal during the header read takes effect once it has ended.
    if (const int stopped = stopIfInterrupted(); stopped >= 0)
        return stopped;
    // Tested after the interrupt: chooseSaveSize also gives nothing when a signal came, and that
    // case must end with the code from stopIfInterrupted.
    if (!saveSize)
        return kExitFailure;
    SaveReadRequest request(file, *saveSize, SaveType::Sram);
    request.evenWithoutCartridge = session.options().force;
    return runCartridgeOperation(
        session, [&](OperationContext& ctx) { readRam(ctx, request); },
        [&]() { return partialOutputNote(session.platform(), file); });
}

} // namespace korvo::cli
