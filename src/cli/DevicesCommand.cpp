/*
 * Examines the volumes and reports, for each, whether the cartridge link and the system link would
 * accept it. With --json the result is merged into the session's JSON object and the function
 * returns early. Otherwise each verdict is printed in survey order, and the first volume accepted
 * by each link is remembered for the closing summary. Both forms end in failure when neither link
 * has a volume.
 */
#include "cli/Commands.h"

#include "cli/ConsoleOutput.h"
#include "device/DeviceRule.h"
#include "device/DeviceSurvey.h"
#include "cli/JsonReports.h"

#include <QCoreApplication>
#include <QJsonDocument>

namespace korvo::cli {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("KorvoCli", text);
}

// An identity record as printable text: other bytes as \xNN.
QString printable(const QByteArray& bytes)
{
    QString text;
    for (char c : bytes) {
        // Plain char may be signed: without the cast a byte such as 0xFF would turn negative and
        // its hex form would come out wrong.
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so that text in the record cannot be mistaken for an
        // escape: byte 0x0A becomes \x0a, a backslash itself \x5c.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return text;
}

QString verdictLine(bool takes, const QString& whyNot)
{
    return takes ? tr("would take it") : tr("would not take it: %1").arg(whyNot);
}

void printVerdict(int number, const VolumeVerdict& verdict)
{
    const Volume& volume = verdict.volume;
    printLine(tr("Volume %1: %2").arg(number).arg(volume.root));
    QString details = tr("  label: %1  removable: %2")
                          .arg(volume.label.isEmpty() ? tr("(none)") : QLatin1Char('"') + volume.label + QLatin1Char('"'),
                               volume.removable ? tr("yes") : tr("no"));
    if (!volume.device.isEmpty())
        details += tr("  device: %1").arg(volume.device);
    if (volume.explicitChoice)
        details += tr("  (named by the user: label not checked)");
    printLine(details);
    printLine(verdict.identityRead ? tr("  identity: \"%1\"").arg(printable(verdict.identity))
                                   : tr("  identity: none (%1)").arg(verdict.identityError));
    printLine(tr("  cartridge link: %1").arg(verdictLine(verdict.cartridgeTakes, verdict.cartridgeWhyNot)));
    printLine(tr("  system link: %1").arg(verdictLine(verdict.systemTakes, verdict.systemWhyNot)));
}

// Where no volume is a device.
QString noDeviceText()
{
    return QCoreApplication::translate("KorvoCli", "No volume is a device. A device volume is removable, labelled "
                                                   "\"ZIR\" and holds %1; name an unusual mount with --device DIR.")
        .arg(QLatin1String(kResponseFile));
}

} // namespace

int runDevices(CliSession& session)
{
    const std::vector<VolumeVerdict> verdicts = surveyVolumes(session.platform());
    if (session.options().json) {
        const QJsonObject devices = devicesJson(verdicts);
        // isNull() is false for a key that is absent (its value is Undefined), so this holds only
        // if devicesJson writes both keys, with null for a link without a volume.
        const bool none = devices.value(QStringLiteral("cartridge_volume")).isNull()
                          && devices.value(QStringLiteral("system_volume")).isNull();
        // Copied key by key, so that what the session's object already holds under other names
        // stays.
        for (auto it = devices.begin(); it != devices.end(); ++it)
            session.json()[it.key()] = it.value();
        if (none) {
            session.json()[QStringLiteral("result")] = QStringLiteral("no_device");
            session.json()[QStringLiteral("error")] = noDeviceText();
        }
        return none ? kExitFailure : kExitSuccess;
    }
    if (verdicts.empty()) {
        printLine(tr("No volumes to examine."));
        return kExitFailure;
    }

    const VolumeVerdict* cartridge = nullptr;
    const VolumeVerdict* system = nullptr;
    int number = 0;
    // By reference, not by copy: the pointers kept below lead into verdicts and must stay valid
    // after the loop.
    for (const VolumeVerdict& verdict : verdicts) {
        printVerdict(++number, verdict);
        // The null test keeps the first match: if volumes 2 and 3 both pass, 2 stays. One volume
        // may serve both links.
        if (verdict.cartridgeTakes && !cartridge)
            cartridge = &verdict;
        if (verdict.systemTakes && !system)
            system = &verdict;
    }

    // The links take the first volume that passes, in this order.
    printLine(QString());
    if (cartridge)
        printLine(tr("Cartridge work would use %1.").arg(cartridge->volume.root));
    if (system)
        printLine(tr("Firmware work would use %1.").arg(system->volume.root));
    // One usable link is enough for success; a missing one just gets no line in the summary.
    if (!cartridge && !system) {
        printLine(noDeviceText());
        return kExitFailure;
    }
    return kExitSuccess;
}

} // namespace korvo::cli
