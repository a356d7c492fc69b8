#include "operations/SaveWrite.h"

#include "cart/HeaderRead.h"
#include "device/CartridgeCommands.h"
#include "operations/BankCopy.h"
#include "operations/KeptCopies.h"
#include "operations/OperationTexts.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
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
    QString message = SaveWriteText::tr("Can not read file: %1 (%2).").arg(fileName, errorText(cause));
    if (consequence)
        message += QLatin1Char(' ') + SaveWriteText::tr(consequence);
    run.fail(message);
    return false;
}

// The checks that need no device. False after reporting the run's end.
bool acceptSaveFile(RunReport& run, const QString& fileName, int32_t fileSize)
{
    if (fileSize == 0) {
        run.fail(SaveWriteText::tr("Error file size."));
        return false;
    }
    // Bytes past the last whole bank would be dropped without a word, and a
    // file larger than any save memory is not a save file.
    if (fileSize < 0 || fileSize > kLargestSave || (fileSize >= kBankSize && fileSize % kBankSize != 0)) {
        run.fail(SaveWriteText::tr("Save file size not supported: %1 bytes.").arg(QString::number(fileSize)));
        return false;
    }
    return unchangedSinceChosen(
        run, fileName, fileSize, SaveWriteText::tr("Can not read file: %1 (%2)."),
        SaveWriteText::tr("Save file size changed since it was chosen: %1 (%2 bytes, was %3 bytes)."));
}

// The copy of the current save needs a folder to go to; where the
// environment names none, the run ends before the device is reached.
bool acceptBackupFolder(RunReport& run, const SaveBackup& backup)
{
    if (!backup.make || !backup.folder.isEmpty() || !keptCopiesFolder(CopyKind::Save).isEmpty())
        return true;
    run.fail(SaveWriteText::tr("Can not make a copy of the current save: neither %1 nor HOME names a folder (an "
                               "absolute path) to keep it in. Set one of them. Nothing was written.")
                 .arg(QLatin1String(userDataFolder().variable)));
    return false;
}

// The cartridge header, read once after the device search: the save memory
// it names must be an SRAM that can take the file. False after reporting the
// run's end; nothing has been written then.
bool acceptCartridge(RunReport& run, int32_t fileSize, bool writeBeyondHeader, CartridgeHeader& header)
{
    const CartridgeHeaderRead read = readCartridgeHeader(run.link());
    if (!read.readable) {
        run.deviceFailed(SaveWriteText::tr("Can not read cartridge header. Nothing was written."), read.error);
        return false;
    }
    header = read.header;
    if (header.romSize != 0)
        run.outcome().header = header;
    // An empty slot reads 0xFF everywhere, which is no known ROM size.
    if (header.romSize == 0) {
        run.fail(SaveWriteText::tr("No cartridge found (ROM size code %1 in the header). Nothing was written.")
                     .arg(QString::number(read.bytes[4])));
        return false;
    }
    if (header.saveType == SaveType::Eeprom) {
        run.fail(SaveWriteText::tr("Not support."));
        return false;
    }
    if (header.saveType != SaveType::Sram || header.saveSize <= 0) {
        run.fail(SaveWriteText::tr("The cartridge has no save memory. Nothing was written."));
        return false;
    }
    if (fileSize > header.saveSize) {
        if (!writeBeyondHeader) {
            run.outcome().obstacle = Obstacle::LargerThanSave;
            run.outcome().headerSaveBytes = header.saveSize;
            run.fail(SaveWriteText::tr("The file (%1 bytes) is larger than the cartridge's save memory (%2 bytes). "
                                       "Nothing was written.")
                         .arg(QString::number(fileSize), QString::number(header.saveSize)));
            return false;
        }
        // The save memory repeats itself on the bus: bytes past its end would
        // land on its start again and overwrite what was just written.
        run.log(SaveWriteText::tr("The file (%1 bytes) is larger than the cartridge's save memory (%2 bytes); as "
                                  "asked, its first %2 bytes are written and its last %3 bytes (from offset 0x%4) are "
                                  "left out.")
                    .arg(QString::number(fileSize), QString::number(header.saveSize), QString::number(fileSize - header.saveSize),
                         QString::number(header.saveSize, 16).toUpper()));
    } else if (fileSize < header.saveSize) {
        run.logInfo(SaveWriteText::tr("The file (%n bytes) is smaller than the cartridge's save memory (%1 bytes); "
                                      "the rest of the save memory keeps its content.",
                                      nullptr, int(fileSize))
                        .arg(QString::number(header.saveSize)));
    }
    return true;
}

