/*
 * Copies a cartridge bank by bank into an output file and reports how the run ended. A
 * CartridgeCopy is used in the order open, copyBanks, commit, each only after the one before
 * returned true: open checks the file name, device and header before it creates the file,
 * copyBanks reads and writes the banks, and commit puts the result in place. The run's outcome is
 * updated along the way, so a run that stops halfway still names its partial file and the bytes
 * written.
 */
#include "operations/BankCopy.h"

#include "cart/HeaderRead.h"
#include "device/CartridgeCommands.h"
#include "operations/DumpDigest.h"
#include "operations/OperationTexts.h"
#include "operations/ReadTwice.h"

#include <algorithm>

namespace korvo {

// `text` takes the bank as %1 and the cause as %2, and the file's path as %3 when `out` is given;
// without a file it must not use %3. With a `detail`, the bank message goes only to the log and
// `detail` becomes the reported failure.
void reportBankFailed(RunReport& run, const QString& text, int bank, OutputFile* out, const QString& detail)
{
    const int cause = run.lastError();  // before the close can change it
    if (out)
        out->close();
    const QString message =
        out ? text.arg(QString::number(bank), errorText(cause), out->path()) : text.arg(QString::number(bank), errorText(cause));
    if (detail.isEmpty()) {
        run.deviceFailed(message, cause);
        return;
    }
    run.log(message);
    run.deviceFailed(detail, cause);
}

// The callback gets a zero-based index, so index 0 reports one whole bank, and `total` must be in
// bytes like the progress. Returning false asks the loop to stop. It holds `run` by reference and
// must not outlive it.
std::function<bool(int index)> runPace(RunReport& run, int total)
{
    return [&run, total](int index) {
        run.progress((index + 1) * kBankSize, total);
        return !run.cancelled();
    };
}

// Each failed step has its own message because the user's data is left in a different state:
// path() names the file this run wrote, target() the file it was to replace. The result is false
// for every failed step, the folder sync included.
bool commitOutput(RunReport& run, OutputFile& out)
{
    if (out.commit())
        return true;
    const QString cause = errorText(out.commitError());
    switch (out.failedStep()) {
    case OutputFile::Step::Sync:
        run.fail(CartridgeCopy::tr("Can not write file: %1 (%2). The file is incomplete.").arg(out.path(), cause));
        break;
    case OutputFile::Step::Close:
    case OutputFile::Step::None:
        run.fail(CartridgeCopy::tr("Can not close file: %1 (%2). The file may be incomplete.").arg(out.path(), cause));
        break;
    case OutputFile::Step::TargetChanged:
        run.fail(CartridgeCopy::tr("%1 was written by another program while this run wrote its data, so it was not "
                                   "replaced. The complete result is kept as %2.")
                     .arg(out.target(), out.path()));
        break;
    case OutputFile::Step::Replace:
        run.fail(CartridgeCopy::tr("Can not replace %1 with %2 (%3). %1 is unchanged.")
                     .arg(out.target(), out.path(), cause));
        break;
    case OutputFile::Step::FolderSync:
        run.fail(CartridgeCopy::tr("Can not sync the folder of %1 (%2).").arg(out.target(), cause));
        break;
    }
    return false;
}

// Keeps a reference to `run`, which must outlive the copy.
CartridgeCopy::CartridgeCopy(RunReport& run, const QString& fileName)
    : m_run(run), m_fileName(fileName), m_timer(run.clock())
{
}

bool CartridgeCopy::open(const QString& startText, bool evenWithoutCartridge, const HeaderCheck& check)
{
    m_run.outcome().file = m_fileName;
    // A file that can not be made (a folder's name, a folder missing or not
    // writable) is refused before the device is touched.
    if (const int cause = probeOutput(m_run.platform(), m_fileName)) {
        m_run.fail(tr("Can not create file: %1 (%2)").arg(m_fileName, errorText(cause)));
        return false;
    }
    CartridgeHeader header;
    // The order matters: the header can be read only once the device is open, and `check` sees a
    // header that cartridgeAnswers has filled in. A refusal here comes before the output file
    // exists, so none is left behind.
    if (!m_run.openDevice() || !cartridgeAnswers(evenWithoutCartridge, header) || (check && !check(header)))
        return false;
    m_buffer.resize(kBankSize);
    m_run.logInfo(startText);
    m_timer.start();
    m_out.emplace(m_run.platform(), m_fileName);
    if (m_out->isOpen()) {
        // Recorded as soon as the file exists and cleared only by commit(), so any failure in
        // between leaves the partial file's name in the outcome.
        m_run.outcome().partialFile = m_out->path();
        return true;
    }
    m_run.fail(tr("Can not create file: %1 (%2)").arg(m_out->path(), errorText(m_out->openError())));
    return false;
}

// One read of the header before any file is made: an empty slot reads 0xFF
// everywhere (ROM size code 255), and its "dump" would replace a good file.
bool CartridgeCopy::cartridgeAnswers(bool evenWithoutCartridge, CartridgeHeader& header)
{
    const CartridgeHeaderRead read = readCartridgeHeader(m_run.link());
    if (!read.readable) {
        m_run.deviceFailed(tr("Can not read cartridge header. Nothing was read."), read.error);
        return false;
    }
    header = read.header;
    if (read.header.romSize != 0)
        m_run.outcome().header = read.header;
    const bool allErased = std::all_of(read.bytes.begin(), read.bytes.end(), [](uint8_t b) { return b == 0xFF; });
    // Byte 4, the ROM size code, must differ from 0xFF. A header with 0xFF there counts as no
    // cartridge even when its other bytes are not erased.
    if (!allErased && read.bytes[4] != 0xFF)
        return true;
    if (evenWithoutCartridge) {
        m_run.log(tr("No cartridge answers (ROM size code %1 in the header); reading anyway, as asked.")
                      .arg(QString::number(read.bytes[4])));
        m_withoutCartridge = true;
        return true;
    }
    m_run.outcome().obstacle = Obstacle::NoCartridge;
    m_run.fail(tr("No cartridge answers (ROM size code %1 in the header). Nothing was read; no file was written.")
                   .arg(QString::number(read.bytes[4])));
    return false;
}

// Needs an open output file. Count and port of the span are stored first because the failure
// messages in copyBank and bankFailed use them; `total` only scales the progress.
bool CartridgeCopy::copyBanks(const BankSpan& span, int total, BankWindowRead read)
{
    m_bankCount = span.count;
    m_port = span.port;
    const BankLoopEnd end = BankLoop(m_run.link(), span).pacing(runPace(m_run, total)).run([&](const BankVisit& visit) {
        return copyBank(visit, read);
    });
    switch (end.stop) {
    case BankStop::None:
        return true;
    case BankStop::Select:
        // Selecting fails in the loop itself, before copyBank runs for that bank, so it is
        // reported here.
        return bankFailed(m_port, end.bank, true);
    case BankStop::Cancelled:
        m_out->close();
        m_run.cancel(tr("Cancelled. The file %1 is incomplete.").arg(m_out->path()));
        return false;
    case BankStop::Read:
    case BankStop::Step:
        // copyBank has already reported its failure when it returns false; a second report here
        // would repeat it.
        break;
    }
    return false;
}

bool CartridgeCopy::copyBank(const BankVisit& visit, BankWindowRead read)
{
    const int bank = visit.bank;
    const int length = visit.length;
    // With a digest the bank is read straight into the digest's next chunk,
    // which then goes to the output file and to the digest without a copy.
    uint8_t* chunk = m_digest ? m_digest->nextChunk(length) : nullptr;
    // Without a digest, or when it hands out no chunk, the bank goes through m_buffer, which holds
    // one bank; `length` must not exceed that.
    uint8_t* bytes = chunk ? chunk : m_buffer.data();
    ReadAgreement agreement = ReadAgreement::Equal;
    if (m_readTwice) {
        // The second read needs room of its own to be compared with the first. Later banks find
        // the size already right.
        m_scratch.resize(m_buffer.size());
        agreement = readTwice(m_run.link(), read, bytes, m_scratch.data(), length);
    } else if (!read(m_run.link(), bytes, length)) {
        agreement = ReadAgreement::Failed;
    }
    if (agreement == ReadAgreement::Failed)
        return bankFailed(m_port, bank, false);
    // The reads themselves succeeded and only their bytes disagreed, so this goes to fail() and
    // not to deviceFailed(). The count in the message is the first two reads plus kExtraReads.
    if (agreement == ReadAgreement::NeverSettled) {
        m_out->close();
        m_run.fail(RomDumpText::tr("The ROM's bank %1 of %2 (file offset 0x%3) read differently every time, %n reads. "
                                   "Clean the cartridge's contacts and dump again. The file %4 is incomplete.",
                                   nullptr, 2 + kExtraReads)
                       .arg(QString::number(m_written / kBankSize), QString::number(m_bankCount), QString::number(m_written, 16).toUpper(),
                            m_out->path()));
        return false;
    }
    // A settled bank is written like any other; its number is only remembered.
    if (agreement == ReadAgreement::Settled)
        m_settled.push_back(bank);
    // The digest is fed only after the write succeeded, so it covers the same bytes as the file.
    // Bytes read into the digest's own chunk are handed over with addChunk; those from m_buffer go
    // through add.
    if (m_out->write(bytes, length)) {
        if (chunk)
            m_digest->addChunk(chunk, length);
        else if (m_digest)
            m_digest->add(bytes, length);
        // Advanced only after a full write, so during a failure m_written is still the file offset
        // of the bank that failed.
        m_written += length;
        m_run.outcome().bytes = m_written;
        return true;
    }
    m_out->close();
    m_run.fail(
        tr("Can not write file: %1 (%2). The file is incomplete.").arg(m_out->path(), errorText(m_out->writeError())));
    return false;
}

// A ROM fills the top of the port's bank numbers, so the port's number of a
// bank is not the ROM's own: a failed ROM bank is named once, as the ROM's
// bank with its offset in the file, and the line says what to do next. A
// save's banks are numbered alike on the port and in the file.
bool CartridgeCopy::bankFailed(uint32_t port, int bank, bool selecting)
{
    // Returns false on every path, so callers can return its result directly.
    if (port != kRomBankPort) {
        reportBankFailed(m_run,
                         selecting
                             ? SaveReadText::tr("Can not select cartridge bank %1 (%2). The file %3 is incomplete.")
                             : SaveReadText::tr("Can not read cartridge bank %1 (%2). The file %3 is incomplete."),
                         bank, &*m_out);
        return false;
    }
    const int cause = m_run.lastError();  // before the close can change it
    m_out->close();
    // The ROM's bank number comes from the bytes written and counts from 0: after three full
    // banks, 3 * kBankSize / kBankSize = 3 names the fourth. toUpper touches the hex digits alone,
    // so the "0x" of the text stays lower case.
    const QString message =
        (selecting ? RomDumpText::tr("Can not select the ROM's bank %1 of %2 (file offset 0x%3): %4. The file %5 is "
                                     "incomplete.")
                   : RomDumpText::tr("Can not read the ROM's bank %1 of %2 (file offset 0x%3): %4. The file %5 is "
                                     "incomplete."))
            .arg(QString::number(m_written / kBankSize), QString::number(m_bankCount), QString::number(m_written, 16).toUpper(),
                 errorText(cause), m_out->path());
    // The advice depends on the cause: a device that is gone has to be plugged in again, while any
    // other error points to the contacts.
    m_run.deviceFailed(message + QLatin1Char(' ')
                           + (isDeviceGone(cause) ? RomDumpText::tr("Plug the device back in and dump again.")
                                                  : RomDumpText::tr("Clean the cartridge's contacts and dump again.")),
                       cause);
    return false;
}

// Call only after copyBanks returned true. When the commit fails, fileComplete is not set and
// partialFile keeps its name.
bool CartridgeCopy::commit()
{
    if (!commitOutput(m_run, *m_out))
        return false;
    m_run.outcome().fileComplete = true;
    m_run.outcome().partialFile.clear();
    return true;
}

} // namespace korvo
