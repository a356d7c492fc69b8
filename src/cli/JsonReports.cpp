#include "cli/JsonReports.h"

#include "cart/FlashChip.h"
#include "cart/HeaderRead.h"
#include "cart/TransferSizes.h"
#include "device/CartridgeCommands.h"

#include <QJsonArray>
#include <optional>
#include <vector>

namespace korvo::cli {

namespace {

// Keeps the report's lines: the one that says why it stopped becomes "error".
class CollectingSink : public InfoReportSink {
public:
    void line(const QString& text) override { lines << text.trimmed(); }
    void separator() override {}
    void applyHeader(const CartridgeHeader&) override {}
    QStringList lines;
};

const char* outcomeName(InfoOutcome outcome)
{
    switch (outcome) {
    case InfoOutcome::NoDevice: return "no_device";
    case InfoOutcome::InitFailed: return "init_failed";
    case InfoOutcome::HeaderUnreadable: return "header_unreadable";
    case InfoOutcome::RomSizeUnknown: return "rom_size_unknown";
    case InfoOutcome::Reported: return "reported";
    case InfoOutcome::DeviceInUse: return "device_in_use";
    }
    return "unknown";
}

QJsonValue flashJson(const FlashChipInfo& chip)
{
    if (!chip.detected)
        return QJsonValue(QJsonValue::Null);
    QJsonObject flash;
    flash[QStringLiteral("manufacturer_id")] = chip.manufacturerId;
    flash[QStringLiteral("device_id")] = chip.deviceId;
    // Ids the table does not know: size and speed unknown.
    const bool known = chip.sizeBytes != 0;
    flash[QStringLiteral("size_bytes")] = known ? QJsonValue(chip.sizeBytes) : QJsonValue(QJsonValue::Null);
    flash[QStringLiteral("speed_class")] =
        known ? QJsonValue(QLatin1String(codeNames(chip.speedClass).json)) : QJsonValue(QJsonValue::Null);
    return flash;
}

// The 16-bit sum of the ROM's bytes except the stored checksum (the last
// two): its top `romSize` bytes, bank by bank as a dump reads them. Nothing
// when a bank could not be read or `stop` said so.
std::optional<uint16_t> romSum(CartridgeLink& link, int32_t romSize, bool (*stop)())
{
    const int count = romSize / kBankSize;
    if (count < 1 || count > kRomBankCount || romSize % kBankSize != 0)
        return std::nullopt;
    std::vector<uint8_t> bank(kBankSize);
    uint32_t sum = 0;
    for (int i = 0; i < count; ++i) {
        if (CART_WRITE_PORT(link, kRomBankPort, uint16_t(kRomBankCount - count + i)) == 0
            || link.readBus(kRomWindow, bank.data(), kBankSize) < kBankSize)
            return std::nullopt;
        for (uint8_t byte : bank)
            sum += byte;
        if (stop && stop())
            return std::nullopt;
    }
    sum -= bank[kBankSize - 2];
    sum -= bank[kBankSize - 1];
    return uint16_t(sum);
}

} // namespace

QJsonObject infoJson(CartridgeLink& link, InfoOutcome& outcome, bool (*stop)())
{
    QJsonObject info;
    CollectingSink sink;
    outcome = InfoOutcome::Reported;
    DeviceClaim claim;
    FlashChipInfo chip;
    CartridgeHeader header;
    bool opened = openReport(link, sink, outcome, claim);
    bool decoded = false;
    if (opened) {
        identifyFlash(link, chip);
        decoded = readReportHeader(link, sink, header, outcome);
    }
    info[QStringLiteral("result")] = QLatin1String(outcomeName(outcome));
    info[QStringLiteral("error")] = sink.lines.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(sink.lines.join(QLatin1Char(' ')));
    info[QStringLiteral("flash")] = opened ? flashJson(chip) : QJsonValue(QJsonValue::Null);
    const QJsonValue null(QJsonValue::Null);
    if (!decoded) {
        for (const char* key : {"rom_bytes", "save_type", "save_bytes", "publisher", "game_id", "revision", "colour",
                                "header_checksum"})
            info[QLatin1String(key)] = null;
        return info;
    }
    info[QStringLiteral("rom_bytes")] = header.romSize;
    info[QStringLiteral("save_type")] = QLatin1String(codeNames(header.saveType).json);
    info[QStringLiteral("save_bytes")] = header.saveSize;
    info[QStringLiteral("publisher")] = header.publisher;
    info[QStringLiteral("game_id")] = header.gameId;
    info[QStringLiteral("revision")] = header.revision;
    info[QStringLiteral("colour")] = header.colour;
    const std::optional<uint16_t> computed = romSum(link, header.romSize, stop);
    QJsonObject checksum;
    checksum[QStringLiteral("stored")] = header.checksum;
    checksum[QStringLiteral("computed")] = computed ? QJsonValue(*computed) : null;
    checksum[QStringLiteral("ok")] = computed ? QJsonValue(*computed == header.checksum) : null;
    info[QStringLiteral("header_checksum")] = checksum;
    return info;
}

QJsonObject devicesJson(const std::vector<VolumeVerdict>& verdicts)
{
    const QJsonValue null(QJsonValue::Null);
    QJsonArray volumes;
    QJsonValue cartridge = null;
    QJsonValue system = null;
    for (const VolumeVerdict& verdict : verdicts) {
        QJsonObject volume;
        volume[QStringLiteral("root")] = verdict.volume.root;
        volume[QStringLiteral("label")] = verdict.volume.label;
        volume[QStringLiteral("removable")] = verdict.volume.removable;
        volume[QStringLiteral("device")] = verdict.volume.device.isEmpty() ? null : QJsonValue(verdict.volume.device);
        volume[QStringLiteral("named_by_user")] = verdict.volume.explicitChoice;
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
