#pragma once

#include "device/DeviceSurvey.h"
#include "operations/CartridgeInfo.h"

#include <QJsonObject>
#include <vector>

namespace korvo::cli {

// Info's outcome as `result` names it: reported, blank, no_device,
// device_in_use, init_failed, header_unreadable, rom_size_unknown,
// checksum_unreadable, cancelled.
const char* infoResultName(InfoOutcome outcome);

// `info --json`: Info's result as one object (keys in the man page). The
// header checksum's computed sum is there when Info was asked for it and read
// the whole ROM.
QJsonObject infoJson(const CartridgeInfo& info);

// `devices --json`: the survey as one object (keys in the man page).
QJsonObject devicesJson(const std::vector<VolumeVerdict>& verdicts);

} // namespace korvo::cli