// Runs `step` on every bank of `banks` in turn (with `read`, on the bank's
// window read into `into`), with a progress pair and a cancellation point
// after each whole bank, where `stopped` says what state a stop leaves. A
// bank that cannot be selected or read ends the run with `selectFailed` or
// `readFailed` (marked in the SaveWrite context). False after reporting the end.
template <typename Stopped>
bool forEachBank(RunReport& run, const BankSpan& banks, const char* selectFailed, Stopped stopped,
                 const std::function<bool(const BankVisit&)>& step, BankWindowRead read = nullptr,
                 uint8_t* into = nullptr, const char* readFailed = nullptr)
{
    BankLoop loop(run.link(), banks);
    if (read)
        loop.reading(read, [into](int) { return into; });
    const BankLoopEnd end = loop.pacing(runPace(run, int(banks.bytes()))).run(step);
    switch (end.stop) {
    case BankStop::None:
        return true;
    case BankStop::Select:
        reportBankFailed(run, SaveWriteText::tr(selectFailed), end.bank);
        return false;
    case BankStop::Read:
        reportBankFailed(run, SaveWriteText::tr(readFailed), end.bank);
        return false;
    case BankStop::Cancelled:
        run.cancel(stopped());
        return false;
    case BankStop::Step:
        break;
    }
    return false;
}

// A stop asked for before the first write block ends the run with the save
// memory as it was. True when the run goes on.
bool goOnBeforeWriting(RunReport& run)
{
    if (!run.cancelled())
        return true;
    run.cancel(SaveWriteText::tr("Stopped before writing: the save memory is unchanged."));
    return false;
}

// What a stop during the write leaves: the banks written so far, and where
// the save the write went over is kept.
QString stoppedWhileWriting(RunReport& run)
{
    const RunOutcome& outcome = run.outcome();
    if (outcome.memory == MemoryState::Written)
        return SaveWriteText::tr("Cancelled after the last bank: the save memory holds the whole file; it was not "
                                 "checked.");
    const QString written = SaveWriteText::tr("Cancelled. The save memory is only partly written: %n of %1 banks hold "
                                              "the file.",
                                              nullptr, outcome.banksWritten)
                                .arg(QString::number(outcome.fileBanks));
    if (outcome.backupPath.isEmpty())
        return written;
    return written + QLatin1Char(' ')
           + SaveWriteText::tr("Its earlier content is in %1.").arg(QDir::toNativeSeparators(outcome.backupPath));
}

// The file's piece of every bank, written into the save window.
bool writeBanks(RunReport& run, const QString& fileName, const BankSpan& banks, uint8_t* piece)
{
    RunOutcome& outcome = run.outcome();
    outcome.fileBanks = banks.count;
    return forEachBank(run, banks,
                       QT_TRANSLATE_NOOP("SaveWrite",
                                         "Can not select save bank %1 (%2). The save memory is only partly written."),
                       [&] { return stoppedWhileWriting(run); }, [&](const BankVisit& visit) {
                           const int i = visit.index;
                           // Banks before this one already hold the new data.
                           if (!readSavePiece(run, fileName, piece, banks.length, qint64(i) * kBankSize,
                                              i > 0 ? QT_TRANSLATE_NOOP("SaveWrite",
                                                                        "The save memory is only partly written.")
                                                    : nullptr))
                               return false;
                           // Each bank goes in one command; the first is the
                           // last point where nothing has changed (a save
                           // under one bank has no other).
                           if (i == 0 && !goOnBeforeWriting(run))
                               return false;
                           if (CART_WRITE_BLOCK(run.link(), kSaveWindow, piece, banks.length) != 0) {
                               outcome.banksWritten = i + 1;
                               outcome.lastBankWritten = i;
                               outcome.bytes = qint64(i) * kBankSize + banks.length;
                               outcome.memory = i + 1 == banks.count ? MemoryState::Written
                                                                     : MemoryState::PartlyWritten;
                               return true;
                           }
                           // The command may have reached the save memory in part.
                           outcome.memory = MemoryState::PartlyWritten;
                           reportBankFailed(run,
                                            SaveWriteText::tr("Can not write save bank %1 (%2). The save memory is "
                                                              "only partly written."),
                                            i);
                           return false;
                       });
}

