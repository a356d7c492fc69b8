/*
 * Walks the platform's volumes in order and reports the first one the rule takes, or else why none
 * was taken. judgeVolume decides on each volume and asks for the identity record through a
 * callback; the loop keeps that record so the refusal's words can quote it. sightingText then
 * turns the finished sighting into one sentence for the user.
 */
#include "device/DeviceSighting.h"

#include "device/DeviceFacts.h"
#include "device/DeviceSurvey.h"
#include "device/DeviceTexts.h"

#include <QCoreApplication>
#include <QDir>

namespace korvo {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Device", text);
}

bool isBootloader(const QByteArray& identity)
{
    return identity.startsWith(QByteArray(kBootloaderIdentity));
}

} // namespace

DeviceSighting lookForDevice(Platform& platform, const DeviceRule& rule)
{
    DeviceSighting sighting;
    bool folderMissing = false;
    for (const Volume& volume : platform.volumes()) {
        if (volume.explicitChoice) {
            sighting.namedFolder = volume.root;
            folderMissing = volume.missing;
        } else if (volume.removable) {
            sighting.removableRoots << volume.root;
        }
        // Declared outside the callback so that its text is still there for the bootloader test
        // and refusalText. It stays empty when judgeVolume refuses the volume before asking for
        // the record.
        IdentityRecord record;
        const auto identity = [&] {
            record = readIdentityRecord(platform, volume.root);
            return record;
        };
        const Refusal refusal = judgeVolume(volume, rule, identity);
        if (refusal == Refusal::None) {
            sighting.state = DeviceSighting::State::Found;
            sighting.found = true;
            sighting.root = volume.root;
            sighting.identity = QString::fromLatin1(record.text);
            return sighting;
        }
        // A fixed disk is never the device, and never worth naming.
        if (refusal == Refusal::NotRemovable)
            continue;
        // The first bootloader volume is only remembered: the loop goes on, and a later volume
        // that passes the rule overwrites root and identity and wins.
        if (refusal == Refusal::Identity && isBootloader(record.text) && sighting.root.isEmpty()) {
            sighting.root = volume.root;
            sighting.identity = QString::fromLatin1(record.text);
        }
        sighting.refused.append({volume.root, refusalText(refusal, volume, rule, record.text)});
    }
    // The order of these tests ranks the answers: a bootloader outranks a missing folder, and the
    // missing folder is tested before `refused` so that refusals of other volumes do not hide it.
    if (!sighting.root.isEmpty())
        sighting.state = DeviceSighting::State::Bootloader;
    else if (folderMissing)
        sighting.state = DeviceSighting::State::FolderMissing;
    else if (sighting.refused.isEmpty())
        sighting.state = DeviceSighting::State::NoVolume;
    else
        sighting.state = DeviceSighting::State::NoDevice;
    return sighting;
}

QString sightingText(const DeviceSighting& sighting)
{
    switch (sighting.state) {
    case DeviceSighting::State::Found:
        return QString();
    case DeviceSighting::State::FolderMissing:
        return tr("The folder %1 does not exist.").arg(QDir::toNativeSeparators(sighting.namedFolder));
    case DeviceSighting::State::NoVolume:
        return tr("No removable volume is mounted.");
    case DeviceSighting::State::Bootloader:
        return tr("The device is in its bootloader, so its last firmware update did not finish: press Update "
                  "(`korvo-cli update-firmware`) to finish it.");
    case DeviceSighting::State::NoDevice:
        break;
    }
    QStringList seen;
    // Both values go into one arg call, so a "%2" inside a path is not taken for a placeholder.
    for (const DeviceSighting::Refused& volume : sighting.refused)
        seen << tr("%1 (%2)").arg(QDir::toNativeSeparators(volume.root), volume.why);
    return tr("No volume holds the device: %1.").arg(seen.join(QStringLiteral("; ")));
}

} // namespace korvo
