#include "operations/SaveRead.h"

#include "operations/BankCopy.h"

#include <vector>

namespace korvo {

void readRam(OperationContext& ctx, const QString& fileName, int32_t saveSize, int32_t saveType)
{
    RunReport run(ctx, "ReadRamThread");
    if (saveSize == 0) {
        run.fail(run.t("Error save size."));
        return;
    }
    if (saveType != 1) {
        run.fail(run.t("Not support."));
        return;
    }
    // A negative size would be taken for a small save; more than 4 Mbit is no
    // save memory a cartridge has.
    if (saveSize < 0 || saveSize > kLargestSave) {
        run.fail(run.t("Save size not supported: %1 bytes.").arg(num(saveSize)));
        return;
    }
    if (!run.openDevice())
        return;

    std::vector<uint8_t> buffer(kBankSize);
    run.log(run.t("Start reading,please wait"));
    Stopwatch timer(ctx.clock);
    timer.start();

    OutputFile out(run.platform(), fileName);
    if (!out.isOpen()) {
        reportCreateFailed(run, out);
        return;
    }

    const auto readRamWindow = [&run](uint8_t* dest, int length) {
        return readSaveWindow(run.link(), dest, length);
    };
    if (saveSize < kBankSize) {
        // One transfer from bank 0: no progress pair, no cancellation point.
        if (!copyBank(run, out, kSaveBankPort, 0, buffer.data(), saveSize, readRamWindow))
            return;
    } else {
        const int banks = saveSize / kBankSize;
        for (int i = 0; i < banks; ++i) {
            if (!copyBank(run, out, kSaveBankPort, i, buffer.data(), kBankSize, readRamWindow))
                return;
            ctx.reporter.progress((i + 1) * kBankSize, saveSize);
            if (run.cancelled()) {
                reportCancelled(run, out);
                return;
            }
        }
    }
    if (!commitOutput(run, out))
        return;

    run.log(run.t("Read finished, time : ") + num(timer.elapsed()) + run.t("ms"));
    run.finish(true);
}

} // namespace korvo
