#include "operations/BankCopy.h"

#include "cart/HeaderRead.h"
#include "operations/DumpReport.h"
#include "operations/ReadTwice.h"

#include <algorithm>

namespace korvo {

bool readRomWindow(CartridgeLink& link, uint8_t* dest, int count)
{
    return link.readBus(kRomWindow, dest, count) >= count;
}

bool readSaveWindow(CartridgeLink& link, uint8_t* dest, int count)
{
    return CART_READ(link, kSaveWindow, dest, count) >= count;
}

void reportBankFailed(RunReport& run, const char* text, int bank, OutputFile* out, const QString& detail)
{
    const int cause = run.lastError();  // before the close can change it
    if (out)
        out->close();
    const QString message = out ? run.t(text).arg(num(bank), errorText(cause), out->path())
                                : run.t(text).arg(num(bank), errorText(cause));
    if (detail.isEmpty()) {
        run.deviceFailed(message, cause);
        return;
    }
    run.log(message);
    run.deviceFailed(detail, cause);
}

bool afterBank(RunReport& run, int done, int total, OutputFile* out, const QString& stopped)
{
    run.progress(done, total);
    if (!run.cancelled())
        return true;
    if (out) {
        out->close();
        run.cancel(run.t("Cancelled. The file %1 is incomplete.").arg(out->path()));
    } else {
        run.cancel(stopped);
    }
    return false;
}

bool commitOutput(RunReport& run, OutputFile& out)
{
    if (out.commit())
        return true;
    const QString cause = errorText(out.commitError());
    switch (out.failedStep()) {
    case OutputFile::Step::Sync:
        run.fail(run.t("Can not write file: %1 (%2). The file is incomplete.").arg(out.path(), cause));
        break;
    case OutputFile::Step::Close:
    case OutputFile::Step::None:
        run.fail(run.t("Can not close file: %1 (%2). The file may be incomplete.").arg(out.path(), cause));
        break;
    case OutputFile::Step::TargetChanged:
        run.fail(run.t("%1 was written by another program while this run wrote its data, so it was not replaced. "
                       "The complete result is kept as %2.").arg(out.target(), out.path()));
        break;
    case OutputFile::Step::Replace:
        run.fail(run.t("Can not replace %1 with %2 (%3). %1 is unchanged.").arg(out.target(), out.path(), cause));
        break;
    case OutputFile::Step::FolderSync:
        run.fail(run.t("Can not sync the folder of %1 (%2).").arg(out.target(), cause));
        break;
    }
    return false;
}

CartridgeCopy::CartridgeCopy(RunReport& run, const QString& fileName)
    : m_run(run), m_fileName(fileName), m_timer(run.clock())
{
}

bool CartridgeCopy::open(const char* startText, bool evenWithoutCartridge, const HeaderCheck& check)
{
    m_run.outcome().file = m_fileName;
    // A file that can not be made (a folder's name, a folder missing or not
    // writable) is refused before the device is touched.
    if (const int cause = probeOutput(m_run.platform(), m_fileName)) {
        m_run.fail(m_run.t("Can not create file: %1 (%2)").arg(m_fileName, errorText(cause)));
        return false;
    }
    CartridgeHeader header;
    if (!m_run.openDevice() || !cartridgeAnswers(evenWithoutCartridge, header) || (check && !check(header)))
        return false;
    m_buffer.resize(kBankSize);
    m_run.logInfo(m_run.t(startText));
    m_timer.start();
    m_out.emplace(m_run.platform(), m_fileName);
    if (m_out->isOpen()) {
        m_run.outcome().partialFile = m_out->path();
        return true;
    }
    m_run.fail(m_run.t("Can not create file: %1 (%2)").arg(m_out->path(), errorText(m_out->openError())));
    return false;
}

// One read of the header before any file is made: an empty slot reads 0xFF
// everywhere (ROM size code 255), and its "dump" would replace a good file.
bool CartridgeCopy::cartridgeAnswers(bool evenWithoutCartridge, CartridgeHeader& header)
{
    const CartridgeHeaderRead read = readCartridgeHeader(m_run.link());
    if (!read.readable) {
        m_run.deviceFailed(m_run.t("Can not read cartridge header. Nothing was read."), read.error);
        return false;
    }
    header = read.header;
    if (read.header.romSize != 0)
        m_run.outcome().header = read.header;
    const bool allErased = std::all_of(read.bytes.begin(), read.bytes.end(), [](uint8_t b) { return b == 0xFF; });
    if (!allErased && read.bytes[4] != 0xFF)
        return true;
    if (evenWithoutCartridge) {
        m_run.log(m_run.t("No cartridge answers (ROM size code %1 in the header); reading anyway, as asked.")
                      .arg(num(read.bytes[4])));
        m_withoutCartridge = true;
        return true;
    }
    m_run.outcome().obstacle = Obstacle::NoCartridge;
    m_run.fail(m_run.t("No cartridge answers (ROM size code %1 in the header). Nothing was read; no file was written.")
                   .arg(num(read.bytes[4])));
    return false;
}

bool CartridgeCopy::copyBanks(uint32_t port, int first, int count, int total, ReadWindow read)
{
    m_bankCount = count;
    for (int i = 0; i < count; ++i) {
        if (!copyBank(port, first + i, kBankSize, read) || !afterBank(m_run, (i + 1) * kBankSize, total, &*m_out))
            return false;
    }
    return true;
}

bool CartridgeCopy::copyBank(uint32_t port, int bank, int length, ReadWindow read)
{
    if (CART_WRITE_PORT(m_run.link(), port, uint16_t(bank)) == 0) {
        reportBankFailed(m_run, "Can not select cartridge bank %1 (%2). The file %3 is incomplete.", bank, &*m_out,
                         romBankDetail(port, bank));
        return false;
    }
    // With a digest the bank is read straight into the digest's next chunk,
    // which then goes to the output file and to the digest without a copy.
    uint8_t* chunk = m_digest ? m_digest->nextChunk(length) : nullptr;
    uint8_t* bytes = chunk ? chunk : m_buffer.data();
    ReadAgreement agreement = ReadAgreement::Equal;
    if (m_readTwice) {
        m_scratch.resize(m_buffer.size());
        agreement = readTwice(m_run.link(), read, bytes, m_scratch.data(), length);
    } else if (!read(m_run.link(), bytes, length)) {
        agreement = ReadAgreement::Failed;
    }
    if (agreement == ReadAgreement::Failed) {
        reportBankFailed(m_run, "Can not read cartridge bank %1 (%2). The file %3 is incomplete.", bank, &*m_out,
                         romBankDetail(port, bank));
        return false;
    }
    if (agreement == ReadAgreement::NeverSettled) {
        m_out->close();
        m_run.fail(m_run.t("Bank 0x%1 (file offset 0x%2) read differently every time, %3 reads. Clean the "
                           "cartridge's contacts and dump again. The file %4 is incomplete.")
                       .arg(QStringLiteral("%1").arg(bank, 2, 16, QLatin1Char('0')).toUpper(),
                            QString::number(m_written, 16).toUpper(), num(2 + kExtraReads), m_out->path()));
        return false;
    }
    if (agreement == ReadAgreement::Settled)
        m_settled.push_back(bank);
    if (m_out->write(bytes, length)) {
        if (chunk)
            m_digest->addChunk(chunk, length);
        else if (m_digest)
            m_digest->add(bytes, length);
        m_written += length;
        m_run.outcome().bytes = m_written;
        return true;
    }
    m_out->close();
    m_run.fail(m_run.t("Can not write file: %1 (%2). The file is incomplete.")
                   .arg(m_out->path(), errorText(m_out->writeError())));
    return false;
}

// A ROM fills the top of the port's bank numbers, so the port's number of a
// bank is not the ROM's own: the user gets both, and where the file has it.
QString CartridgeCopy::romBankDetail(uint32_t port, int bank) const
{
    if (port != kRomBankPort)
        return QString();
    return m_run.t("Bank %1 is the ROM's bank %2 of %3, at file offset 0x%4.")
        .arg(num(bank), num(m_written / kBankSize), num(m_bankCount), QString::number(m_written, 16).toUpper());
}

bool CartridgeCopy::commit()
{
    if (!commitOutput(m_run, *m_out))
        return false;
    m_run.outcome().fileComplete = true;
    m_run.outcome().partialFile.clear();
    return true;
}

} // namespace korvo
