/*
 * Runs each device operation on a thread of its own and passes its reports on as Qt signals. A
 * cartridge worker's run() clears the cancel flag, builds a context around a reporter and calls
 * work(), which copies the worker's members into a request. The firmware update takes the same
 * path with its own reporter and no cancel flag, while the info and device look threads emit a
 * single value when their call returns.
 */
#include "workers/Workers.h"

#include "operations/DumpVerdict.h"
#include "operations/FlashWrite.h"
#include "operations/RomDump.h"
#include "operations/SaveRead.h"
#include "operations/SaveWrite.h"
#include "operations/FirmwareUpdate.h"

namespace korvo {

int workerResult(const RunOutcome& outcome)
{
    // Without a default label, compilers can warn when a new ending is not handled here; such a
    // value would return 0.
    switch (outcome.ending) {
    case Ending::Succeeded:
    case Ending::Doubtful: return 1;
    case Ending::Declined: return kDeclinedResult;
    case Ending::Failed:
    case Ending::Cancelled: break;
    }
    return 0;
}

Worker::Worker(DeviceAccess access, QObject* parent) : QThread(parent), m_access(access) {}

void CartridgeWorker::canceled()
{
    // Only sets the flag and returns at once; the thread runs on until its operation next reads
    // it.
    cancelRequested.store(1);
}

// Turns a cartridge operation's reports into the worker's signals. The
// signals are emitted on the worker's thread and reach the tab queued, in
// order.
class CartridgeSignals : public OperationReporter {
public:
    explicit CartridgeSignals(CartridgeWorker& worker) : m_worker(worker) {}
    // The reporter is a local of run(), so the erasing state is cleared whenever the operation
    // returns, even if it never reported the end of an erase. noteErasing() is protected, which is
    // why CartridgeWorker names this class as a friend.
    ~CartridgeSignals() override { m_worker.noteErasing(false); }
    void log(const QString& text) override { emit m_worker.log(text); }
    void phaseStarted(const PhaseStart& phase) override { emit m_worker.phaseStarted(phase); }
    void progress(int done, int total) override { emit m_worker.set_progress(done, total); }
    void ended(const RunOutcome& outcome) override
    {
        // The outcome goes out before the result value, so a receiver of error() already has the
        // details: a declined run emits ended(), then error(2).
        emit m_worker.ended(outcome);
        emit m_worker.error(workerResult(outcome));
    }
    // A direct call, not a signal: WriteFlashThread stores the state in an atomic, so isErasing()
    // changes without waiting for the tab's event loop.
    void erasing(bool running) override { m_worker.noteErasing(running); }

private:
    CartridgeWorker& m_worker;
};

void CartridgeWorker::run()
{
    cancelRequested.store(0);
    CartridgeSignals reporter(*this);
    // The context is given the flag itself, so a canceled() call during the run can be seen by the
    // operation.
    OperationContext ctx{m_access.cartridge, reporter, cancelRequested, m_access.clock};
    work(ctx);
}

void ReadROMThread::work(OperationContext& ctx)
{
    RomDumpRequest request(fileName, romSize);
    request.evenWithoutCartridge = readWithoutCartridge;
    request.checks.readTwice = readTwice;
    request.chooseSize = chooseSize;
    readRom(ctx, request);
}

void ReadRamThread::work(OperationContext& ctx)
{
    SaveReadRequest request(fileName, saveSize, saveType);
    request.evenWithoutCartridge = readWithoutCartridge;
    request.sizeFromHeader = saveSizeFromHeader;
    readRam(ctx, request);
}

void WriteRamThread::work(OperationContext& ctx)
{
    SaveWriteRequest request(fileName, fileSize);
    request.verifyAfterWrite = verifyAfterWrite;
    request.writeBeyondHeader = writeBeyondHeader;
    request.backup = backup;
    request.confirm = confirmWrite;
    writeRam(ctx, request);
}

void WriteFlashThread::work(OperationContext& ctx)
{
    FlashWriteRequest request(fileName, fileSize);
    request.verifyAfterWrite = verifyAfterWrite;
    request.burnType = burnType;
    request.erase = erase;
    request.confirmErase = confirmErase;
    writeFlash(ctx, request);
}

namespace {

// The firmware update's reports: its log lines are the worker's show().
class FirmwareSignals : public OperationReporter {
public:
    explicit FirmwareSignals(UpFWThread& worker) : m_worker(worker) {}
    void log(const QString& text) override { emit m_worker.show(text); }
    void phaseStarted(const PhaseStart& phase) override { emit m_worker.phaseStarted(phase); }
    void progress(int done, int total) override { emit m_worker.set_progress(done, total); }
    void ended(const RunOutcome& outcome) override
    {
        emit m_worker.ended(outcome);
        emit m_worker.error(workerResult(outcome));
    }

private:
    UpFWThread& m_worker;
};

} // namespace

void InfoThread::run()
{
    emit reported(readCartridgeInfo(m_access.cartridge));
}

void DeviceLookThread::run()
{
    emit looked(lookForDevice(m_platform));
}

void UpFWThread::run()
{
    FirmwareSignals reporter(*this);
    updateFirmware(m_access.system, reporter, m_access.clock, FirmwareUpdateRequest{confirm, nullptr});
}

} // namespace korvo
