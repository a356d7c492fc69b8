#pragma once

#include "operations/CartridgeInfo.h"
#include "operations/FirmwareUpdate.h"
#include "operations/FlashWrite.h"
#include "operations/Operation.h"
#include "operations/RomDump.h"
#include "operations/RunOutcome.h"
#include "operations/SaveRead.h"
#include "operations/SaveWrite.h"
#include "workers/DeviceAccess.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <cstdint>

namespace korvo {

// The workers. Each is a thin QThread adapter: run() calls its operation
// (src/operations) with a request made from its members and turns the
// operation's reports into queued signals for the cartridge tab. The tab
// writes the public members before start(); run() only reads them.

// The result value a declined run ends with: neither success nor failure, so
// the tab returns to idle with no result line of its own.
constexpr int kDeclinedResult = 2;
// The system's result value for an outcome: 1 succeeded (a doubtful dump
// too: its file is complete and kept), 0 failed or cancelled, and
// kDeclinedResult for a question answered No.
int workerResult(const RunOutcome& outcome);

// What every worker has: the progress pair and the one final result, and the
// links it works on. Each worker's destructor waits for its thread before its
// own members go, so a worker torn down with the window never runs on over
// freed objects.
class Worker : public QThread {
    Q_OBJECT
public:
    ~Worker() override { wait(); }

signals:
    // `done` units of `total`.
    void set_progress(int done, int total);
    // The run's one final result: `ok` 1 success, 0 failure or cancelled,
    // kDeclinedResult declined.
    void error(int ok);
    // A phase of the run begins (before its first progress pair).
    void phaseStarted(const korvo::PhaseStart& phase);
    // What the run did and left behind; just before error().
    void ended(const korvo::RunOutcome& outcome);

protected:
    Worker(DeviceAccess access, QObject* parent);

    DeviceAccess m_access;
};

// A worker of the cartridge link: a log line signal, a file, and the cancel
// flag that its operation reads after every bank (cleared at the start of
// every run, so a click from an earlier run leaves no trace).
class CartridgeWorker : public Worker {
    Q_OBJECT
public:
    std::atomic<int> cancelRequested{0};
    QString fileName;

signals:
    void log(const QString& text);

public slots:
    void canceled();

protected:
    using Worker::Worker;
    void run() final;
    // The operation, with the reporter that emits this worker's signals.
    virtual void work(OperationContext& ctx) = 0;
    // The flash chip's erase begins or ends (OperationReporter::erasing).
    virtual void noteErasing(bool running) { Q_UNUSED(running); }

private:
    friend class CartridgeSignals;
};

class ReadROMThread : public CartridgeWorker {
    Q_OBJECT
public:
    explicit ReadROMThread(DeviceAccess access, QObject* parent = nullptr) : CartridgeWorker(access, parent) {}
    ~ReadROMThread() override { wait(); }

    int32_t romSize = 0;
    // Read even when no cartridge answers (a blank flash chip; the user said so).
    bool readWithoutCartridge = false;
    bool readTwice = false;  // every bank read twice (the panel's verify box)
    // Asked on this worker's thread with the header it read, before any file
    // is made; empty: romSize is dumped.
    DumpSizeChoice chooseSize;

protected:
    void work(OperationContext& ctx) override;
};

class ReadRamThread : public CartridgeWorker {
    Q_OBJECT
public:
    explicit ReadRamThread(DeviceAccess access, QObject* parent = nullptr) : CartridgeWorker(access, parent) {}
    ~ReadRamThread() override { wait(); }

    int32_t saveSize = 0;
    SaveType saveType = SaveType::None;
    // Read even when no cartridge answers (the user said so).
    bool readWithoutCartridge = false;
    // No save size given: the save memory the header names (read on this thread).
    bool saveSizeFromHeader = false;

protected:
    void work(OperationContext& ctx) override;
};

class WriteRamThread : public CartridgeWorker {
    Q_OBJECT
public:
    explicit WriteRamThread(DeviceAccess access, QObject* parent = nullptr) : CartridgeWorker(access, parent) {}
    ~WriteRamThread() override { wait(); }

    bool verifyAfterWrite = false;
    int32_t fileSize = 0;
    // Write a file larger than the save memory the cartridge header names
    // (the user said so); otherwise such a file is refused before any write.
    bool writeBeyondHeader = false;
    // The copy of the current save made before it is overwritten.
    SaveBackup backup;
    // Asked on this worker's thread once the header is accepted, before the
    // copy and the first write; empty: not asked.
    SaveWriteConfirm confirmWrite;

protected:
    void work(OperationContext& ctx) override;
};

class WriteFlashThread : public CartridgeWorker {
    Q_OBJECT
public:
    explicit WriteFlashThread(DeviceAccess access, QObject* parent = nullptr) : CartridgeWorker(access, parent) {}
    ~WriteFlashThread() override { wait(); }

    bool verifyAfterWrite = false;
    BurnType burnType = BurnType::Stable;
    int32_t fileSize = 0;
    // Asked on this worker's thread once the chip is identified, before the
    // erase; empty: not asked.
    FlashEraseConfirm confirmErase;
    FlashErase erase = FlashErase::Chip;

    // The flash chip's erase is running: it cannot be stopped half-way, and a
    // cancel takes effect only after the first bank. Read by the tab.
    bool isErasing() const { return m_erasing.load(); }

protected:
    void work(OperationContext& ctx) override;
    void noteErasing(bool running) override { m_erasing.store(running); }

private:
    std::atomic<bool> m_erasing{false};
};

// Info: the device search, the flash identification and the header read, on
// a thread of their own so that the window answers meanwhile. It reports once,
// when it has ended, with the whole result (no log lines, progress or result
// pair of its own: the tab makes its lines from the value).
class InfoThread : public Worker {
    Q_OBJECT
public:
    explicit InfoThread(DeviceAccess access, QObject* parent = nullptr) : Worker(access, parent) {}
    ~InfoThread() override { wait(); }

signals:
    void reported(const korvo::CartridgeInfo& info);

protected:
    void run() override;
};

// The firmware update works on the system link and cannot be stopped once
// started, so it has no cancel flag.
class UpFWThread : public Worker {
    Q_OBJECT
public:
    explicit UpFWThread(DeviceAccess access, QObject* parent = nullptr) : Worker(access, parent) {}
    ~UpFWThread() override { wait(); }

    // Asked on this worker's thread once the device and its bootloader are
    // checked, before the first restart; empty: not asked.
    FirmwareUpdateConfirm confirm;

signals:
    void show(const QString& text);

protected:
    void run() override;
};

// The device line's look (lookForDevice: identity records only, no command),
// on a thread of its own, so a device slow to answer never holds the window.
// It reports once, when it has ended.
class DeviceLookThread : public QThread {
    Q_OBJECT
public:
    explicit DeviceLookThread(Platform& platform, QObject* parent = nullptr) : QThread(parent), m_platform(platform) {}
    ~DeviceLookThread() override { wait(); }

signals:
    void looked(const korvo::DeviceSighting& sighting);

protected:
    void run() override;

private:
    Platform& m_platform;
};

} // namespace korvo

Q_DECLARE_METATYPE(korvo::CartridgeInfo)
Q_DECLARE_METATYPE(korvo::DeviceSighting)
Q_DECLARE_METATYPE(korvo::PhaseStart)
Q_DECLARE_METATYPE(korvo::RunOutcome)
