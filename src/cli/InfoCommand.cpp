#include "cli/Commands.h"

#include "cli/ConsoleOutput.h"
#include "cli/InfoText.h"
#include "cli/InterruptGuard.h"
#include "cli/JsonReports.h"
#include "cli/OperationRun.h"
#include "device/DeviceFacts.h"
#include "operations/CartridgeInfo.h"
#include "operations/FirmwareRelease.h"
#include "operations/FirmwareUpdate.h"

#include <QCoreApplication>

#include <QJsonDocument>

#include <algorithm>

namespace korvo::cli {

namespace {

// The device runs this firmware family, older than the release carried here.
bool firmwareUpdateAvailable(const QByteArray& identity)
{
    uint8_t record[kIdentityLength] = {};
    std::copy_n(identity.constData(), std::min<qsizetype>(identity.size(), kIdentityLength), record);
    return !identity.isEmpty() && decideFirmwareUpdate(record) == FirmwareDecision::FromFirmware;
}

} // namespace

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
        // An erased flash cartridge is a cartridge too, only with no game on it.
        if (info.outcome == InfoOutcome::Blank)
            printLine(infoLines(info).constLast().text);
    }
    if (info.outcome != InfoOutcome::NoDevice && firmwareUpdateAvailable(info.identity))
        printNote(QCoreApplication::translate("KorvoCli", "The device runs firmware %1; firmware %2 is available: "
                                                          "korvo-cli update-firmware installs it.")
                      .arg(QString::fromLatin1(info.identity), QLatin1String(carriedFirmware().version)));
    // A signal during the report (the flash id read and reset must finish)
    // takes effect now.
    if (const int stopped = stopIfInterrupted(); stopped >= 0)
        return stopped;
    // Only a header that was read and decoded, or a blank flash cartridge, is
    // a success: a script must tell an empty slot ("Can not detect cartridge
    // infomation.255") from a cartridge.
    return info.answered() ? kExitSuccess : kExitFailure;
}

} // namespace korvo::cli
