#include "operations/SaveWrite.h"

#include "operations/BankCopy.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <vector>

namespace korvo {

namespace {

// One piece of the save file, read afresh: it must deliver every byte the step
// needs, so that no byte that was never read goes to the cartridge.
bool readSavePiece(RunReport& run, const QString& fileName, uint8_t* dest, int length, qint64 offset,
                   const char* consequence)
{
    const qint64 got = run.platform().readFileAt(fileName, dest, length, offset);
    if (got >= length)
        return true;
    const int cause = run.platform().lastError();
    QString message = run.t("Can not read file: %1 (%2).").arg(fileName, errorText(cause));
    if (consequence)
        message += QLatin1Char(' ') + run.t(consequence);
    run.fail(message);
    return false;
}

} // namespace

void writeRam(OperationContext& ctx, const QString& fileName, bool verifyAfterWrite, int32_t fileSize)
{
    RunReport run(ctx, "WriteRamThread");
    if (fileSize == 0) {
        run.fail(run.t("Error file size."));
        return;
    }
    // Bytes past the last whole bank would be dropped without a word, and a
    // file larger than any save memory is not a save file.
    if (fileSize < 0 || fileSize > kLargestSave || (fileSize >= kBankSize && fileSize % kBankSize != 0)) {
        run.fail(run.t("Save file size not supported: %1 bytes.").arg(num(fileSize)));
        return;
    }
    // The size was measured when the file was chosen; a file changed since
    // then is not the file the user chose.
    const QFileInfo info(fileName);
    if (!info.exists()) {
        run.fail(run.t("Can not read file: %1 (%2).").arg(fileName, errorText(ENOENT)));
        return;
    }
    if (info.size() != fileSize) {
        run.fail(run.t("Save file size changed since it was chosen: %1 (%2 bytes, was %3 bytes).")
                     .arg(fileName, num(info.size()), num(fileSize)));
        return;
    }
    if (!run.openDevice())
        return;

    // Lower half: the file's piece to write, then the bytes read back; upper
    // half: the file's piece during the check.
    std::vector<uint8_t> buffer(2 * kBankSize);
    uint8_t* lower = buffer.data();
    uint8_t* upper = buffer.data() + kBankSize;
    run.log(run.t("Start writing,please wait"));
    ctx.reporter.progress(0, 1);
    Stopwatch timer(ctx.clock);
    timer.start();

    const bool small = fileSize < kBankSize;
    const int banks = small ? 1 : fileSize / kBankSize;
    const int bankBytes = small ? fileSize : kBankSize;

    for (int i = 0; i < banks; ++i) {
        if (CART_WRITE_PORT(run.link(), kSaveBankPort, uint16_t(i)) == 0) {
            const int cause = run.lastError();
            run.deviceFailed(run.t("Can not select save bank %1 (%2). The save memory is only partly written.")
                                 .arg(num(i), errorText(cause)),
                             cause);
            return;
        }
        // Banks before this one already hold the new data.
        if (!readSavePiece(run, fileName, lower, bankBytes, qint64(i) * kBankSize,
                           i > 0 ? "The save memory is only partly written." : nullptr))
            return;
        if (CART_WRITE_BLOCK(run.link(), kSaveWindow, lower, bankBytes) == 0) {
            const int cause = run.lastError();
            run.deviceFailed(run.t("Can not write save bank %1 (%2). The save memory is only partly written.")
                                 .arg(num(i), errorText(cause)),
                             cause);
            return;
        }
        if (small)
            break;  // the single transfer has no progress pair and no cancellation point
        ctx.reporter.progress((i + 1) * kBankSize, fileSize);
        if (run.cancelled()) {
            run.finish(false);
            return;
        }
    }
    run.log(run.t("Writing finished, time : ") + num(timer.elapsed()) + run.t("ms"));

    bool differs = false;
    if (verifyAfterWrite) {
        ctx.reporter.progress(0, 1);
        run.log(run.t("Start checking,please wait"));
        for (int i = 0; i < banks; ++i) {
            if (CART_WRITE_PORT(run.link(), kSaveBankPort, uint16_t(i)) == 0) {
                const int cause = run.lastError();
                run.deviceFailed(run.t("Can not select save bank %1 (%2). The check is incomplete.")
                                     .arg(num(i), errorText(cause)),
                                 cause);
                return;
            }
            if (!readSaveWindow(run.link(), lower, bankBytes)) {
                const int cause = run.lastError();
                run.deviceFailed(run.t("Can not read save bank %1 (%2). The check is incomplete.")
                                     .arg(num(i), errorText(cause)),
                                 cause);
                return;
            }
            if (!readSavePiece(run, fileName, upper, bankBytes, qint64(i) * kBankSize,
                               "The check is incomplete."))
                return;
            // One line per bad bank, naming the bank's byte offset in the file;
            // the check goes on with the next bank.
            if (std::memcmp(lower, upper, size_t(bankBytes)) != 0) {
                run.log(run.t("Check error, bolock  :") + num(qint64(i) * kBankSize));
                differs = true;
            }
            if (small)
                break;
            ctx.reporter.progress((i + 1) * kBankSize, fileSize);
            if (run.cancelled()) {
                run.finish(false);
                return;
            }
        }
    }
    // A difference found by the check is a failed write, not a success.
    run.finish(!differs);
}

} // namespace korvo
