#include "cli/Commands.h"

#include "cart/InfoReport.h"
#include "cli/ConsoleOutput.h"

namespace korvo::cli {

namespace {

// The report's lines go to standard output; the console's rule and the
// settings panel have no place in a terminal.
class PrintingSink : public InfoReportSink {
public:
    void line(const QString& text) override { printLine(text); }
    void separator() override {}
    void applyHeader(const CartridgeHeader&) override {}
};

} // namespace

int runInfo(CliSession& session)
{
    PrintingSink sink;
    const InfoOutcome outcome = runInfoReport(session.cartridge(), sink);
    return outcome == InfoOutcome::Reported || outcome == InfoOutcome::RomSizeUnknown ? kExitSuccess
                                                                                       : kExitFailure;
}

} // namespace korvo::cli
