#include "operations/RomDump.h"

#include "operations/BankCopy.h"

#include <vector>

namespace korvo {

void readRom(OperationContext& ctx, const QString& fileName, int32_t romSize)
{
    RunReport run(ctx, "ReadROMThread");
    // Fewer than one bank would make an empty image look like a dump, and more
    // than 256 banks would need bank numbers the port does not have.
    if (romSize < kBankSize || romSize > kLargestRom) {
        run.fail(run.t("ROM size not supported: %1 bytes.").arg(num(romSize)));
        return;
    }
    if (!run.openDevice())
        return;

    std::vector<uint8_t> buffer(kBankSize);
    run.log(run.t("Start dumping,please wait"));
    Stopwatch timer(ctx.clock);
    timer.start();

    OutputFile out(run.platform(), fileName);
    if (!out.isOpen()) {
        reportCreateFailed(run, out);
        return;
    }

    // The top banks of the 256 bank numbers, so the last one read is always
    // 0xFF, whatever the size.
    const int count = romSize / kBankSize;
    const int first = 256 - count;
    const auto readRomWindow = [&run](uint8_t* dest, int length) {
        return run.link().readBus(kRomWindow, dest, length) >= length;
    };
    for (int i = 0; i < count; ++i) {
        if (!copyBank(run, out, kRomBankPort, first + i, buffer.data(), kBankSize, readRomWindow))
            return;
        ctx.reporter.progress((i + 1) * kBankSize, romSize);
        if (run.cancelled()) {
            reportCancelled(run, out);  // the whole banks read so far stay in FILE.part
            return;
        }
    }
    if (!commitOutput(run, out))
        return;

    run.log(run.t("Dump finished, time : ") + num(timer.elapsed() / 1000) + run.t("S"));
    run.finish(true);
}

} // namespace korvo
