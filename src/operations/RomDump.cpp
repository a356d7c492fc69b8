#include "operations/RomDump.h"

#include "operations/BankCopy.h"
#include "operations/DumpReport.h"
#include "operations/DumpVerdict.h"
#include "operations/OperationTexts.h"

#include <future>

namespace korvo {

namespace {

// Fewer than one bank would make an empty image look like a dump, and more
// than kRomBankCount banks would need bank numbers the port does not have.
bool sizeSupported(RunReport& run, int32_t romSize)
{
    if (romSize >= kBankSize && romSize <= kLargestRom)
        return true;
    run.fail(RomDumpText::tr("ROM size not supported: %1 bytes.").arg(QString::number(romSize)));
    return false;
}

} // namespace

void readRom(OperationContext& ctx, const RomDumpRequest& request)
{
    const QString& fileName = request.fileName;
    int32_t romSize = request.romSize;  // the header's choice may replace it
    const bool evenWithoutCartridge = request.evenWithoutCartridge;
    const DumpChecks& checks = request.checks;
    const DumpSizeChoice& chooseSize = request.chooseSize;
    RunReport run(ctx, RunKind::RomDump);
    // A size the header may still replace is checked once it has.
    if (!chooseSize && !sizeSupported(run, romSize))
        return;
    CartridgeCopy copy(run, fileName);
    DumpDigest digest;
    copy.digestInto(digest);
    copy.readEveryBankTwice(checks.readTwice);
    CartridgeCopy::HeaderCheck sizeFromHeader;
    if (chooseSize) {
        sizeFromHeader = [&](const CartridgeHeader& header) {
            romSize = run.choose([&] { return chooseSize(header, romSize); });
            if (romSize == 0) {
                run.log(RomDumpText::tr("Nothing was dumped: no size was chosen."));
                run.decline();
                return false;
            }
            return sizeSupported(run, romSize);
        };
    }
    if (!copy.open(RomDumpText::tr("Start dumping,please wait"), evenWithoutCartridge, sizeFromHeader))
        return;
    run.phase(Phase::Reading, 0, 0);
    // The lists are read while the banks are: a large list of the user's
    // then adds nothing to the time the dump takes.
    struct Lists {
        KnownCartridges known;
        QStringList warnings;
    };
    std::future<Lists> lists = std::async(std::launch::async, [extra = checks.extraLists] {
        Lists read;
        read.known = loadKnownCartridges(extra, read.warnings);
        return read;
    });
    if (!copy.copyBanks(romSpan(romSize), romSize, readRomWindow) || !copy.commit())
        return;

    run.logInfo(RomDumpText::tr("Dump finished, time : ") + QString::number(copy.elapsedMs() / 1000) + RomDumpText::tr("S"));
    reportDump(run, digest, romSize);

    DumpOutcome outcome;
    outcome.facts = dumpFacts(digest, fileName);
    if (checks.readTwice) {
        outcome.facts.settledBanks = copy.settledBanks();
        if (outcome.facts.settledBanks.empty()) {
            run.logInfo(RomDumpText::tr("Every bank read twice and equal."));
        } else {
            QStringList banks;
            for (int bank : outcome.facts.settledBanks)
                banks << QStringLiteral("0x") + QStringLiteral("%1").arg(bank, 2, 16, QLatin1Char('0')).toUpper();
            run.log(RomDumpText::tr("Warning: the reads of bank %1 differed before two reads agreed; "
                                    "the cartridge's contacts may need cleaning.")
                        .arg(banks.join(QStringLiteral(", "))));
        }
    }
    const Lists known = lists.get();
    for (const QString& warning : known.warnings)
        run.log(warning);
    outcome.verdict = judgeDump(outcome.facts, known.known);
    // Good or doubtful, the verdict is the report's last line; the ending
    // tells which.
    run.result(outcome.verdict.line);
    run.outcome().dump = outcome;
    run.end(outcome.verdict.good ? Ending::Succeeded : Ending::Doubtful);
}

} // namespace korvo
