#include "platform/VolumeWatcher.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include "platform/MountTableWatcher.h"
#endif

namespace korvo {

namespace {

// For systems whose watcher is not written yet: the window then learns of a
// device when an operation looks for it.
class SilentVolumeWatcher : public VolumeWatcher {
public:
    void watch(std::function<void()>) override {}
};

} // namespace

std::unique_ptr<VolumeWatcher> makeSystemVolumeWatcher()
{
#ifdef Q_OS_LINUX
    return std::make_unique<MountTableWatcher>();
#else
    return std::make_unique<SilentVolumeWatcher>();
#endif
}

} // namespace korvo
