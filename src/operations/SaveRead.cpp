#include "operations/SaveRead.h"

#include "operations/BankCopy.h"
#include "operations/OperationTexts.h"

namespace korvo {

namespace {

// The size and type to read, checked; false after reporting the run's end.
bool acceptSave(RunReport& run, int32_t saveSize, SaveType saveType)
{
    if (saveSize == 0) {
        run.log(SaveReadText::tr("Error save size."));
        run.fail(SaveReadText::tr("Choose the save size, or press Info to read it from the cartridge header."));
        return false;
    }
    if (saveType != SaveType::Sram) {
        run.fail(SaveReadText::tr("Not support."));
        return false;
    }
    // A negative size would be taken for a small save; more than 4 Mbit is no
    // save memory a cartridge has.
    if (saveSize < 0 || saveSize > kLargestSave) {
        run.fail(SaveReadText::tr("Save size not supported: %1 bytes.").arg(QString::number(saveSize)));
        return false;
    }
    return true;
}

} // namespace

void readRam(OperationContext& ctx, const SaveReadRequest& request)
{
    const QString& fileName = request.fileName;
    // The header's save memory may replace both.
    int32_t saveSize = request.saveSize;
    SaveType saveType = request.saveType;
    const bool evenWithoutCartridge = request.evenWithoutCartridge;
    const bool sizeFromHeader = request.sizeFromHeader;
    RunReport run(ctx, RunKind::SaveRead);
    const bool fromHeader = sizeFromHeader && saveSize == 0;
    if (!fromHeader && !acceptSave(run, saveSize, saveType))
        return;
    CartridgeCopy copy(run, fileName);
    CartridgeCopy::HeaderCheck takeHeaderSize;
    if (fromHeader) {
        takeHeaderSize = [&](const CartridgeHeader& header) {
            if (header.saveType != SaveType::None && header.saveSize > 0) {
                saveType = header.saveType;
                saveSize = header.saveSize;
                run.logInfo(
                    SaveReadText::tr("No save size chosen: reading the save memory the cartridge header "
                                     "names, %1 %2.")
                        .arg(QLatin1String(codeNames(header.saveType).shown), bytesAndBitsText(header.saveSize)));
            }
            return acceptSave(run, saveSize, saveType);
        };
    }
    if (!copy.open(SaveReadText::tr("Start reading,please wait"), evenWithoutCartridge, takeHeaderSize))
        return;
    run.phase(Phase::Reading, 0, 0);
    if (!copy.copyBanks(saveSpan(saveSize), saveSize, readSaveWindow) || !copy.commit())
        return;

    run.logInfo(SaveReadText::tr("Read finished, time : ") + QString::number(copy.elapsedMs()) + SaveReadText::tr("ms"));
    // Complete, but with no cartridge answering it may be no save at all.
    if (copy.readWithoutCartridge()) {
        run.log(SaveReadText::tr("No cartridge answered, so the file may hold no save at all."));
        run.end(Ending::Doubtful);
        return;
    }
    run.finish(true);
}

} // namespace korvo
