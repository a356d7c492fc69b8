#include "operations/FirmwareUpdate.h"

#include <QCoreApplication>

namespace korvo {

// The firmware update is not built yet; until it is, the run says so and ends
// as a failure without touching the device.
void updateFirmware(SystemLink&, OperationReporter& reporter, Clock&)
{
    reporter.log(QCoreApplication::translate("UpFWThread", "Updating the firmware is not available yet."));
    reporter.progress(1, 1);
    reporter.result(0);
}

} // namespace korvo
