/*
 * Dumps a cartridge's ROM into a file. Refusals that concern the output come before the ROM size
 * is chosen, and the read itself runs inside runCartridgeOperation.
 */
#include "cli/Commands.h"

#include "cli/ConsoleOutput.h"
#include "cli/OperationRun.h"
#include "cli/SizeChoice.h"
#include "operations/RomDump.h"


namespace korvo::cli {

int runDumpRom(CliSession& session)
{
    const QString file = session.options().file;
    if (const int refused = refuseTerminalOutput(file))
        return refused;
    if (const int refused = refuseUnwritableOutput(session, file))
        return refused;
    const std::optional<int32_t> romSize = chooseRomSize(session);
    // A signal during the header read takes effect once it has ended.
    if (const int stopped = stopIfInterrupted(); stopped >= 0)
        return stopped;
    // Tested after the interruption, so that a signal during the size choice returns its own exit
    // code and not the plain failure of a missing size.
    if (!romSize)
        return kExitFailure;
    RomDumpRequest request(file, *romSize);
    request.evenWithoutCartridge = session.options().force;
    request.checks.readTwice = session.options().verify;
    request.checks.extraLists = session.options().databases;
    return runCartridgeOperation(
        session, [&](OperationContext& ctx) { readRom(ctx, request); },
        [&]() { return partialOutputNote(session.platform(), file); });
}

} // namespace korvo::cli
