#include "workers/CartridgeOperations.h"

#include "device/CartridgeCommands.h"
#include "workers/OperationTexts.h"
#include "workers/OutputFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <vector>

namespace korvo {

namespace {

constexpr int32_t kLargestRom = 0x1000000;   // 256 banks: every bank number there is
constexpr int32_t kLargestSave = 0x80000;    // 4 Mbit, the largest save of the header table

QString num(qint64 value)
{
    return QString::number(value, 10);
}

// Reporting shared by the three operations.
class Run {
public:
    Run(OperationContext& ctx, const char* context) : m_ctx(ctx), m_context(context) {}

    // Every text is looked up in the context of the worker class that runs
    // the operation (OperationTexts.cpp lists them for lupdate).
    QString t(const char* text) const { return operationText(m_context, text); }
    void log(const QString& text) { m_ctx.reporter.log(text); }

    // The last two signals of every run: a full bar, then the one result.
    void finish(bool success)
    {
        m_ctx.reporter.progress(1, 1);
        m_ctx.reporter.result(success ? 1 : 0);
    }
    void fail(const QString& message)
    {
        log(message);
        finish(false);
    }
    // A device exchange failed: name it, say so when the device went away.
    void deviceFailed(const QString& message, int cause)
    {
        log(message);
        if (isDeviceGone(cause))
            log(t("Device removed."));
        finish(false);
    }

    // Steps 3 and 4 of every cartridge run: find the device, prepare the bus.
    bool openDevice()
    {
        if (!m_ctx.link.findDevice("ZIR")) {
            fail(t("Can not found ZIR Driver."));
            return false;
        }
        if (CART_INIT(m_ctx.link) == 0) {
            fail(t("Initialize device error."));
            return false;
        }
        return true;
    }

    bool cancelled() const { return m_ctx.cancelRequested.load() != 0; }
    CartridgeLink& link() { return m_ctx.link; }
    Platform& platform() { return m_ctx.link.platform(); }
    int lastError() const { return m_ctx.link.lastError(); }

private:
    OperationContext& m_ctx;
    const char* m_context;
};

// Reads one bank of the bus window in full. CART_READ reports a short answer
// as fewer bytes (or 1024 for the one-block answer of a small read).
bool readSaveWindow(CartridgeLink& link, uint8_t* dest, int count)
{
    return CART_READ(link, kSaveWindow, dest, count) >= count;
}

// The output file's own failures: creation, a short write, a close.
void reportCreateFailed(Run& run, const QString& fileName, int cause)
{
    run.fail(run.t("Can not create file: %1 (%2)").arg(fileName, errorText(cause)));
}

void reportWriteFailed(Run& run, OutputFile& out, int cause)
{
    out.close();
    run.fail(run.t("Can not write file: %1 (%2). The file is incomplete.").arg(out.path(), errorText(cause)));
}

bool closeOutput(Run& run, OutputFile& out)
{
    if (out.close())
        return true;
    run.fail(run.t("Can not close file: %1 (%2). The file may be incomplete.")
                 .arg(out.path(), errorText(out.closeError())));
    return false;
}

// A bank that could not be selected or read while an output file is open: the
// file keeps the whole banks before it.
void reportBankFailed(Run& run, OutputFile& out, const char* text, int bank, int cause)
{
    out.close();
    run.deviceFailed(run.t(text).arg(num(bank), errorText(cause), out.path()), cause);
}

// Selects a bank, reads `length` bytes of its window with `read` and appends
// them to the output file. On a failure it reports what failed (the file
// keeps the whole banks before this one) and returns false.
template <typename ReadWindow>
bool copyBank(Run& run, OutputFile& out, uint32_t port, int bank, uint8_t* buffer, int length, ReadWindow read)
{
    if (CART_WRITE_PORT(run.link(), port, uint16_t(bank)) == 0) {
        reportBankFailed(run, out, "Can not select cartridge bank %1 (%2). The file %3 is incomplete.", bank,
                         run.lastError());
        return false;
    }
    if (!read(buffer, length)) {
        reportBankFailed(run, out, "Can not read cartridge bank %1 (%2). The file %3 is incomplete.", bank,
                         run.lastError());
        return false;
    }
    if (!out.write(buffer, length)) {
        reportWriteFailed(run, out, out.writeError());
        return false;
    }
    return true;
}

} // namespace

void readRom(OperationContext& ctx, const QString& fileName, int32_t romSize)
{
    Run run(ctx, "ReadROMThread");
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
        reportCreateFailed(run, fileName, out.openError());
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
            out.close();  // the whole banks read so far stay in the file
            run.finish(false);
            return;
        }
    }
    if (!closeOutput(run, out))
        return;

    run.log(run.t("Dump finished, time : ") + num(timer.elapsed() / 1000) + run.t("S"));
    run.finish(true);
}

void readRam(OperationContext& ctx, const QString& fileName, int32_t saveSize, int32_t saveType)
{
    Run run(ctx, "ReadRamThread");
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
        reportCreateFailed(run, fileName, out.openError());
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
                out.close();
                run.finish(false);
                return;
            }
        }
    }
    if (!closeOutput(run, out))
        return;

    run.log(run.t("Read finished, time : ") + num(timer.elapsed()) + run.t("ms"));
    run.finish(true);
}

namespace {

// One piece of the save file, read afresh: it must deliver every byte the step
// needs, so that no byte that was never read goes to the cartridge.
bool readSavePiece(Run& run, const QString& fileName, uint8_t* dest, int length, qint64 offset,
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
    Run run(ctx, "WriteRamThread");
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
