#include "operations/SaveRead.h"

#include "operations/BankCopy.h"

namespace korvo {

void readRam(OperationContext& ctx, const QString& fileName, int32_t saveSize, int32_t saveType,
             bool evenWithoutCartridge)
{
    RunReport run(ctx, "SaveRead");
    if (saveSize == 0) {
        run.log(run.t("Error save size."));
        run.fail(run.t("Choose the save size, or press Info to read it from the cartridge header."));
        return;
    }
    if (saveType != code(SaveType::Sram)) {
        run.fail(run.t("Not support."));
        return;
    }
    // A negative size would be taken for a small save; more than 4 Mbit is no
    // save memory a cartridge has.
    if (saveSize < 0 || saveSize > kLargestSave) {
        run.fail(run.t("Save size not supported: %1 bytes.").arg(num(saveSize)));
        return;
    }
    CartridgeCopy copy(run, fileName);
    if (!copy.open("Start reading,please wait", evenWithoutCartridge))
        return;
    // Below one bank: one transfer from bank 0, no progress pair, no
    // cancellation point.
    const bool copied = saveSize < kBankSize
        ? copy.copyBank(kSaveBankPort, 0, saveSize, readSaveWindow)
        : copy.copyBanks(kSaveBankPort, 0, saveSize / kBankSize, saveSize, readSaveWindow);
    if (!copied || !copy.commit())
        return;

    run.logInfo(run.t("Read finished, time : ") + num(copy.elapsedMs()) + run.t("ms"));
    run.finish(true);
}

} // namespace korvo
