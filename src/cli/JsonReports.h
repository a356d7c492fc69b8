#pragma once

#include "cart/InfoReport.h"
#include "device/DeviceSurvey.h"

#include <QJsonObject>
#include <vector>

namespace korvo::cli {

// `info --json`: the information report as one object (keys in the man page).
// The device search, claim and CART_INIT of the report, the flash
// identification, the header, and, when the header gives a ROM size, one read
// of that many bytes to compute the header checksum. `outcome` as the report's.
// `stop` is asked after each bank of that read; true ends it (no computed sum).
QJsonObject infoJson(CartridgeLink& link, InfoOutcome& outcome, bool (*stop)() = nullptr);

// `devices --json`: the survey as one object (keys in the man page).
QJsonObject devicesJson(const std::vector<VolumeVerdict>& verdicts);

} // namespace korvo::cli
