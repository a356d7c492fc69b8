#include "operations/RomDump.h"

#include "operations/BankCopy.h"
#include "operations/DumpReport.h"

namespace korvo {

void readRom(OperationContext& ctx, const QString& fileName, int32_t romSize, bool evenWithoutCartridge)
{
    RunReport run(ctx, "ReadROMThread");
    // Fewer than one bank would make an empty image look like a dump, and more
    // than kRomBankCount banks would need bank numbers the port does not have.
    if (romSize < kBankSize || romSize > kLargestRom) {
        run.fail(run.t("ROM size not supported: %1 bytes.").arg(num(romSize)));
        return;
    }
    CartridgeCopy copy(run, fileName);
    DumpDigest digest;
    copy.digestInto(digest);
    if (!copy.open("Start dumping,please wait", evenWithoutCartridge))
        return;
    // The top banks of the bank numbers, so the last one read is always
    // 0xFF, whatever the size.
    const int count = romSize / kBankSize;
    if (!copy.copyBanks(kRomBankPort, kRomBankCount - count, count, romSize, readRomWindow) || !copy.commit())
        return;

    run.log(run.t("Dump finished, time : ") + num(copy.elapsedMs() / 1000) + run.t("S"));
    reportDump(run, digest, romSize);
    run.finish(true);
}

} // namespace korvo
