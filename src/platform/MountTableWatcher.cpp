/*
 * Keeps one descriptor of the table open for the object's life and passes its exceptional
 * conditions to a callback through Qt's event loop.
 */
#include "platform/MountTableWatcher.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

namespace korvo {

MountTableWatcher::MountTableWatcher(const QString& path)
{
    m_fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
}

MountTableWatcher::~MountTableWatcher()
{
    m_notifier.reset();  // before its descriptor goes
    if (m_fd >= 0)
        ::close(m_fd);
}

void MountTableWatcher::watch(std::function<void()> changed)
{
    if (m_fd < 0)
        return;
    // A second call replaces the notifier, and with it the connection that holds the earlier
    // callback.
    m_notifier = std::make_unique<QSocketNotifier>(qintptr(m_fd), QSocketNotifier::Exception);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [changed = std::move(changed)] { changed(); });
}

} // namespace korvo
