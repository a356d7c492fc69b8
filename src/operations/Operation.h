#pragma once

#include "device/CartridgeLink.h"
#include "platform/Clock.h"

#include <QString>
#include <atomic>

namespace korvo {

// How a long operation reports: log lines, progress pairs and its one final
// result (1 success, 0 failure or cancelled). The QThread workers turn these
// calls into their signals; korvo-cli prints them.
class OperationReporter {
public:
    virtual ~OperationReporter() = default;
    virtual void log(const QString& text) = 0;
    virtual void progress(int done, int total) = 0;
    virtual void result(int err) = 0;
};

// What an operation needs besides its parameters.
struct OperationContext {
    CartridgeLink& link;
    OperationReporter& reporter;
    const std::atomic<int>& cancelRequested;
    Clock& clock;
};

} // namespace korvo
