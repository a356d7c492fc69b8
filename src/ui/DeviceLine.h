#pragma once

#include "device/DeviceSighting.h"

#include <QObject>
#include <functional>
#include <memory>

class QLabel;

namespace korvo {

class DeviceLookThread;
class Platform;
class VolumeWatcher;

// The device line above the log: kept current while volumes are watched,
// each look on a thread of its own (identity records only, never a
// command), never beside a run. A button pressed before a look has
// reported waits for it and is pressed again with what it found.
class DeviceLine : public QObject {
    Q_OBJECT
public:
    // `label` shows the line; `runBusy` tells whether a run holds the device.
    DeviceLine(Platform& platform, QLabel* label, std::function<bool()> runBusy, QObject* parent = nullptr);
    ~DeviceLine() override;

    void watch(std::unique_ptr<VolumeWatcher> watcher);
    bool watching() const { return m_watcher != nullptr; }
    // Looks again; while a run holds the device (or a look runs) the look
    // waits for its end.
    void refresh();
    // A look is running.
    bool looking() const;
    // Waits for the look's thread to end (the tab's destruction); a button
    // that waited for it is forgotten.
    void stop();

    // A press of `button` (the tab's own number for it) that acts on the
    // device: true when it may go on (volumes are not watched, a run is
    // under way, or the look it waited for found the device). Otherwise a
    // look of its own runs first and `press(button)` follows once it has
    // reported; a look that found no device puts the line in the log
    // (`log`) and false.
    bool before(int button, const std::function<void(int)>& press, const std::function<void(const QString&)>& log);
    // Once the look now under way has reported: `press(button)`.
    void after(int button, const std::function<void(int)>& press);
    // What a run's own search saw: shown on the line while volumes are watched.
    void show(const DeviceSighting& sighting);

signals:
    // A look has reported (on the tab's thread), before the line shows it.
    void looked();

private:
    void showSighting(const DeviceSighting& sighting);

    QLabel* m_label;
    std::function<bool()> m_runBusy;
    std::unique_ptr<DeviceLookThread> m_look;
    std::unique_ptr<VolumeWatcher> m_watcher;
    DeviceSighting m_sighting;
    bool m_pending = false;
    int m_afterLook = -1;  // pressed, waits for a look
    int m_lookedFor = -1;  // pressed again with that look's result
    std::function<void(int)> m_press;
};

} // namespace korvo
