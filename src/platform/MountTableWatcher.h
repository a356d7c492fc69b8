#pragma once

#include "platform/VolumeWatcher.h"

#include <QString>

#include <memory>

class QSocketNotifier;

namespace korvo {

// Watches the process's mount table. The kernel marks /proc/self/mountinfo
// with POLLPRI (and POLLERR) once after every mount or unmount in the
// process's namespace; poll() itself takes the mark off, so nothing has to be
// read. Qt's socket notifier of type Exception is the one that asks for POLLPRI.
class MountTableWatcher : public VolumeWatcher {
public:
    explicit MountTableWatcher(const QString& path = QStringLiteral("/proc/self/mountinfo"));
    ~MountTableWatcher() override;

    void watch(std::function<void()> changed) override;
    // The table could be opened (false: the watcher never reports).
    bool isWatching() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace korvo
