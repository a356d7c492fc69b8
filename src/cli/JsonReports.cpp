/*
 * Builds the JSON objects behind korvo-cli's machine-readable reports, one from the result of an
 * Info run and one from a survey of volumes. Both builders only rearrange data they are given:
 * nothing here reads a device or prints. A value that does not exist is written as null and its
 * key is kept, so a reader can look up the same keys whatever happened. The error text comes from
 * the same infoLines that feed the readable report, so the two agree in wording.
 */
#include "cli/JsonReports.h"

#include "cart/TransferSizes.h"

#include <QJsonArray>
#include <QStringList>
#include <optional>

namespace korvo::cli {

namespace {

const char* outcomeName(InfoOutcome outcome)
{
    switch (outcome) {
    case InfoOutcome::NoDevice: return "no_device";
    case InfoOutcome::InitFailed: return "init_failed";
    case InfoOutcome::HeaderUnreadable: return "header_unreadable";
    case InfoOutcome::RomSizeUnknown: return "rom_size_unknown";
    case InfoOutcome::Reported: return "reported";
    case InfoOutcome::DeviceInUse: return "device_in_use";
    case InfoOutcome::ChecksumUnreadable: return "checksum_unreadable";
    case InfoOutcome::ChecksumStopped: return "cancelled";
    case InfoOutcome::Blank: return "blank";
    }
    // Reached only by a value outside the cases above, so the caller still gets a valid string to
    // put in the report.
    return "unknown";
}

// Null when no chip was detected, which infoJson also writes when the flash chip was not looked
// at: the two cases look alike in the report.
QJsonValue flashJson(const FlashChipInfo& chip)
{
    if (!chip.detected)
        return QJsonValue(QJsonValue::Null);
    QJsonObject flash;
    flash[QStringLiteral("manufacturer_id")] = chip.manufacturerId;
    flash[QStringLiteral("device_id")] = chip.deviceId;
    // Ids the table does not know: size and speed unknown.
    const bool known = chip.sizeBytes != 0;
    // The ids are reported even when the size is 0, so an unlisted chip can still be told by its
    // numbers; only size_bytes and speed_class turn null.
    flash[QStringLiteral("size_bytes")] = known ? QJsonValue(chip.sizeBytes) : QJsonValue(QJsonValue::Null);
    flash[QStringLiteral("speed_class")] =
        known ? QJsonValue(QLatin1String(codeNames(chip.speedClass).json)) : QJsonValue(QJsonValue::Null);
    return flash;
}

} // namespace

QJsonObject infoJson(const CartridgeInfo& found)
{
    QJsonObject info;
    QStringList failures;
    // Only the failure lines are kept, trimmed and joined with a space into one string: two lines
    // "A" and " B" give the error "A B", and no failure gives null.
    for (const InfoLine& line : infoLines(found)) {
        if (line.failure)
            failures << line.text.trimmed();
    }
    // A named QJsonValue, so that both branches of the conditionals below have the same type.
    const QJsonValue null(QJsonValue::Null);
    info[QStringLiteral("result")] = QLatin1String(outcomeName(found.outcome));
    info[QStringLiteral("error")] = failures.isEmpty() ? null : QJsonValue(failures.join(QLatin1Char(' ')));
    info[QStringLiteral("flash")] = found.flash ? flashJson(*found.flash) : null;
    // An erased flash cartridge: healthy, with no game (and no header) on it.
    info[QStringLiteral("blank")] = found.outcome == InfoOutcome::Blank;
    if (!found.headerDecoded()) {
        // These must stay the same eight keys that are set below for a decoded header, or a reader
        // would find a key missing in one of the two cases. Here header_checksum is itself null,
        // not an object with null members.
        for (const char* key : {"rom_bytes", "save_type", "save_bytes", "publisher", "game_id", "revision", "colour",
                                "header_checksum"})
            info[QLatin1String(key)] = null;
        return info;
    }
    const CartridgeHeader& header = found.header;
    info[QStringLiteral("rom_bytes")] = header.romSize;
    info[QStringLiteral("save_type")] = QLatin1String(codeNames(header.saveType).json);
    info[QStringLiteral("save_bytes")] = header.saveSize;
    info[QStringLiteral("publisher")] = header.publisher;
    info[QStringLiteral("game_id")] = header.gameId;
    info[QStringLiteral("revision")] = header.revision;
    info[QStringLiteral("colour")] = header.colour;
    // Without a computed sum, "ok" is null, not false: it means not compared. A stored 4660 with a
    // computed 4660 gives true, with a computed 4661 false.
    const std::optional<uint16_t> computed = found.computedChecksum;
    QJsonObject checksum;
    checksum[QStringLiteral("stored")] = header.checksum;
    checksum[QStringLiteral("computed")] = computed ? QJsonValue(*computed) : null;
    checksum[QStringLiteral("ok")] = computed ? QJsonValue(*computed == header.checksum) : null;
    info[QStringLiteral("header_checksum")] = checksum;
    return info;
}

// The order of the verdicts matters: for each link the first volume that takes it is named as the
// chosen one. Each volume is listed, taken or not, with the reason when it is not.
QJsonObject devicesJson(const std::vector<VolumeVerdict>& verdicts)
{
    const QJsonValue null(QJsonValue::Null);
    QJsonArray volumes;
    // Null doubles as "none chosen yet" in the loop and as the reported value when no volume fits.
    QJsonValue cartridge = null;
    QJsonValue system = null;
    for (const VolumeVerdict& verdict : verdicts) {
        QJsonObject volume;
        volume[QStringLiteral("root")] = verdict.volume.root;
        volume[QStringLiteral("label")] = verdict.volume.label;
        volume[QStringLiteral("removable")] = verdict.volume.removable;
        volume[QStringLiteral("device")] = verdict.volume.device.isEmpty() ? null : QJsonValue(verdict.volume.device);
        volume[QStringLiteral("named_by_user")] = verdict.volume.explicitChoice;
        // Exactly one of identity and identity_error carries a value, the other is null; takes and
        // why_not below pair up the same way. Latin-1 gives each byte a character, so no byte of
        // the identity is lost in decoding.
        volume[QStringLiteral("identity")] =
            verdict.identityRead ? QJsonValue(QString::fromLatin1(verdict.identity)) : null;
        volume[QStringLiteral("identity_error")] = verdict.identityRead ? null : QJsonValue(verdict.identityError);
        QJsonObject cartLink;
        cartLink[QStringLiteral("takes")] = verdict.cartridgeTakes;
        cartLink[QStringLiteral("why_not")] = verdict.cartridgeTakes ? null : QJsonValue(verdict.cartridgeWhyNot);
        volume[QStringLiteral("cartridge_link")] = cartLink;
        QJsonObject sysLink;
        sysLink[QStringLiteral("takes")] = verdict.systemTakes;
        sysLink[QStringLiteral("why_not")] = verdict.systemTakes ? null : QJsonValue(verdict.systemWhyNot);
        volume[QStringLiteral("system_link")] = sysLink;
        volumes.append(volume);
        // If the second and third volumes both take the cartridge link, cartridge_volume is the
        // second one's root. One volume may be chosen for both links.
        if (verdict.cartridgeTakes && cartridge.isNull())
            cartridge = verdict.volume.root;
        if (verdict.systemTakes && system.isNull())
            system = verdict.volume.root;
    }
    QJsonObject devices;
    devices[QStringLiteral("volumes")] = volumes;
    devices[QStringLiteral("cartridge_volume")] = cartridge;
    devices[QStringLiteral("system_volume")] = system;
    return devices;
}

} // namespace korvo::cli
