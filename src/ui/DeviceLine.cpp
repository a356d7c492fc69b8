#include "ui/DeviceLine.h"

#include "platform/VolumeWatcher.h"
#include "ui/RunEndings.h"
#include "workers/Workers.h"

#include <QCoreApplication>
#include <QLabel>

#include <utility>

namespace korvo {

DeviceLine::DeviceLine(Platform& platform, QLabel* label, std::function<bool()> runBusy, QObject* parent)
    : QObject(parent), m_label(label), m_runBusy(std::move(runBusy)),
      m_look(std::make_unique<DeviceLookThread>(platform))
{
    connect(m_look.get(), &DeviceLookThread::looked, this, &DeviceLine::showSighting);
}

DeviceLine::~DeviceLine()
{
    m_look->wait();
}

void DeviceLine::watch(std::unique_ptr<VolumeWatcher> watcher)
{
    m_watcher = std::move(watcher);
    if (!m_watcher)
        return;
    m_watcher->watch([this] { refresh(); });
    m_label->setText(QCoreApplication::translate("TabWSC", "Looking for the device..."));
    m_label->show();
    refresh();
}

void DeviceLine::refresh()
{
    // The look reads the device's identity record through the platform the
    // runs use: never beside a run, never two at once.
    if (m_runBusy() || m_look->isRunning()) {
        m_pending = true;
        return;
    }
    m_pending = false;
    m_look->wait();  // its report arrives a moment before its thread ends
    m_look->start(QThread::NormalPriority);
}

bool DeviceLine::looking() const
{
    return m_look->isRunning();
}

void DeviceLine::stop()
{
    m_afterLook = -1;
    m_look->wait();
}

void DeviceLine::showSighting(const DeviceSighting& sighting)
{
    m_look->wait();
    emit looked();
    m_sighting = sighting;
    m_label->setText(deviceLineText(sighting));
    if (m_pending) {
        refresh();
        return;
    }
    // A button pressed before or during the look acts on what it found.
    const int again = std::exchange(m_afterLook, -1);
    if (again >= 0 && m_press) {
        m_lookedFor = again;
        m_press(again);
        m_lookedFor = -1;
    }
}

bool DeviceLine::before(int button, const std::function<void(int)>& press,
                        const std::function<void(const QString&)>& log)
{
    // During a run the device is not looked at; the run's own search speaks.
    if (!m_watcher || m_runBusy())
        return true;
    if (m_lookedFor == button) {
        m_lookedFor = -1;
        if (m_sighting.found)
            return true;
        log(m_label->text());
        return false;
    }
    // A look of its own first (the system's watcher may not report every
    // change); the press goes on once it has reported.
    after(button, press);
    refresh();
    return false;
}

void DeviceLine::after(int button, const std::function<void(int)>& press)
{
    m_afterLook = button;
    m_press = press;
}

void DeviceLine::show(const DeviceSighting& sighting)
{
    if (m_watcher)
        m_label->setText(deviceLineText(sighting));
}

} // namespace korvo
