#include "operations/FlashWrite.h"

#include "operations/BankCopy.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <vector>

namespace korvo {

namespace {

constexpr qint64 kEraseLimitMs = 80000;  // a whole-chip erase that takes longer has failed
constexpr qint64 kBankLimitMs = 5000;    // one bank's program command, measured around the exchange

// The JEDEC (AMD-style) chip-erase sequence, each word its own command, with
// bank 0 in the ROM window: unlock, erase set-up, unlock, chip erase. The
// chip's command addresses are seen at window + address.
struct BusWord {
    uint32_t address;
    uint16_t value;
};
constexpr uint32_t kUnlock1 = kRomWindow + kFlashCommandAddress1;
constexpr uint32_t kUnlock2 = kRomWindow + kFlashCommandAddress2;
constexpr BusWord kChipErase[] = {
    {kUnlock1, 0xAA}, {kUnlock2, 0x55}, {kUnlock1, 0x80},
    {kUnlock1, 0xAA}, {kUnlock2, 0x55}, {kUnlock1, 0x10},
};

using ProgramCommand = qint64 (*)(CartridgeLink&, uint32_t, uint8_t*, int);

// The stable burn type always takes the low-speed command; otherwise the
// chip's speed class chooses (low also for a chip that is not in the table).
ProgramCommand programCommandFor(bool stableMode, SpeedClass speedClass)
{
    if (stableMode)
        return CART_PROGRAM_LOW;
    switch (speedClass) {
    case SpeedClass::High: return CART_PROGRAM_HIGH;
    case SpeedClass::Fast: return CART_PROGRAM_FAST;
    case SpeedClass::Low: break;
    }
    return CART_PROGRAM_LOW;
}

// One flash write: the file, the banks it covers and the run's reporting.
class FlashRun {
public:
    FlashRun(OperationContext& ctx, const QString& fileName, int32_t fileSize)
        : m_run(ctx, "WriteFlashThread"), m_ctx(ctx), m_fileName(fileName), m_fileSize(fileSize),
          m_banks(fileSize / kBankSize), m_firstBank(kRomBankCount - m_banks), m_timer(ctx.clock)
    {
    }

    RunReport& run() { return m_run; }
    bool acceptFile();
    bool readImage();
    // A stop asked for before the erase ends the run here, with nothing
    // erased or programmed. True when the run goes on.
    bool goOnBeforeErase();
    bool identify(FlashChipInfo& chip, bool asked);
    bool erase();
    bool setUpKey();
    bool program(ProgramCommand command);
    bool check(bool& differs);

private:
    bool refuse(const char* text, qint64 limit = 0);
    // True once the chip reads erased; otherwise the failure and its cause.
    bool pollErase(QString& failure, int& cause);
    const uint8_t* imageBank(int i) const { return m_image.data() + size_t(i) * kBankSize; }
    bool bankFailed(const char* text, int i, const char* consequence);

