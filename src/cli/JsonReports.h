#pragma once

#include "device/DeviceSurvey.h"
#include "operations/CartridgeInfo.h"

#include <QJsonObject>
#include <vector>

namespace korvo::cli {

// `info --json`: Info's result as one object (keys in the man page). The
// header checksum's computed sum is there when Info was asked for it and read
// the whole ROM.
QJsonObject infoJson(const CartridgeInfo& info);

// `devices --json`: the survey as one object (keys in the man page).
QJsonObject devicesJson(const std::vector<VolumeVerdict>& verdicts);

} // namespace korvo::cli
