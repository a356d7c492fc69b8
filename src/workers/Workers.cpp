#include "workers/Workers.h"

#include "operations/DumpVerdict.h"
#include "operations/FlashWrite.h"
#include "operations/RomDump.h"
#include "operations/SaveRead.h"
#include "operations/SaveWrite.h"
#include "operations/FirmwareUpdate.h"

namespace korvo {

Worker::Worker(DeviceAccess access, QObject* parent) : QThread(parent), m_access(access) {}

void CartridgeWorker::canceled()
{
    cancelRequested.store(1);
}

// Turns a cartridge operation's reports into the worker's signals. The
// signals are emitted on the worker's thread and reach the tab queued, in
// order.
class CartridgeSignals : public OperationReporter {
public:
    explicit CartridgeSignals(CartridgeWorker& worker) : m_worker(worker) {}
    ~CartridgeSignals() override { m_worker.noteErasing(false); }
    void log(const QString& text) override { emit m_worker.log(text); }
    void progress(int done, int total) override { emit m_worker.set_progress(done, total); }
    void result(int ok) override { emit m_worker.error(ok); }
    void erasing(bool running) override { m_worker.noteErasing(running); }
    void dumpJudged(const DumpOutcome& outcome) override { m_worker.noteDumpJudged(outcome); }
    void noCartridge() override { m_worker.noteNoCartridge(); }

private:
    CartridgeWorker& m_worker;
};

void CartridgeWorker::run()
{
    cancelRequested.store(0);
    CartridgeSignals reporter(*this);
    OperationContext ctx{m_access.cartridge, reporter, cancelRequested, m_access.clock};
    work(ctx);
}

void ReadROMThread::work(OperationContext& ctx)
{
    DumpChecks checks;
    checks.readTwice = readTwice;
    readRom(ctx, fileName, romSize, readWithoutCartridge, checks);
}

void ReadROMThread::noteDumpJudged(const DumpOutcome& outcome)
{
    if (!outcome.verdict.good)
        emit doubtful(outcome.verdict.reasons);
}

void ReadRamThread::work(OperationContext& ctx)
{
    readRam(ctx, fileName, saveSize, saveType, readWithoutCartridge);
}

void WriteRamThread::work(OperationContext& ctx)
{
    const SaveWriteEnd end = writeRam(ctx, fileName, verifyAfterWrite, fileSize, writeBeyondHeader, backup, confirmWrite);
    if (end.largerThanSave)
        emit largerThanSave(fileSize, end.saveSize);
}

void WriteFlashThread::work(OperationContext& ctx)
{
    writeFlash(ctx, fileName, verifyAfterWrite, stableMode, fileSize, confirmErase,
               eraseChanged ? FlashErase::Changed : FlashErase::Chip);
}

namespace {

// The firmware update's reports: its log lines are the worker's show().
class FirmwareSignals : public OperationReporter {
public:
    explicit FirmwareSignals(UpFWThread& worker) : m_worker(worker) {}
    void log(const QString& text) override { emit m_worker.show(text); }
    void progress(int done, int total) override { emit m_worker.set_progress(done, total); }
    void result(int ok) override { emit m_worker.error(ok); }

private:
    UpFWThread& m_worker;
};

} // namespace

void InfoThread::run()
{
    emit reported(readCartridgeInfo(m_access.cartridge));
}

void UpFWThread::run()
{
    FirmwareSignals reporter(*this);
    updateFirmware(m_access.system, reporter, m_access.clock, confirm);
}

} // namespace korvo
