#include "operations/RunReport.h"

#include "device/CartridgeCommands.h"
#include "device/DeviceTexts.h"
#include "operations/OperationTexts.h"

namespace korvo {

QString num(qint64 value)
{
    return QString::number(value, 10);
}

QString RunReport::t(const char* text) const
{
    return operationText(m_context, text);
}

void RunReport::finish(bool success)
{
    m_ctx.reporter.progress(1, 1);
    m_ctx.reporter.result(success ? 1 : 0);
}

void RunReport::fail(const QString& message)
{
    log(message);
    finish(false);
}

void RunReport::deviceFailed(const QString& message, int cause)
{
    log(message);
    if (isDeviceGone(cause))
        log(deviceText("Device removed."));
    finish(false);
}

bool RunReport::openDevice()
{
    if (!m_ctx.link.findDevice()) {
        fail(deviceText("Can not found ZIR Driver."));
        return false;
    }
    m_claim = claimDevice(platform(), m_ctx.link.rootPath());
    if (!m_claim.held()) {
        fail(m_claim.refusal);
        return false;
    }
    if (CART_INIT(m_ctx.link) == 0) {
        fail(deviceText("Initialize device error."));
        return false;
    }
    return true;
}

} // namespace korvo
