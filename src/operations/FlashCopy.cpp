/*
 * Saves the chip's present content to a file ahead of a flash write's first erase. Banks go out in
 * port order through one path: readUpTo reads them itself, or the comparison hands them over, and
 * either way they pass through add, which writes them and notes what they hold. Both share the
 * cursor m_nextBank, so open comes first and no bank may be skipped or repeated. finish then
 * commits the file or removes it. A false return means the run has already been ended, so the
 * caller has nothing left to report.
 */
#include "operations/FlashRun.h"

#include "operations/BankLoop.h"
#include "operations/OperationTexts.h"

#include "cart/TransferSizes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace korvo {

namespace {

// Holds for folder, open, write and commit failures alike, as all of them come before the first
// erase.
const char kNothingErased[] =
    QT_TRANSLATE_NOOP("FlashWrite", "Can not keep a copy of the cartridge in %1 (%2). Nothing was erased.");

} // namespace

const char kCopyOfBlank[] = QT_TRANSLATE_NOOP("FlashWrite", "No copy is kept: the cartridge reads blank.");
const char kCopyOfResult[] =
    QT_TRANSLATE_NOOP("FlashWrite", "No copy is kept: the cartridge already holds what the write leaves.");

// The chip sits at the top of the bank numbers: 4 MB is 64 banks, so its first is 256 - 64 = 192.
// The cap keeps a larger size from giving a negative bank.
ChipCopy::ChipCopy(FlashRun& flash, const QString& path, int32_t chipBytes)
    : m_flash(flash), m_run(flash.run()), m_path(path),
      m_firstChipBank(kRomBankCount - (chipBytes > 0 ? std::min(chipBytes / kBankSize, kRomBankCount) : kRomBankCount)),
      m_nextBank(m_firstChipBank)
{
}

bool ChipCopy::failed(const QString& line, int cause, bool deviceExchange)
{
    if (m_out && m_out->isOpen())
        m_out->close();
    // With no file on disk, as when the folder or space check failed, the line itself ends the
    // run. Otherwise it is only logged, and the closing line says where the partial copy is.
    if (!m_out || m_out->path().isEmpty() || !QFileInfo::exists(m_out->path())) {
        if (deviceExchange)
            m_run.deviceFailed(line, cause);
        else
            m_run.fail(line);
        return false;
    }
    m_run.log(line);
    const QString kept = FlashWriteText::tr("The incomplete copy is kept as %1.").arg(QDir::toNativeSeparators(m_out->path()));
    if (deviceExchange)
        m_run.deviceFailed(kept, cause);
    else
        m_run.fail(kept);
    return false;
}

bool ChipCopy::open(int endBank, qint64 laterMs)
{
    m_endBank = endBank;
    const QString folder = QFileInfo(m_path).absolutePath();
    // mkpath returns only a bool, so errno is cleared first lest an older error be named as the
    // cause.
    errno = 0;
    if (!QDir().mkpath(folder))
        return failed(
            FlashWriteText::tr(kNothingErased).arg(QDir::toNativeSeparators(folder), errorText(errno ? errno : EACCES)),
            0, false);
    // Counts the whole chip, not just the banks up to endBank, since the comparison's banks go
    // into the same file.
    const qint64 needed = qint64(kRomBankCount - m_firstChipBank) * kBankSize;
    const QStorageInfo storage(folder);
    // When the free space is unknown the copy goes ahead, and a full disk then shows up as a write
    // failure in add. The casts below fit, as both values are at most 16 MB.
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < needed)
        return failed(FlashWriteText::tr("Not enough free space in %1 for a copy of the cartridge: %2 needed, %3 "
                                         "free. Nothing was erased.")
                          .arg(QDir::toNativeSeparators(folder), bytesText(int32_t(needed)),
                               bytesText(int32_t(storage.bytesAvailable()))),
                      0, false);
    m_out.emplace(m_run.platform(), m_path);
    if (!m_out->isOpen())
        return failed(FlashWriteText::tr(kNothingErased).arg(QDir::toNativeSeparators(m_out->path()), errorText(m_out->openError())), 0, false);
    m_run.logInfo(FlashWriteText::tr("Copying the cartridge's current content before erasing it, please wait."));
    m_run.phase(Phase::FlashCopy, nominalReadMs(qint64(m_endBank - m_firstChipBank) * kBankSize), laterMs,
                [this](PhaseStart& p) { p.backupPath = m_path; });
    m_run.progress(0, 1);
    m_buffer.resize(kBankSize);
    return true;
}

