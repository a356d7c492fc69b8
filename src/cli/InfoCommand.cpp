#include "cli/Commands.h"

#include "cli/InterruptGuard.h"
#include "cli/JsonReports.h"
#include "cli/PrintingInfoSink.h"

#include <QJsonDocument>

namespace korvo::cli {

int runInfo(CliSession& session)
{
    InfoOutcome outcome = InfoOutcome::Reported;
    if (session.options().json) {
        const QJsonObject info = infoJson(session.cartridge(), outcome, InterruptGuard::interrupted);
        printLine(QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Indented)).trimmed());
    } else {
        PrintingInfoSink sink;
        outcome = runInfoReport(session.cartridge(), sink);
    }
    // A signal during the report (the flash id read and reset must finish)
    // takes effect now.
    if (InterruptGuard::interrupted())
        return InterruptGuard::exitCode();
    // Only a header that was read and decoded is a success: a script must
    // tell an empty slot ("Can not detect cartridge infomation.255") from a cartridge.
    return outcome == InfoOutcome::Reported ? kExitSuccess : kExitFailure;
}

} // namespace korvo::cli
