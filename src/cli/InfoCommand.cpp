#include "cli/Commands.h"

#include "cli/ConsoleOutput.h"
#include "cli/InfoText.h"
#include "cli/InterruptGuard.h"
#include "cli/JsonReports.h"
#include "cli/OperationRun.h"
#include "operations/CartridgeInfo.h"

#include <QJsonDocument>

namespace korvo::cli {

int runInfo(CliSession& session)
{
    InfoRequest request;
    // The JSON report carries the header checksum's computed sum.
    request.headerChecksum = session.options().json;
    request.stop = InterruptGuard::interrupted;
    const CartridgeInfo info = readCartridgeInfo(session.cartridge(), request);
    // Why the report ends without game information, or without its sum, is
    // an error on standard error (with --json too); the report itself is the
    // product on standard output.
    for (const InfoLine& line : infoLines(info)) {
        if (line.failure)
            printError(line.text);
    }
    if (session.options().json) {
        printLine(QString::fromUtf8(QJsonDocument(infoJson(info)).toJson(QJsonDocument::Indented)).trimmed());
    } else {
        const FlashChipInfo* flash = info.flash ? &*info.flash : nullptr;
        for (const QString& line : infoReportText(flash, info.reported() ? &info.header : nullptr))
            printLine(line);
    }
    // A signal during the report (the flash id read and reset must finish)
    // takes effect now.
    if (const int stopped = stopIfInterrupted(); stopped >= 0)
        return stopped;
    // Only a header that was read and decoded is a success: a script must
    // tell an empty slot ("Can not detect cartridge infomation.255") from a cartridge.
    return info.reported() ? kExitSuccess : kExitFailure;
}

} // namespace korvo::cli
