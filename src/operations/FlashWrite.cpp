#include "operations/FlashWrite.h"

#include "cart/HeaderRead.h"
#include "operations/BankCopy.h"
#include "operations/KeptCopies.h"
#include "operations/OperationTexts.h"
#include "operations/FlashChanges.h"
#include "operations/FlashRun.h"
#include "operations/ReadTwice.h"
#include "platform/UserFolders.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <vector>

namespace korvo {

namespace {

constexpr qint64 kEraseLimitMs = 80000;  // a whole-chip erase that takes longer has failed
constexpr qint64 kBankLimitMs = 5000;    // one bank's program command, measured around the exchange

const char kSelectFailed[] =
    QT_TRANSLATE_NOOP("FlashWrite", "Can not select the file's bank %1 of %2 (file offset 0x%3) on the cartridge: %4.");
const char kReadFailed[] =
    QT_TRANSLATE_NOOP("FlashWrite", "Can not read the file's bank %1 of %2 (file offset 0x%3) from the cartridge: %4.");

// The JEDEC (AMD-style) chip-erase sequence, each word its own command, with
// bank 0 in the ROM window: unlock, erase set-up, unlock, chip erase. The
// chip's command addresses are seen at window + address.
constexpr BusWord kChipErase[] = {
    {kUnlock1, 0xAA}, {kUnlock2, 0x55}, {kUnlock1, 0x80},
    {kUnlock1, 0xAA}, {kUnlock2, 0x55}, {kUnlock1, 0x10},
};

} // namespace

// The stable burn type always takes the low-speed command; otherwise the
// chip's speed class chooses (low also for a chip that is not in the table).
ProgramCommand programCommandFor(BurnType burnType, SpeedClass speedClass)
{
    if (burnType == BurnType::Stable)
        return CART_PROGRAM_LOW;
    switch (speedClass) {
    case SpeedClass::High: return CART_PROGRAM_HIGH;
    case SpeedClass::Fast: return CART_PROGRAM_FAST;
    case SpeedClass::Low: break;
    }
    return CART_PROGRAM_LOW;
}

FlashRun::FlashRun(OperationContext& ctx, const QString& fileName, int32_t fileSize)
    : m_run(ctx, RunKind::FlashWrite), m_ctx(ctx), m_fileName(fileName), m_fileSize(fileSize),
      m_banks(fileSize / kBankSize), m_firstBank(kRomBankCount - m_banks), m_timer(ctx.clock)
{
    m_run.outcome().file = fileName;
    m_run.outcome().fileBanks = m_banks;
}

bool FlashRun::refuse(const char* text, qint64 limit)
{
    // One arg() call, so that a "%3" in the file name stays as it is.
    const QString message = limit > 0 ? FlashWriteText::tr(text).arg(m_fileName, QString::number(m_fileSize), QString::number(limit))
                                      : FlashWriteText::tr(text).arg(m_fileName, QString::number(m_fileSize));
    m_run.fail(message);
    return false;
}

// Everything about the file that can be known without the device. Bytes
// after the last whole bank would be dropped without a word, and the bank
// port has kRomBankCount banks.
bool FlashRun::acceptFile()
{
    if (m_fileSize == 0) {
        m_run.fail(FlashWriteText::tr("Error file size."));
        return false;
    }
    if (m_fileSize < 0 || m_fileSize % kBankSize != 0)
        return refuse(QT_TRANSLATE_NOOP("FlashWrite", "ROM file %1 is %2 bytes, not a whole number of 64 KB banks "
                                                      "(65536 bytes each)."));
    if (m_fileSize > kLargestRom)
        return refuse(QT_TRANSLATE_NOOP("FlashWrite", "ROM file %1 is %2 bytes, more than the %3 bytes (16 MB) a "
                                                      "cartridge holds."),
                      kLargestRom);
    return unchangedSinceChosen(
               m_run, m_fileName, m_fileSize, FlashWriteText::tr("Can not read file: %1 (%2)."),
               FlashWriteText::tr("ROM file size changed since it was chosen: %1 (%2 bytes, was %3 bytes)."))
           && readImage();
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
    m_run.fail(FlashWriteText::tr("Can not read file: %1 (%2).").arg(m_fileName, errorText(cause)));
    return false;
}

bool FlashRun::goOnBeforeErase()
{
    if (!m_run.cancelled())
        return true;
    m_run.cancel(FlashWriteText::tr("Stopped before erasing: the cartridge is unchanged."));
    return false;
}

bool FlashRun::identify(FlashChipInfo& chip, bool asked)
{
    if (!identifyFlash(m_run.link(), chip)) {
        // A device that went away answers like a mask ROM; say which it was.
        const int cause = m_run.lastError();
        if (isDeviceGone(cause)) {
            m_run.deviceFailed(FlashWriteText::tr("Can not flash rewriteable wsc cartridge."), cause);
            return false;
        }
        m_run.log(FlashWriteText::tr("Can not flash rewriteable wsc cartridge."));
        m_run.fail(FlashWriteText::tr("No flash chip answered: this cartridge is not rewritable."));
        return false;
    }
    m_chip = chip;
    // Unknown ids give no size; the 16 MB limit is then the only one.
    if (chip.sizeBytes > 0 && m_fileSize > chip.sizeBytes)
        return refuse(QT_TRANSLATE_NOOP("FlashWrite", "ROM file %1 is %2 bytes, more than the flash chip's %3 bytes."),
                      chip.sizeBytes);
    // A question names the chip itself; without one, the log says it.
    if (chip.sizeBytes == 0 && !asked)
        m_run.log(FlashWriteText::tr("Warning: the flash chip's ids 0x%1/0x%2 are not in the table of known chips; its "
                                     "size is unknown, so the image is only checked against the 16 MB limit.")
                      .arg(chip.manufacturerId, 2, 16, QLatin1Char('0'))
                      .arg(chip.deviceId, 2, 16, QLatin1Char('0')));
    return true;
}

// The chip erases itself once the sequence is complete; it cannot be
// stopped half-way, which the reporter passes on to the front ends.
bool FlashRun::erase()
{
    m_run.logInfo(FlashWriteText::tr("Eraseing rewriteable cartridge, please wait."));
    m_run.phase(Phase::ChipErase, typicalChipEraseMs(m_chip), programMs() + m_checkMs,
                [](PhaseStart& p) { p.limitMs = kEraseLimitMs; });
    m_timer.start();
    if (!eraseAndWait(0, kChipErase, std::size(kChipErase), kRomWindow, kEraseLimitMs, true,
                      QT_TRANSLATE_NOOP("FlashWrite", "Can not send the chip erase command (%1)."),
                      FlashWriteText::tr("Time out. connection is not good."), MemoryState::Erased))
        return false;
    m_run.progress(1, 1);
    m_run.logInfo(FlashWriteText::tr("Eraseing finished, time : ") + QString::number(m_timer.elapsed() / 1000)
                  + FlashWriteText::tr("S"));
    return true;
}

bool FlashRun::eraseAndWait(int bank, const BusWord* words, size_t count, uint32_t pollAddress, qint64 limitMs,
                            bool showProgress, const char* sendFailure, const QString& timeout, MemoryState erased)
{
    // The limit counts from the first command of the sequence.
    Stopwatch timer(m_ctx.clock);
    timer.start();
    m_ctx.reporter.erasing(true);
    bool sent = CART_WRITE_PORT(m_run.link(), kRomBankPort, uint16_t(bank)) != 0;
    for (size_t k = 0; sent && k < count; ++k)
        sent = CART_WRITE_WORD(m_run.link(), words[k].address, words[k].value) != 0;
    if (!sent) {
        m_ctx.reporter.erasing(false);
        const int cause = m_run.lastError();
        m_run.deviceFailed(FlashWriteText::tr(sendFailure).arg(errorText(cause)), cause);
        return false;
    }
    // The chip has the whole sequence: from here on it changes.
    if (m_run.outcome().memory != MemoryState::PartlyWritten)
        m_run.outcome().memory = erased;
    if (showProgress)
        m_run.progress(0, 1);
    QString failure;
    int cause = 0;
    const bool done = pollErase(timer, pollAddress, limitMs, showProgress, timeout, failure, cause);
    m_ctx.reporter.erasing(false);
    if (!done)
        m_run.deviceFailed(failure, cause);
    return done;
}

// While the chip erases, reads show status bits; an erased cell reads 0xFF.
// Polled as fast as the link allows, each poll one exchange; the bar moves
// when the elapsed time does (a fast link polls several times a millisecond).
bool FlashRun::pollErase(const Stopwatch& timer, uint32_t address, qint64 limitMs, bool showProgress,
                         const QString& timeout, QString& failure, int& cause)
{
    qint64 shown = -1;
    for (;;) {
        uint16_t status = 0;
        if (!CART_READ_WORD(m_run.link(), address, status)) {
            cause = m_run.lastError();
            failure = FlashWriteText::tr("Can not read the erase status (%1).").arg(errorText(cause));
            return false;
        }
        if ((status & 0xFF) == 0xFF)
            return true;
        const qint64 elapsed = timer.elapsed();
        if (showProgress && elapsed != shown)
            m_run.progress(int(qMin(elapsed, limitMs)), int(limitMs));
        shown = elapsed;
        if (elapsed >= limitMs) {
            failure = timeout;
            return false;
        }
    }
}

// The program commands encipher their data with the device's key; without
// it the device would program garbage.
bool FlashRun::setUpKey(bool erased)
{
    m_buffer.assign(size_t(2) * kBankSize, 0);
    if (!requestDeviceKey(m_run.link(), m_buffer.data())) {
        const int cause = m_run.lastError();
        m_run.deviceFailed((erased
                                ? FlashWriteText::tr("Can not read the device key (%1). Nothing was programmed; the "
                                                     "flash chip is erased.")
                                : FlashWriteText::tr("Can not read the device key (%1). The cartridge is unchanged."))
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
    // Named once, as the file's bank with its offset (the port's number of
    // it is another), with the state left and what to do next.
    m_run.deviceFailed(FlashWriteText::tr(text).arg(
                           QString::number(i), QString::number(m_banks), QString::number(qint64(i) * kBankSize, 16).toUpper(), errorText(cause))
                           + QLatin1Char(' ') + FlashWriteText::tr(consequence) + QLatin1Char(' ')
                           + (isDeviceGone(cause) ? FlashWriteText::tr("Plug the device back in and flash again.")
                                                  : FlashWriteText::tr("Flash again.")),
                       cause);
    return false;
}

qint64 FlashRun::programMs(const std::vector<bool>* only) const
{
    qint64 banks = 0;
    for (int i = 0; i < m_banks; ++i)
        banks += !only || (*only)[size_t(i)];
    return nominalWriteMs(banks * kBankSize);
}

bool FlashRun::program(ProgramCommand command, const std::vector<bool>* only)
{
    static const char kPartly[] = QT_TRANSLATE_NOOP("FlashWrite", "The flash cartridge holds only part of the file.");
    RunOutcome& outcome = m_run.outcome();
    m_run.logInfo(FlashWriteText::tr("Start flashing,please wait"));
    m_run.phase(Phase::Programming, programMs(only), m_checkMs);
    m_run.progress(0, 1);
    m_timer.start();
    Stopwatch bankTimer(m_ctx.clock);
    uint8_t* data = m_buffer.data();
    for (int i = 0; i < m_banks; ++i) {
        if (only && !(*only)[size_t(i)])
            continue;
        // A scratch copy: the program command enciphers the buffer in place.
        std::memcpy(data, imageBank(i), kBankSize);
        if (CART_WRITE_PORT(m_run.link(), kRomBankPort, uint16_t(m_firstBank + i)) == 0)
            return bankFailed(kSelectFailed, i, kPartly);
        bankTimer.start();
        // From the first program command on, the chip no longer holds what it did.
        outcome.memory = MemoryState::PartlyWritten;
        if (command(m_run.link(), kRomWindow, data, kBankSize) == 0)
            return bankFailed(QT_TRANSLATE_NOOP("FlashWrite", "Can not program the file's bank %1 of %2 (file offset "
                                                              "0x%3) into the cartridge: %4."),
                              i, kPartly);
        ++outcome.banksWritten;
        outcome.lastBankWritten = i;
        outcome.bytes += kBankSize;
        // Nothing interrupts a slow bank; it is judged once it has returned.
        if (bankTimer.elapsed() > kBankLimitMs) {
            m_run.fail(FlashWriteText::tr("Time out! Please try stable burn/flash mode!"));
            return false;
        }
        m_run.progress((i + 1) * kBankSize, m_fileSize);
        if (m_run.cancelled()) {
            bool more = false;
            for (int j = i + 1; j < m_banks && !more; ++j)
                more = !only || (*only)[size_t(j)];
            if (!more) {
                outcome.memory = MemoryState::Written;
                m_run.cancel(FlashWriteText::tr("Cancelled after the last bank: the flash cartridge holds the whole "
                                                "file; it was not checked."));
                return false;
            }
            m_run.cancel(
                FlashWriteText::tr("Cancelled. The flash cartridge holds only part of the file.") + QLatin1Char(' ')
                + FlashWriteText::tr("The last bank written is the file's bank %1 of %2.").arg(QString::number(i), QString::number(m_banks)));
            return false;
        }
    }
    outcome.memory = MemoryState::Written;
    m_run.logInfo(FlashWriteText::tr("Flashing finished, time : ") + QString::number(m_timer.elapsed() / 1000)
                  + FlashWriteText::tr("S"));
    return true;
}

bool FlashRun::readBank(int i, uint8_t* dest, const char* consequence)
{
    if (CART_WRITE_PORT(m_run.link(), kRomBankPort, uint16_t(m_firstBank + i)) == 0)
        return bankFailed(kSelectFailed, i, consequence);
    if (m_run.link().readBus(kRomWindow, dest, kBankSize) < kBankSize)
        return bankFailed(kReadFailed, i, consequence);
    return true;
}

bool FlashRun::readBankTwice(int i, uint8_t* dest, uint8_t* scratch, const char* consequence)
{
    if (CART_WRITE_PORT(m_run.link(), kRomBankPort, uint16_t(m_firstBank + i)) == 0)
        return bankFailed(kSelectFailed, i, consequence);
    switch (readTwice(m_run.link(), readRomWindow, dest, scratch, kBankSize)) {
    case ReadAgreement::Equal:
        return true;
    case ReadAgreement::Settled:
        m_run.log(FlashWriteText::tr("Warning: the reads of cartridge bank %1 differed before two reads agreed; the "
                                     "cartridge's contacts may need cleaning.")
                      .arg(QString::number(m_firstBank + i)));
        return true;
    case ReadAgreement::Failed:
        return bankFailed(kReadFailed, i, consequence);
    case ReadAgreement::NeverSettled:
        break;
    }
    m_run.fail(FlashWriteText::tr("The file's bank %1 of %2 (file offset 0x%3) read differently on the cartridge "
                                  "every time, %n reads, so what it holds is not known. Clean the cartridge's contacts "
                                  "and flash again.",
                                  nullptr, 2 + kExtraReads)
                   .arg(QString::number(i), QString::number(m_banks), QString::number(qint64(i) * kBankSize, 16).toUpper())
               + QLatin1Char(' ') + FlashWriteText::tr(consequence));
    return false;
}

// Every bank is compared with the image read at the start; a bad bank gets one line
// with its byte offset in the file and the check goes on.
bool FlashRun::check(bool& differs)
{
    static const char kIncomplete[] = QT_TRANSLATE_NOOP("FlashWrite", "The check is incomplete.");
    m_run.logInfo(FlashWriteText::tr("Start checking,please wait"));
    m_run.phase(Phase::Checking, m_checkMs, 0);
    m_run.progress(0, 1);
    // A write that had nothing to program never needed the key's buffer.
    m_buffer.resize(size_t(2) * kBankSize);
    uint8_t* fromCart = m_buffer.data() + kBankSize;
    for (int i = 0; i < m_banks; ++i) {
        if (!readBank(i, fromCart, kIncomplete))
            return false;
        if (std::memcmp(imageBank(i), fromCart, kBankSize) != 0) {
            m_run.log(FlashWriteText::tr("Check error, bolock  :") + QString::number(qint64(i) * kBankSize));
            differs = true;
        }
        m_run.progress((i + 1) * kBankSize, m_fileSize);
        if (m_run.cancelled()) {
            m_run.cancel(FlashWriteText::tr("Cancelled. The check is incomplete."));
            return false;
        }
    }
    return true;
}

void writeFlash(OperationContext& ctx, const FlashWriteRequest& request)
{
    const QString& fileName = request.fileName;
    const int32_t fileSize = request.fileSize;
    const bool verifyAfterWrite = request.verifyAfterWrite;
    const FlashEraseConfirm& confirmErase = request.confirmErase;
    const FlashErase erase = request.erase;
    const FlashBackup& backup = request.backup;
    FlashRun flash(ctx, fileName, fileSize);
    flash.checkAfterWriting(verifyAfterWrite);
    // A stop is looked at after every step before the erase: until then the
    // cartridge is unchanged and the run can end without harm.
    if (!flash.acceptFile() || !flash.goOnBeforeErase())
        return;
    // The copy needs a folder to go to; where the environment names none,
    // the run ends before the device is reached.
    if (backup.make && backup.folder.isEmpty() && keptCopiesFolder(CopyKind::Flash).isEmpty()) {
        flash.run().fail(FlashWriteText::tr("Can not keep a copy of the cartridge: neither %1 nor HOME names a "
                                            "folder (an absolute path) to keep it in. Set one of them. Nothing was "
                                            "erased.")
                             .arg(QLatin1String(userDataFolder().variable)));
        return;
    }
    if (!flash.run().openDevice() || !flash.goOnBeforeErase())
        return;
    FlashWritePlan plan;
    if (!flash.identify(plan.chip, bool(confirmErase)) || !flash.goOnBeforeErase())
        return;
    // The copy is named after the header the chip holds now (a bus read, no command).
    if (backup.make) {
        const CartridgeHeaderRead header = readCartridgeHeader(flash.run().link());
        if (!header.readable) {
            flash.run().deviceFailed(FlashWriteText::tr("Can not read cartridge header. Nothing was erased."),
                                     header.error);
            return;
        }
        plan.backupPath = freeKeptCopyPath(backup.folder.isEmpty() ? keptCopiesFolder(CopyKind::Flash) : backup.folder,
                                           header.header, QDateTime::currentDateTime(),
                                           header.header.colour ? QStringLiteral(".wsc") : QStringLiteral(".ws"));
    }
    if (confirmErase && !flash.run().ask([&] { return confirmErase(plan); })) {
        flash.run().decline();
        return;
    }
    std::optional<ChipCopy> copy;
    if (backup.make) {
        copy.emplace(flash, plan.backupPath, plan.chip.sizeBytes);
        // The chip erase: the whole chip read here; only what changes: the
        // banks below the image, the comparison reading the rest.
        const bool chipErase = erase == FlashErase::Chip;
        const qint64 after = chipErase ? typicalChipEraseMs(plan.chip) + flash.programMs() + flash.checkMs()
                                       : nominalReadMs(qint64(flash.banks()) * kBankSize) + flash.programMs()
                                             + flash.checkMs();
        if (!flash.goOnBeforeErase() || !copy->open(chipErase ? kRomBankCount : flash.firstBank(), after))
            return;
    }
    const ProgramCommand command = programCommandFor(request.burnType, plan.chip.speedClass);
    if (erase == FlashErase::Changed) {
        if (!writeChangedBanks(flash, command, copy ? &*copy : nullptr))
            return;
    } else {
        if (copy
            && (!copy->readUpTo(kRomBankCount)
                || !copy->finish(!copy->holdsTheResult(), copy->blank() ? kCopyOfBlank : kCopyOfResult)))
            return;
        if (!flash.goOnBeforeErase() || !flash.erase() || !flash.setUpKey() || !flash.program(command))
            return;
    }
    bool differs = false;
    if (verifyAfterWrite && !flash.check(differs))
        return;
    if (verifyAfterWrite && !differs)
        flash.run().logInfo(FlashWriteText::tr("Check passed: every bank equals the file."));
    // A difference found by the check is a failed write, not a success.
    flash.run().finish(!differs);
}

} // namespace korvo
