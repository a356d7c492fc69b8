/*
 * Creates the cartridge tab's six workers, reports on them as a group, and copies the panel's
 * choices into them. The tab waits for a worker's thread, calls its handOver, then starts it, so
 * the members are written while that thread is stopped. Worker objects are reused from run to run,
 * so each handOver must overwrite what the previous run left.
 */
#include "ui/TabWorkers.h"

#include "ui/RunEndings.h"
#include "ui/SettingWSC.h"

namespace korvo {

TabWorkers::TabWorkers(DeviceAccess access)
    : readROMThread(std::make_unique<ReadROMThread>(access)),
      readRamThread(std::make_unique<ReadRamThread>(access)),
      writeRamThread(std::make_unique<WriteRamThread>(access)),
      writeFlashThread(std::make_unique<WriteFlashThread>(access)),
      upFWThread(std::make_unique<UpFWThread>(access)),
      infoThread(std::make_unique<InfoThread>(access))
{
}

bool TabWorkers::anyRunning() const
{
    return readROMThread->isRunning() || readRamThread->isRunning() || writeRamThread->isRunning()
        || writeFlashThread->isRunning() || upFWThread->isRunning() || infoThread->isRunning();
}

// Info and the firmware update get no request here; a caller that waits afterwards waits until
// they end by themselves.
void TabWorkers::cancelCartridgeRuns()
{
    readROMThread->canceled();
    readRamThread->canceled();
    writeRamThread->canceled();
    writeFlashThread->canceled();
}

bool TabWorkers::waitAll(QDeadlineTimer deadline)
{
    bool ended = true;
    // wait() stands left of && so that a timeout on one worker does not skip the others. They
    // share one deadline: with 500 ms, a first wait of 300 leaves 200 for the other five together.
    for (QThread* worker : std::initializer_list<QThread*>{readROMThread.get(), readRamThread.get(),
                                                           writeRamThread.get(), writeFlashThread.get(),
                                                           upFWThread.get(), infoThread.get()})
        ended = worker->wait(deadline) && ended;
    return ended;
}

bool TabWorkers::running(RunningRun& run) const
{
    run.erasingNow = writeFlashThread->isRunning() && writeFlashThread->isErasing();
    // The first running worker in this order is reported. Info and the update leave run.file as
    // the caller passed it.
    if (infoThread->isRunning()) {
        run.info = true;
    } else if (readROMThread->isRunning()) {
        run.kind = RunKind::RomDump;
        run.file = readROMThread->fileName;
    } else if (readRamThread->isRunning()) {
        run.kind = RunKind::SaveRead;
        run.file = readRamThread->fileName;
    } else if (writeRamThread->isRunning()) {
        run.kind = RunKind::SaveWrite;
        run.file = writeRamThread->fileName;
    } else if (writeFlashThread->isRunning()) {
        run.kind = RunKind::FlashWrite;
        run.file = writeFlashThread->fileName;
    } else if (upFWThread->isRunning()) {
        run.kind = RunKind::FirmwareUpdate;
    } else {
        return false;
    }
    return true;
}

void handOver(ReadROMThread& worker, const QString& path, const PanelChoices& choices, DumpSizeChoice chooseSize)
{
    worker.fileName = path;
    worker.romSize = choices.romSize;
    worker.readTwice = choices.verifyAfterWrite;
    worker.readWithoutCartridge = false;  // only ever after the user's Yes to this file
    // The empty function also drops an earlier dump's callback, so a size taken from the header
    // brings no question.
    worker.chooseSize = choices.romSizeFromHeader ? DumpSizeChoice() : std::move(chooseSize);
}

void handOver(ReadRamThread& worker, const QString& path, const PanelChoices& choices)
{
    worker.fileName = path;
    worker.saveSize = choices.saveSize;
    worker.saveType = choices.saveType;
    worker.readWithoutCartridge = false;  // only ever after the user's Yes to this file
    // A size of 0 means none was chosen and sets this flag; 32768 would clear it.
    worker.saveSizeFromHeader = choices.saveSize == 0;
}

void handOver(WriteFlashThread& worker, const QString& path, int32_t fileSize, const PanelChoices& choices)
{
    worker.fileName = path;
    worker.burnType = choices.burnType;
    worker.verifyAfterWrite = choices.verifyAfterWrite;
    worker.fileSize = fileSize;
    worker.erase = choices.erase;
}

void handOver(WriteRamThread& worker, const QString& path, int32_t fileSize, const PanelChoices& choices)
{
    worker.fileName = path;
    worker.verifyAfterWrite = choices.verifyAfterWrite;
    worker.fileSize = fileSize;
    // Without this reset, a Yes for one oversized save would carry over to the next file.
    worker.writeBeyondHeader = false;  // only ever after the user's Yes to this file
}

} // namespace korvo
