#include "device/DeviceSurvey.h"

#include "device/DeviceRule.h"
#include "device/DeviceTexts.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace korvo {

namespace {

// The shared device and cartridge texts' context (deviceText).
QString tr(const char* text)
{
    return QCoreApplication::translate("Device", text);
}

QString firstThree(const char* text)
{
    return QString::fromLatin1(text, static_cast<int>(std::min<size_t>(3, std::strlen(text))));
}

} // namespace

QString refusalText(Refusal refusal, const Volume& volume, const DeviceRule& rule, const QByteArray& identity)
{
    switch (refusal) {
    case Refusal::None:
        return QString();
    case Refusal::NotRemovable:
        return tr("not removable");
    case Refusal::Label:
        return tr("label \"%1\" does not begin with \"%2\"").arg(volume.label, firstThree(rule.labelPrefix));
    case Refusal::IdentityUnreadable:
        return tr("identity record unreadable");
    case Refusal::Identity:
        if (std::strcmp(rule.identityPrefix, kFirmwareVersion) == 0
            && identity.startsWith(QByteArray(kBootloaderIdentity)))
            return tr("identity \"%1\" is the bootloader, not the cartridge firmware \"%2...\"")
                .arg(QString::fromLatin1(identity), firstThree(kFirmwareVersion));
        return tr("identity \"%1\" does not begin with \"%2\"")
            .arg(QString::fromLatin1(identity), firstThree(rule.identityPrefix));
    }
    return QString();
}

std::vector<VolumeVerdict> surveyVolumes(Platform& platform, const char* prefix)
{
    const DeviceRule cartridge = cartridgeRule(prefix);
    const DeviceRule system = systemRule();
    std::vector<VolumeVerdict> verdicts;
    for (const Volume& volume : platform.volumes()) {
        VolumeVerdict verdict;
        verdict.volume = volume;

        // The record is read once, for every removable volume (also one whose
        // label the cartridge link would pass over, so the user sees what it
        // holds), and both links are judged on that one read. The rule never
        // reads a fixed disk, so neither does the survey.
        IdentityRecord record;
        if (volume.removable) {
            record = readIdentityRecord(platform, volume.root);
            verdict.identityRead = record.read;
            verdict.identity = record.text;
            if (!record.read)
                verdict.identityError = tr("%1 could not be read: %2")
                                            .arg(QLatin1String(kResponseFile), errorText(record.error));
        } else {
            verdict.identityError = tr("not read: the volume is not removable");
        }
        const auto identity = [&record] { return record; };

        const Refusal cartridgeRefusal = judgeVolume(volume, cartridge, identity);
        verdict.cartridgeTakes = cartridgeRefusal == Refusal::None;
        verdict.cartridgeWhyNot = refusalText(cartridgeRefusal, volume, cartridge, record.text);

        const Refusal systemRefusal = judgeVolume(volume, system, identity);
        verdict.systemTakes = systemRefusal == Refusal::None;
        verdict.systemWhyNot = refusalText(systemRefusal, volume, system, record.text);

        verdicts.push_back(verdict);
    }
    return verdicts;
}

} // namespace korvo
