#include "cli/Commands.h"

#include "cli/ConsoleOutput.h"
#include "cli/InfoText.h"
#include "cli/InterruptGuard.h"
#include "cli/JsonReports.h"
#include "cli/OperationRun.h"
#include "cli/PrintingInfoSink.h"

#include <QJsonDocument>

namespace korvo::cli {

namespace {

// The report's steps as the window's Info runs them (device, claim,
// CART_INIT, the flash chip, the header); its failure lines on standard error,
// the report itself rendered for the terminal on standard output.
InfoOutcome printInfoReport(CartridgeLink& link)
{
    PrintingInfoSink sink;
    InfoOutcome outcome = InfoOutcome::Reported;
    DeviceClaim claim;
    if (!openReport(link, sink, outcome, claim))
        return outcome;
    FlashChipInfo flash;
    const bool flashAnswered = identifyFlash(link, flash);
    CartridgeHeader header;
    const bool decoded = readReportHeader(link, sink, header, outcome);
    for (const QString& line : infoReportText(flashAnswered ? &flash : nullptr, decoded ? &header : nullptr))
        printLine(line);
    return outcome;
}

} // namespace

int runInfo(CliSession& session)
{
    InfoOutcome outcome = InfoOutcome::Reported;
    if (session.options().json) {
        const QJsonObject info = infoJson(session.cartridge(), outcome, InterruptGuard::interrupted);
        printLine(QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Indented)).trimmed());
    } else {
        outcome = printInfoReport(session.cartridge());
    }
    // A signal during the report (the flash id read and reset must finish)
    // takes effect now.
    if (const int stopped = stopIfInterrupted(); stopped >= 0)
        return stopped;
    // Only a header that was read and decoded is a success: a script must
    // tell an empty slot ("Can not detect cartridge infomation.255") from a cartridge.
    return outcome == InfoOutcome::Reported ? kExitSuccess : kExitFailure;
}

} // namespace korvo::cli
