#include "device/DeviceSighting.h"

#include "device/DeviceRule.h"

namespace korvo {

DeviceSighting lookForDevice(Platform& platform, const char* prefix)
{
    DeviceSighting sighting;
    const DeviceRule rule = cartridgeRule(prefix);
    for (const Volume& volume : platform.volumes()) {
        IdentityRecord record;
        const auto identity = [&] {
            record = readIdentityRecord(platform, volume.root);
            return record;
        };
        if (judgeVolume(volume, rule, identity) == Refusal::None) {
            sighting.found = true;
            sighting.root = volume.root;
            sighting.identity = QString::fromLatin1(record.text);
            return sighting;
        }
        if (volume.explicitChoice)
            sighting.namedFolder = volume.root;
        else if (volume.removable)
            sighting.removableRoots << volume.root;
    }
    return sighting;
}

} // namespace korvo
