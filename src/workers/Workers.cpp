#include "workers/Workers.h"

#include "operations/DumpVerdict.h"
#include "operations/FlashWrite.h"
#include "operations/RomDump.h"
#include "operations/SaveRead.h"
#include "operations/SaveWrite.h"
#include "operations/FirmwareUpdate.h"

namespace korvo {

namespace {

// Turns an operation's reports into the worker's signals. The signals are
// emitted on the worker's thread and reach the tab queued, in order.
template <typename Worker, void (Worker::*LogSignal)(const QString&)>
class SignalReporter : public OperationReporter {
public:
    explicit SignalReporter(Worker& worker) : m_worker(worker) {}
    void log(const QString& text) override { emit (m_worker.*LogSignal)(text); }
    void progress(int done, int total) override { emit m_worker.set_progress(done, total); }
    void result(int err) override { emit m_worker.error(err); }

private:
    Worker& m_worker;
};

} // namespace

// The flash worker's reporter also keeps the worker's erase flag.
class FlashEraseReporter : public SignalReporter<WriteFlashThread, &WriteFlashThread::log> {
public:
    explicit FlashEraseReporter(WriteFlashThread& worker) : SignalReporter(worker), m_flag(worker.m_erasing) {}
    ~FlashEraseReporter() override { m_flag.store(false); }
    void erasing(bool running) override { m_flag.store(running); }

private:
    std::atomic<bool>& m_flag;
};

// The dump worker's reporter also passes a doubtful verdict on.
class DumpVerdictReporter : public SignalReporter<ReadROMThread, &ReadROMThread::log> {
public:
    explicit DumpVerdictReporter(ReadROMThread& worker) : SignalReporter(worker), m_dumper(worker) {}
    void dumpJudged(const DumpOutcome& outcome) override
    {
        if (!outcome.verdict.good)
            emit m_dumper.doubtful(outcome.verdict.reasons);
    }

private:
    ReadROMThread& m_dumper;
};

// Waiting for the thread on destruction keeps a worker that is torn down with
// the window from running on over freed objects.
#define KORVO_WORKER_COMMON(Class)                                              \
    Class::Class(DeviceAccess access, QObject* parent) : QThread(parent), m_access(access) {} \
    Class::~Class() { wait(); }                                                 \
    void Class::canceled() { cancelRequested.store(1); }

KORVO_WORKER_COMMON(ReadROMThread)
KORVO_WORKER_COMMON(ReadRamThread)
KORVO_WORKER_COMMON(WriteRamThread)
KORVO_WORKER_COMMON(WriteFlashThread)
KORVO_WORKER_COMMON(UpFWThread)

#undef KORVO_WORKER_COMMON

void ReadROMThread::run()
{
    cancelRequested.store(0);  // a click from an earlier run leaves no trace
    DumpVerdictReporter reporter(*this);
    OperationContext ctx{m_access.cartridge, reporter, cancelRequested, m_access.clock};
    DumpChecks checks;
    checks.readTwice = readTwice;
    readRom(ctx, fileName, romSize, checks);
}

void ReadRamThread::run()
{
    cancelRequested.store(0);  // a click from an earlier run leaves no trace
    SignalReporter<ReadRamThread, &ReadRamThread::log> reporter(*this);
    OperationContext ctx{m_access.cartridge, reporter, cancelRequested, m_access.clock};
    readRam(ctx, fileName, saveSize, saveType);
}

void WriteRamThread::run()
{
    cancelRequested.store(0);  // a click from an earlier run leaves no trace
    SignalReporter<WriteRamThread, &WriteRamThread::log> reporter(*this);
    OperationContext ctx{m_access.cartridge, reporter, cancelRequested, m_access.clock};
    const SaveWriteEnd end = writeRam(ctx, fileName, verifyAfterWrite, fileSize, writeBeyondHeader);
    if (end.largerThanSave)
        emit largerThanSave(fileSize, end.saveSize);
}

void WriteFlashThread::run()
{
    cancelRequested.store(0);  // a click from an earlier run leaves no trace
    FlashEraseReporter reporter(*this);
    OperationContext ctx{m_access.cartridge, reporter, cancelRequested, m_access.clock};
    writeFlash(ctx, fileName, verifyAfterWrite, stableMode, fileSize);
}

void UpFWThread::run()
{
    SignalReporter<UpFWThread, &UpFWThread::show> reporter(*this);
    updateFirmware(m_access.system, reporter, m_access.clock);
}

} // namespace korvo
