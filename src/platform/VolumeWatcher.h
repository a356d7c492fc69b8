#pragma once

#include <functional>
#include <memory>

namespace korvo {

// Tells when volumes may have come or gone (a device plugged in or pulled, a
// mount or unmount), so that the window can look at the device again. It
// says only that something changed: what is mounted now is the catalogue's
// (Platform::volumes()) to say. Implementations call `changed` on the thread
// whose event loop created them.
class VolumeWatcher {
public:
    virtual ~VolumeWatcher() = default;
    // From now on, calls `changed` after every change it notices.
    virtual void watch(std::function<void()> changed) = 0;
};

// The watcher of this system: on Linux the mount table (MountTableWatcher);
// elsewhere, until one is written, a watcher that never reports.
std::unique_ptr<VolumeWatcher> makeSystemVolumeWatcher();

} // namespace korvo
