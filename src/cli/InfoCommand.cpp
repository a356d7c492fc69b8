#include "cli/Commands.h"

#include "cart/InfoReport.h"
#include "cli/ConsoleOutput.h"
#include "cli/InterruptGuard.h"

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
    // A signal during the report (the flash id read and reset must finish)
    // takes effect now.
    if (InterruptGuard::interrupted())
        return InterruptGuard::exitCode();
    // Only a header that was read and decoded is a success: a script must
    // tell an empty slot ("Can not detect cartridge infomation.255") from a cartridge.
    return outcome == InfoOutcome::Reported ? kExitSuccess : kExitFailure;
}

} // namespace korvo::cli