    RunReport m_run;
    OperationContext& m_ctx;
    QString m_fileName;
    int32_t m_fileSize;
    int m_banks;
    int m_firstBank;  // the image fills the top of the bank numbers
    Stopwatch m_timer;
    // The file as it was read at the start: programmed and checked against,
    // never changed, so a file rewritten meanwhile does not matter.
    std::vector<uint8_t> m_image;
    // First half: the bank handed to the program command, which enciphers it
    // in place; second half: the bank read back.
    std::vector<uint8_t> m_buffer;
};

bool FlashRun::refuse(const char* text, qint64 limit)
{
    // One arg() call, so that a "%3" in the file name stays as it is.
    const QString message = limit > 0 ? m_run.t(text).arg(m_fileName, num(m_fileSize), num(limit))
                                      : m_run.t(text).arg(m_fileName, num(m_fileSize));
    m_run.fail(message);
    return false;
}

// Everything about the file that can be known without the device. Bytes
// after the last whole bank would be dropped without a word, and the bank
// port has kRomBankCount banks.
bool FlashRun::acceptFile()
{
    if (m_fileSize == 0) {
        m_run.fail(m_run.t("Error file size."));
        return false;
    }
    if (m_fileSize < 0 || m_fileSize % kBankSize != 0)
        return refuse("ROM file %1 is %2 bytes, not a whole number of 64 KB banks (65536 bytes each).");
    if (m_fileSize > kLargestRom)
        return refuse("ROM file %1 is %2 bytes, more than the %3 bytes (16 MB) a cartridge holds.", kLargestRom);
    // The size was measured when the file was chosen; a file changed since
    // then is not the file the user chose.
    const QFileInfo info(m_fileName);
    if (!info.exists()) {
        m_run.fail(m_run.t("Can not read file: %1 (%2).").arg(m_fileName, errorText(ENOENT)));
        return false;
    }
    if (info.size() != m_fileSize) {
        m_run.fail(m_run.t("ROM file size changed since it was chosen: %1 (%2 bytes, was %3 bytes).")
                       .arg(m_fileName, num(info.size()), num(m_fileSize)));
        return false;
    }
    return readImage();
}

// The whole file, read once (16 MB at most): what the chip gets and what the
// check compares with.
bool FlashRun::readImage()
{
    m_image.assign(size_t(m_fileSize), 0);
    const qint64 got = m_run.platform().readFileAt(m_fileName, m_image.data(), m_fileSize, 0);
    if (got >= m_fileSize)
        return true;
    const int cause = m_run.platform().lastError();
    m_run.fail(m_run.t("Can not read file: %1 (%2).").arg(m_fileName, errorText(cause)));
    return false;
}

bool FlashRun::goOnBeforeErase()
{
    if (!m_run.cancelled())
        return true;
    m_run.fail(m_run.t("Stopped before erasing: the cartridge is unchanged."));
    return false;
}

bool FlashRun::identify(FlashChipInfo& chip, bool asked)
{
    if (!identifyFlash(m_run.link(), chip)) {
        // A device that went away answers like a mask ROM; say which it was.
        m_run.deviceFailed(m_run.t("Can not flash rewriteable wsc cartridge."), m_run.lastError());
        return false;
    }
    // Unknown ids give no size; the 16 MB limit is then the only one.
    if (chip.sizeBytes > 0 && m_fileSize > chip.sizeBytes)
        return refuse("ROM file %1 is %2 bytes, more than the flash chip's %3 bytes.", chip.sizeBytes);
    // A question names the chip itself; without one, the log says it.
    if (chip.sizeBytes == 0 && !asked)
        m_run.log(m_run.t("Warning: the flash chip's ids 0x%1/0x%2 are not in the table of known chips; its size is "
                          "unknown, so the image is only checked against the 16 MB limit.")
                      .arg(chip.manufacturerId, 2, 16, QLatin1Char('0'))
                      .arg(chip.deviceId, 2, 16, QLatin1Char('0')));
    return true;
}

// The chip erases itself once the sequence is complete; it cannot be
// stopped half-way, which the reporter passes on to the front ends.
bool FlashRun::erase()
{
    m_run.logInfo(m_run.t("Eraseing rewriteable cartridge, please wait."));
    m_timer.start();
    m_ctx.reporter.erasing(true);
    bool sent = CART_WRITE_PORT(m_run.link(), kRomBankPort, 0) != 0;
    for (const BusWord& word : kChipErase) {
        if (!sent)
            break;
        sent = CART_WRITE_WORD(m_run.link(), word.address, word.value) != 0;
    }
    if (!sent) {
        m_ctx.reporter.erasing(false);
        const int cause = m_run.lastError();
        m_run.deviceFailed(m_run.t("Can not send the chip erase command (%1).").arg(errorText(cause)), cause);
        return false;
    }
    m_run.progress(0, 1);
    QString failure;
    int cause = 0;
    const bool done = pollErase(failure, cause);
    m_ctx.reporter.erasing(false);
    if (!done) {
        m_run.deviceFailed(failure, cause);
        return false;
    }
    m_run.progress(1, 1);
    m_run.logInfo(m_run.t("Eraseing finished, time : ") + num(m_timer.elapsed() / 1000) + m_run.t("S"));
    return true;
}

// While the chip erases, reads show status bits; an erased cell reads 0xFF.
// Polled as fast as the link allows, each poll one exchange; the bar moves
// when the elapsed time does (a fast link polls several times a millisecond).
bool FlashRun::pollErase(QString& failure, int& cause)
{
    qint64 shown = -1;
    for (;;) {
        uint16_t status = 0;
        if (!CART_READ_WORD(m_run.link(), kRomWindow, status)) {
            cause = m_run.lastError();
            failure = m_run.t("Can not read the erase status (%1).").arg(errorText(cause));
            return false;
        }
        if ((status & 0xFF) == 0xFF)
            return true;
        const qint64 elapsed = m_timer.elapsed();
        if (elapsed != shown)
            m_run.progress(int(qMin(elapsed, kEraseLimitMs)), int(kEraseLimitMs));
        shown = elapsed;
        if (elapsed >= kEraseLimitMs) {
            failure = m_run.t("Time out. connection is not good.");
            return false;
        }
    }
}

// The program commands encipher their data with the device's key; without
// it the device would program garbage.
bool FlashRun::setUpKey()
{
    m_buffer.assign(size_t(2) * kBankSize, 0);
    if (!requestDeviceKey(m_run.link(), m_buffer.data())) {
        const int cause = m_run.lastError();
        m_run.deviceFailed(m_run.t("Can not read the device key (%1). Nothing was programmed; the flash chip is erased.")
                               .arg(errorText(cause)),
                           cause);
        return false;
    }
    setDeviceKey(m_run.link(), m_buffer.data());
    return true;
}

bool FlashRun::bankFailed(const char* text, int i, const char* consequence)
{
    const int cause = m_run.lastError();
    m_run.deviceFailed(m_run.t(text).arg(num(m_firstBank + i), errorText(cause)) + QLatin1Char(' ')
                           + m_run.t(consequence),
                       cause);
    return false;
}

bool FlashRun::program(ProgramCommand command)
{
    static const char kPartly[] = "The flash cartridge holds only part of the file.";
    m_run.logInfo(m_run.t("Start flashing,please wait"));
    m_run.progress(0, 1);
    m_timer.start();
    Stopwatch bankTimer(m_ctx.clock);
    uint8_t* data = m_buffer.data();
    for (int i = 0; i < m_banks; ++i) {
        // A scratch copy: the program command enciphers the buffer in place.
        std::memcpy(data, imageBank(i), kBankSize);
        if (CART_WRITE_PORT(m_run.link(), kRomBankPort, uint16_t(m_firstBank + i)) == 0)
            return bankFailed("Can not select cartridge bank %1 (%2).", i, kPartly);
        bankTimer.start();
        if (command(m_run.link(), kRomWindow, data, kBankSize) == 0)
            return bankFailed("Can not program cartridge bank %1 (%2).", i, kPartly);
        // Nothing interrupts a slow bank; it is judged once it has returned.
        if (bankTimer.elapsed() > kBankLimitMs) {
            m_run.fail(m_run.t("Time out! Please try stable burn/flash mode!"));
            return false;
        }
        m_run.progress((i + 1) * kBankSize, m_fileSize);
        if (m_run.cancelled()) {
            m_run.fail(m_run.t("Cancelled. The flash cartridge holds only part of the file."));
            return false;
        }
    }
    m_run.logInfo(m_run.t("Flashing finished, time : ") + num(m_timer.elapsed() / 1000) + m_run.t("S"));
    return true;
}

// Every bank is compared with the image read at the start; a bad bank gets one line
// with its byte offset in the file and the check goes on.
bool FlashRun::check(bool& differs)
{
    static const char kIncomplete[] = "The check is incomplete.";
    m_run.logInfo(m_run.t("Start checking,please wait"));
    m_run.progress(0, 1);
    uint8_t* fromCart = m_buffer.data() + kBankSize;
    for (int i = 0; i < m_banks; ++i) {
        if (CART_WRITE_PORT(m_run.link(), kRomBankPort, uint16_t(m_firstBank + i)) == 0)
            return bankFailed("Can not select cartridge bank %1 (%2).", i, kIncomplete);
        if (m_run.link().readBus(kRomWindow, fromCart, kBankSize) < kBankSize)
            return bankFailed("Can not read cartridge bank %1 (%2).", i, kIncomplete);
        if (std::memcmp(imageBank(i), fromCart, kBankSize) != 0) {
            m_run.log(m_run.t("Check error, bolock  :") + num(qint64(i) * kBankSize));
            differs = true;
        }
        m_run.progress((i + 1) * kBankSize, m_fileSize);
        if (m_run.cancelled()) {
            m_run.fail(m_run.t("Cancelled. The check is incomplete."));
            return false;
        }
    }
    return true;
}

} // namespace

void writeFlash(OperationContext& ctx, const QString& fileName, bool verifyAfterWrite, bool stableMode,
                int32_t fileSize, const FlashEraseConfirm& confirmErase)
{
    FlashRun flash(ctx, fileName, fileSize);
    // A stop is looked at after every step before the erase: until then the
    // cartridge is unchanged and the run can end without harm.
    if (!flash.acceptFile() || !flash.goOnBeforeErase() || !flash.run().openDevice() || !flash.goOnBeforeErase())
        return;
    FlashChipInfo chip;
    if (!flash.identify(chip, bool(confirmErase)) || !flash.goOnBeforeErase())
        return;
    if (confirmErase && !confirmErase(chip)) {
        flash.run().finish(false);
        return;
    }
    if (!flash.goOnBeforeErase() || !flash.erase() || !flash.setUpKey() || !flash.program(programCommandFor(stableMode, chip.speedClass)))
        return;
    bool differs = false;
    if (verifyAfterWrite && !flash.check(differs))
        return;
    if (verifyAfterWrite && !differs)
        flash.run().logInfo(flash.run().t("Check passed: every bank equals the file."));
    // A difference found by the check is a failed write, not a success.
    flash.run().finish(!differs);
}

} // namespace korvo