// Every bank read back and compared with the file's piece: one line per bad
// bank, naming the bank's byte offset in the file, and the check goes on.
// `differs` tells whether any bank differed.
bool checkBanks(RunReport& run, const QString& fileName, const BankSpan& banks, uint8_t* readBack,
                uint8_t* piece, bool& differs)
{
    const auto stopped = [&] {
        return SaveWriteText::tr("Cancelled. The save memory holds the whole file; the check is incomplete.");
    };
    const auto compare = [&](const BankVisit& visit) {
        const qint64 offset = qint64(visit.index) * kBankSize;
        if (!readSavePiece(run, fileName, piece, visit.length, offset,
                           QT_TRANSLATE_NOOP("SaveWrite", "The check is incomplete.")))
            return false;
        if (std::memcmp(visit.bytes, piece, size_t(visit.length)) != 0) {
            run.log(SaveWriteText::tr("Check error, bolock  :") + QString::number(offset));
            differs = true;
        }
        return true;
    };
    return forEachBank(run, banks,
                       QT_TRANSLATE_NOOP("SaveWrite", "Can not select save bank %1 (%2). The check is incomplete."),
                       stopped, compare, readSaveWindow, readBack,
                       QT_TRANSLATE_NOOP("SaveWrite", "Can not read save bank %1 (%2). The check is incomplete."));
}

// The bytes the write is about to cover, read from the cartridge into
// `path` (a .part file of its own, fsync, rename), with a progress pair and a cancellation
// point after every whole bank. False after reporting the run's end; no byte
// of the save memory has been written then.
bool copyCurrentSave(RunReport& run, const BankSpan& banks, const QString& path, uint8_t* buffer, qint64 laterMs)
{
    static const char kNothingWritten[] =
        QT_TRANSLATE_NOOP("SaveWrite", "Can not make a copy of the current save in %1 (%2). Nothing was written.");
    static const char kIncompleteCopy[] = QT_TRANSLATE_NOOP("SaveWrite", "The incomplete copy is kept as %1.");
    const QString folder = QFileInfo(path).absolutePath();
    errno = 0;
    if (!QDir().mkpath(folder)) {
        run.fail(SaveWriteText::tr(kNothingWritten).arg(QDir::toNativeSeparators(folder), errorText(errno ? errno : EACCES)));
        return false;
    }
    OutputFile out(run.platform(), path);
    if (!out.isOpen()) {
        run.fail(SaveWriteText::tr(kNothingWritten).arg(QDir::toNativeSeparators(out.path()), errorText(out.openError())));
        return false;
    }
    run.logInfo(SaveWriteText::tr("Copying the current save before writing over it."));
    run.phase(Phase::SaveCopy, nominalReadMs(banks.bytes()), laterMs, [&](PhaseStart& p) { p.backupPath = path; });
    run.progress(0, 1);
    // The save read's loop and window, into a file of the copy's own.
    const BankLoopEnd end = BankLoop(run.link(), banks)
                                .reading(readSaveWindow, [buffer](int) { return buffer; })
                                .pacing(runPace(run, int(banks.bytes())))
                                .run([&](const BankVisit& visit) { return out.write(visit.bytes, visit.length); });
    switch (end.stop) {
    case BankStop::None:
        break;
    case BankStop::Select:
    case BankStop::Read:
        out.close();
        run.log(SaveWriteText::tr("Can not read save bank %1 for the copy (%2). Nothing was written.")
                    .arg(QString::number(end.bank), errorText(end.cause)));
        run.deviceFailed(SaveWriteText::tr(kIncompleteCopy).arg(QDir::toNativeSeparators(out.path())), end.cause);
        return false;
    case BankStop::Step: {
        const int cause = out.writeError();
        out.close();
        run.fail(SaveWriteText::tr(kNothingWritten).arg(QDir::toNativeSeparators(out.path()), errorText(cause)));
        return false;
    }
    case BankStop::Cancelled:
        break;
    }
    // A single transfer below a bank has no cancellation point of its own;
    // the copy has one after it all the same, before the first write.
    if (end.stop == BankStop::Cancelled || run.cancelled()) {
        out.close();
        run.log(SaveWriteText::tr(kIncompleteCopy).arg(QDir::toNativeSeparators(out.path())));
        run.cancel(SaveWriteText::tr("Stopped before writing: the save memory is unchanged."));
        return false;
    }
    if (!out.commit()) {
        // The copy is complete but not in place (a file appeared at its
        // name, or the rename failed): it stays under its own name.
        const int cause = out.commitError();
        run.fail(SaveWriteText::tr(kNothingWritten).arg(QDir::toNativeSeparators(out.path()), errorText(cause != 0 ? cause : EEXIST)));
        return false;
    }
    run.outcome().backupPath = path;
    run.logInfo(SaveWriteText::tr("The current save is copied to %1.").arg(QDir::toNativeSeparators(path)));
    return true;
}

} // namespace

