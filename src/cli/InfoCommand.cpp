#include "cli/Commands.h"

#include "cli/ConsoleOutput.h"
#include "cli/InterruptGuard.h"
#include "cli/JsonReports.h"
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
    if (session.options().json) {
        printLine(QString::fromUtf8(QJsonDocument(infoJson(info)).toJson(QJsonDocument::Indented)).trimmed());
    } else {
        // The report is the product (standard output); why it ends without
        // game information is not (standard error).
        for (const InfoLine& line : infoLines(info))
            (line.failure ? printNote : printLine)(line.text);
    }
    // A signal during the report (the flash id read and reset must finish)
    // takes effect now.
    if (InterruptGuard::interrupted())
        return InterruptGuard::exitCode();
    // Only a header that was read and decoded is a success: a script must
    // tell an empty slot ("Can not detect cartridge infomation.255") from a cartridge.
    return info.reported() ? kExitSuccess : kExitFailure;
}

} // namespace korvo::cli
