#pragma once

#include "cli/CliOptions.h"
#include "device/CartridgeLink.h"
#include "device/SystemLink.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <memory>

namespace korvo::cli {

// The objects every command works through, the same ones the window uses:
// the platform (limited to --device DIR or KORVO_DEVICE when given), the two
// links over it, and the system clock.
class CliSession {
public:
    explicit CliSession(const CliOptions& options);

    const CliOptions& options() const { return m_options; }
    Platform& platform() { return *m_platform; }
    CartridgeLink& cartridge() { return m_cartridge; }
    SystemLink& system() { return m_system; }
    Clock& clock() { return systemClock(); }
    // A progress bar only on a terminal, and never with --quiet.
    bool showProgress() const;
    // After a failed command: when the device search (either link's) found
    // no device, looks again (identity records only) and says on standard
    // error what it saw: the folder named does not exist, no removable
    // volume, each volume and why it is not the device, or the device in its
    // bootloader; and what to run next.
    void explainIfNotFound() const;

private:
    CliOptions m_options;
    std::unique_ptr<Platform> m_platform;
    CartridgeLink m_cartridge;
    SystemLink m_system;
};

} // namespace korvo::cli
