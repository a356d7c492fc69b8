#pragma once

#include "device/DeviceFacts.h"
#include "device/DeviceRule.h"
#include "platform/Platform.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace korvo {

// What each link would make of one volume; `korvo-cli devices` prints it so a
// user whose device is not found learns what to fix.
struct VolumeVerdict {
    Volume volume;
    bool identityRead = false;
    QByteArray identity;        // up to 16 characters, when read
    QString identityError;      // why it could not be read, when not
    bool cartridgeTakes = false;
    QString cartridgeWhyNot;    // "not removable", "label ...", "identity ..."
    bool systemTakes = false;
    QString systemWhyNot;
};

// Words a refusal of `rule` as the survey prints it ("not removable", "label
// ...", "identity ..."); empty for Refusal::None.
QString refusalText(Refusal refusal, const Volume& volume, const DeviceRule& rule, const QByteArray& identity);

// Examines every volume of the catalogue, in order, without sending commands:
// one read of each removable volume's identity record, then the rule of each
// link (judgeVolume, DeviceRule.h) on it, so the survey and the searches agree.
std::vector<VolumeVerdict> surveyVolumes(Platform& platform, const char* prefix = kDeviceLabel);

} // namespace korvo
