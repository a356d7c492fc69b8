#pragma once

#include "workers/DeviceAccess.h"
#include "workers/Workers.h"

#include <QDeadlineTimer>

#include <memory>

namespace korvo {

struct PanelChoices;
struct RunningRun;

// The cartridge tab's workers, one per long operation; the members are
// written only while their thread is not running.
struct TabWorkers {
    explicit TabWorkers(DeviceAccess access);

    std::unique_ptr<ReadROMThread> readROMThread;
    std::unique_ptr<ReadRamThread> readRamThread;
    std::unique_ptr<WriteRamThread> writeRamThread;
    std::unique_ptr<WriteFlashThread> writeFlashThread;
    std::unique_ptr<UpFWThread> upFWThread;
    std::unique_ptr<InfoThread> infoThread;

    // A worker thread is still running (its result may already have arrived).
    bool anyRunning() const;
    // Asks the cartridge workers to stop at their next bank.
    void cancelCartridgeRuns();
    // Waits for every worker thread to end, at most until `deadline`; false
    // when one still runs then.
    bool waitAll(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // What is running, for the close question; false when nothing is.
    bool running(RunningRun& run) const;
};

// The hand-off from the panel to a worker, one function per button: the only
// place where the panel's choices become a worker's members.
// Before Info has put the header's ROM size in the panel, the dump's header
// read decides the size (chooseSize, on the dump's thread).
void handOver(ReadROMThread& worker, const QString& path, const PanelChoices& choices, DumpSizeChoice chooseSize);
// No save size chosen: the save memory the header names, read on the worker.
void handOver(ReadRamThread& worker, const QString& path, const PanelChoices& choices);
void handOver(WriteFlashThread& worker, const QString& path, int32_t fileSize, const PanelChoices& choices);
// The save write takes no save type or size from the panel: the file decides.
void handOver(WriteRamThread& worker, const QString& path, int32_t fileSize, const PanelChoices& choices);

} // namespace korvo