bool ChipCopy::readUpTo(int endBank)
{
    // An image as large as the chip leaves no banks below it to read.
    if (m_nextBank >= endBank)
        return true;
    const int total = std::max(1, m_endBank - m_firstChipBank);
    const BankSpan span{kRomBankPort, m_nextBank, endBank - m_nextBank, kBankSize};
    const BankLoopEnd end = BankLoop(m_run.link(), span)
                                .reading(readRomWindow, [this](int) { return m_buffer.data(); })
                                .pacing([&](int index) {
                                    // Counted from span.first, because add moves m_nextBank on
                                    // during the loop.
                                    m_run.progress((span.first + index - m_firstChipBank + 1) * kBankSize,
                                                   total * kBankSize);
                                    return !m_run.cancelled();
                                })
                                .run([this](const BankVisit& visit) { return add(visit.bytes); });
    switch (end.stop) {
    case BankStop::None:
    // A Step stop means add failed and has already ended the run.
    case BankStop::Step:
        return end.done();
    case BankStop::Select:
    case BankStop::Read:
        return failed(
            FlashWriteText::tr("Can not read cartridge bank %1 for the copy (%2). The cartridge is unchanged.")
                .arg(QString::number(end.bank), errorText(end.cause)),
            end.cause, true);
    case BankStop::Cancelled:
        break;
    }
    m_out->close();
    m_run.log(FlashWriteText::tr("The incomplete copy is kept as %1.").arg(QDir::toNativeSeparators(m_out->path())));
    m_run.cancel(FlashWriteText::tr("Stopped before erasing: the cartridge is unchanged."));
    return false;
}

bool ChipCopy::add(const uint8_t* bank)
{
    // Negative below the image: with the image starting at bank 224, bank 192 gives -32 and bank
    // 224 gives 0.
    const int imageIndex = m_nextBank - m_flash.firstBank();
    const bool erased = std::all_of(bank, bank + kBankSize, [](uint8_t b) { return b == 0xFF; });
    // Once false, each of these flags stays false, so one differing bank decides for the whole
    // copy.
    m_blank = m_blank && erased;
    if (imageIndex < 0)
        m_belowErased = m_belowErased && erased;
    else
        m_imageEqual = m_imageEqual && std::memcmp(bank, m_flash.imageBank(imageIndex), kBankSize) == 0;
    ++m_nextBank;
    if (m_out->write(bank, kBankSize))
        return true;
    return failed(FlashWriteText::tr(kNothingErased).arg(QDir::toNativeSeparators(m_out->path()), errorText(m_out->writeError())), 0, false);
}

bool ChipCopy::finish(bool needed, const char* notNeededLine)
{
    if (!needed) {
        m_out->close();
        m_run.platform().removeFile(m_out->path());
        m_run.logInfo(FlashWriteText::tr(notNeededLine));
        return true;
    }
    if (!m_out->commit()) {
        // Complete, but not in place (a file appeared at its name, or the
        // rename failed): it stays under its own name.
        const int cause = m_out->commitError();
        // A commit that failed without a system error is reported as the name being taken.
        m_run.fail(FlashWriteText::tr(kNothingErased).arg(QDir::toNativeSeparators(m_out->path()), errorText(cause != 0 ? cause : EEXIST)));
        return false;
    }
    // Set only after the commit, so the outcome does not name a copy that never reached its place.
    m_run.outcome().backupPath = m_path;
    m_run.logInfo(
        FlashWriteText::tr("The cartridge's current content is kept in %1.").arg(QDir::toNativeSeparators(m_path)));
    return true;
}

} // namespace korvo
