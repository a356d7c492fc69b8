#include "cli/Commands.h"

#include "cli/PrintingInfoSink.h"

namespace korvo::cli {

int runInfo(CliSession& session)
{
    PrintingInfoSink sink;
    const InfoOutcome outcome = runInfoReport(session.cartridge(), sink);
    return outcome == InfoOutcome::Reported || outcome == InfoOutcome::RomSizeUnknown ? kExitSuccess
                                                                                       : kExitFailure;
}

} // namespace korvo::cli