void writeRam(OperationContext& ctx, const SaveWriteRequest& request)
{
    const QString& fileName = request.fileName;
    const int32_t fileSize = request.fileSize;
    const bool verifyAfterWrite = request.verifyAfterWrite;
    const bool writeBeyondHeader = request.writeBeyondHeader;
    const SaveBackup& backup = request.backup;
    const SaveWriteConfirm& confirm = request.confirm;
    RunReport run(ctx, RunKind::SaveWrite);
    CartridgeHeader header;
    if (!acceptSaveFile(run, fileName, fileSize) || !acceptBackupFolder(run, backup) || !goOnBeforeWriting(run)
        || !run.openDevice() || !goOnBeforeWriting(run) || !acceptCartridge(run, fileSize, writeBeyondHeader, header)
        || !goOnBeforeWriting(run))
        return;

    // What goes to the cartridge: the file, or of a larger file (as asked)
    // as much as the save memory holds.
    const int32_t writeSize = std::min(fileSize, header.saveSize);
    const BankSpan banks = saveSpan(writeSize);
    SaveWritePlan plan{fileName, fileSize, header.saveType, header.saveSize, QString()};
    if (backup.make)
        plan.backupPath = freeKeptCopyPath(backup.folder.isEmpty() ? keptCopiesFolder(CopyKind::Save) : backup.folder,
                                           header, QDateTime::currentDateTime(), QStringLiteral(".sav"));
    if (confirm && !run.ask([&] { return confirm(plan); })) {
        run.decline();
        return;
    }
    // Lower half: the file's piece to write, then the bytes read back; upper
    // half: the file's piece during the check.
    std::vector<uint8_t> buffer(2 * kBankSize);
    uint8_t* lower = buffer.data();
    uint8_t* upper = buffer.data() + kBankSize;
    const qint64 checkMs = verifyAfterWrite ? nominalReadMs(fileSize) : 0;
    const qint64 writeMs = nominalWriteMs(fileSize);
    if (!goOnBeforeWriting(run) || (backup.make && !copyCurrentSave(run, banks, plan.backupPath, lower, writeMs + checkMs)))
        return;
    run.logInfo(SaveWriteText::tr("Start writing,please wait"));
    run.phase(Phase::Writing, writeMs, checkMs, [&](PhaseStart& p) { p.backupPath = run.outcome().backupPath; });
    run.progress(0, 1);
    Stopwatch timer(ctx.clock);
    timer.start();
    if (!writeBanks(run, fileName, banks, lower))
        return;
    run.logInfo(SaveWriteText::tr("Writing finished, time : ") + QString::number(timer.elapsed()) + SaveWriteText::tr("ms"));

    bool differs = false;
    if (verifyAfterWrite) {
        run.phase(Phase::Checking, checkMs, 0);
        run.progress(0, 1);
        run.logInfo(SaveWriteText::tr("Start checking,please wait"));
        if (!checkBanks(run, fileName, banks, lower, upper, differs))
            return;
        if (!differs)
            run.logInfo(SaveWriteText::tr("Check passed: every bank equals the file."));
    }
    // A difference found by the check is a failed write, not a success.
    run.finish(!differs);
}

} // namespace korvo
