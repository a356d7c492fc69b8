#include "operations/SaveWrite.h"

#include "cart/HeaderRead.h"
#include "operations/BankCopy.h"
#include "operations/KeptCopies.h"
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
    QString message = run.t("Can not read file: %1 (%2).").arg(fileName, errorText(cause));
    if (consequence)
        message += QLatin1Char(' ') + run.t(consequence);
    run.fail(message);
    return false;
}

// How the save file goes to the cartridge: whole 64 KB banks, or below one
// bank a single transfer from bank 0 (no progress pair, no cancellation point).
struct SaveBanks {
    int count;
    int bytes;   // per bank
    bool single;
    int32_t fileSize;
};

// The checks that need no device. False after reporting the run's end.
bool acceptSaveFile(RunReport& run, const QString& fileName, int32_t fileSize)
{
    if (fileSize == 0) {
        run.fail(run.t("Error file size."));
        return false;
    }
    // Bytes past the last whole bank would be dropped without a word, and a
    // file larger than any save memory is not a save file.
    if (fileSize < 0 || fileSize > kLargestSave || (fileSize >= kBankSize && fileSize % kBankSize != 0)) {
        run.fail(run.t("Save file size not supported: %1 bytes.").arg(num(fileSize)));
        return false;
    }
    // The size was measured when the file was chosen; a file changed since
    // then is not the file the user chose.
    const QFileInfo info(fileName);
    if (!info.exists()) {
        run.fail(run.t("Can not read file: %1 (%2).").arg(fileName, errorText(ENOENT)));
        return false;
    }
    if (info.size() != fileSize) {
        run.fail(run.t("Save file size changed since it was chosen: %1 (%2 bytes, was %3 bytes).")
                     .arg(fileName, num(info.size()), num(fileSize)));
        return false;
    }
    return true;
}

// The copy of the current save needs a folder to go to; where the
// environment names none, the run ends before the device is reached.
bool acceptBackupFolder(RunReport& run, const SaveBackup& backup)
{
    if (!backup.make || !backup.folder.isEmpty() || !keptCopiesFolder(CopyKind::Save).isEmpty())
        return true;
    run.fail(run.t("Can not make a copy of the current save: neither %1 nor HOME names a folder (an absolute path) "
                   "to keep it in. Set one of them. Nothing was written.")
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
        run.deviceFailed(run.t("Can not read cartridge header. Nothing was written."), read.error);
        return false;
    }
    header = read.header;
    if (header.romSize != 0)
        run.outcome().header = header;
    // An empty slot reads 0xFF everywhere, which is no known ROM size.
    if (header.romSize == 0) {
        run.fail(run.t("No cartridge found (ROM size code %1 in the header). Nothing was written.")
                     .arg(num(read.bytes[4])));
        return false;
    }
    if (header.saveType == SaveType::Eeprom) {
        run.fail(run.t("Not support."));
        return false;
    }
    if (header.saveType != SaveType::Sram || header.saveSize <= 0) {
        run.fail(run.t("The cartridge has no save memory. Nothing was written."));
        return false;
    }
    if (fileSize > header.saveSize) {
        if (!writeBeyondHeader) {
            run.outcome().obstacle = Obstacle::LargerThanSave;
            run.outcome().headerSaveBytes = header.saveSize;
            run.fail(run.t("The file (%1 bytes) is larger than the cartridge's save memory (%2 bytes). "
                           "Nothing was written.")
                         .arg(num(fileSize), num(header.saveSize)));
            return false;
        }
        // The save memory repeats itself on the bus: bytes past its end would
        // land on its start again and overwrite what was just written.
        run.log(run.t("The file (%1 bytes) is larger than the cartridge's save memory (%2 bytes); as asked, its "
                      "first %2 bytes are written and its last %3 bytes (from offset 0x%4) are left out.")
                    .arg(num(fileSize), num(header.saveSize), num(fileSize - header.saveSize),
                         QString::number(header.saveSize, 16).toUpper()));
    } else if (fileSize < header.saveSize) {
        run.log(run.t("The file (%1 bytes) is smaller than the cartridge's save memory (%2 bytes); "
                      "the rest of the save memory keeps its content.")
                    .arg(num(fileSize), num(header.saveSize)));
    }
    return true;
}

// Selects every bank in turn and runs `step` on it, with a progress pair and
// a cancellation point after each whole bank, where `stopped` says what state
// a stop leaves. False after reporting the end.
template <typename Step, typename Stopped>
bool forEachBank(RunReport& run, const SaveBanks& banks, const char* selectFailed, Stopped stopped, Step step)
{
    for (int i = 0; i < banks.count; ++i) {
        if (CART_WRITE_PORT(run.link(), kSaveBankPort, uint16_t(i)) == 0) {
            reportBankFailed(run, selectFailed, i);
            return false;
        }
        if (!step(i))
            return false;
        if (banks.single)
            continue;
        run.progress((i + 1) * kBankSize, banks.fileSize);
        if (run.cancelled()) {
            run.cancel(stopped());
            return false;
        }
    }
    return true;
}

// A stop asked for before the first write block ends the run with the save
// memory as it was. True when the run goes on.
bool goOnBeforeWriting(RunReport& run)
{
    if (!run.cancelled())
        return true;
    run.cancel(run.t("Stopped before writing: the save memory is unchanged."));
    return false;
}

// What a stop during the write leaves: the banks written so far, and where
// the save the write went over is kept.
QString stoppedWhileWriting(RunReport& run)
{
    const RunOutcome& outcome = run.outcome();
    if (outcome.memory == MemoryState::Written)
        return run.t("Cancelled after the last bank: the save memory holds the whole file; it was not checked.");
    const QString written = run.t("Cancelled. The save memory is only partly written: %1 of %2 banks hold the file.")
                                .arg(num(outcome.banksWritten), num(outcome.fileBanks));
    if (outcome.backupPath.isEmpty())
        return written;
    return written + QLatin1Char(' ')
           + run.t("Its earlier content is in %1.").arg(QDir::toNativeSeparators(outcome.backupPath));
}

// The file's piece of every bank, written into the save window.
bool writeBanks(RunReport& run, const QString& fileName, const SaveBanks& banks, uint8_t* piece)
{
    RunOutcome& outcome = run.outcome();
    outcome.fileBanks = banks.count;
    return forEachBank(run, banks, "Can not select save bank %1 (%2). The save memory is only partly written.",
                       [&] { return stoppedWhileWriting(run); }, [&](int i) {
                           // Banks before this one already hold the new data.
                           if (!readSavePiece(run, fileName, piece, banks.bytes, qint64(i) * kBankSize,
                                              i > 0 ? "The save memory is only partly written." : nullptr))
                               return false;
                           // Each bank goes in one command; the first is the
                           // last point where nothing has changed (a save
                           // under one bank has no other).
                           if (i == 0 && !goOnBeforeWriting(run))
                               return false;
                           if (CART_WRITE_BLOCK(run.link(), kSaveWindow, piece, banks.bytes) != 0) {
                               outcome.banksWritten = i + 1;
                               outcome.lastBankWritten = i;
                               outcome.bytes = qint64(i) * kBankSize + banks.bytes;
                               outcome.memory = i + 1 == banks.count ? MemoryState::Written
                                                                     : MemoryState::PartlyWritten;
                               return true;
                           }
                           // The command may have reached the save memory in part.
                           outcome.memory = MemoryState::PartlyWritten;
                           reportBankFailed(
                               run, "Can not write save bank %1 (%2). The save memory is only partly written.", i);
                           return false;
                       });
}

// Every bank read back and compared with the file's piece: one line per bad
// bank, naming the bank's byte offset in the file, and the check goes on.
// `differs` tells whether any bank differed.
bool checkBanks(RunReport& run, const QString& fileName, const SaveBanks& banks, uint8_t* readBack,
                uint8_t* piece, bool& differs)
{
    const auto stopped = [&] { return run.t("Cancelled. The save memory holds the whole file; the check is incomplete."); };
    return forEachBank(run, banks, "Can not select save bank %1 (%2). The check is incomplete.", stopped, [&](int i) {
        if (!readSaveWindow(run.link(), readBack, banks.bytes)) {
            reportBankFailed(run, "Can not read save bank %1 (%2). The check is incomplete.", i);
            return false;
        }
        if (!readSavePiece(run, fileName, piece, banks.bytes, qint64(i) * kBankSize, "The check is incomplete."))
            return false;
        if (std::memcmp(readBack, piece, size_t(banks.bytes)) != 0) {
            run.log(run.t("Check error, bolock  :") + num(qint64(i) * kBankSize));
            differs = true;
        }
        return true;
    });
}

// The bytes the write is about to cover, read from the cartridge into
// `path` (a .part file of its own, fsync, rename), with a progress pair and a cancellation
// point after every whole bank. False after reporting the run's end; no byte
// of the save memory has been written then.
bool copyCurrentSave(RunReport& run, const SaveBanks& banks, const QString& path, uint8_t* buffer, qint64 laterMs)
{
    static const char kNothingWritten[] = "Can not make a copy of the current save in %1 (%2). Nothing was written.";
    static const char kIncompleteCopy[] = "The incomplete copy is kept as %1.";
    const QString folder = QFileInfo(path).absolutePath();
    errno = 0;
    if (!QDir().mkpath(folder)) {
        run.fail(run.t(kNothingWritten).arg(QDir::toNativeSeparators(folder), errorText(errno ? errno : EACCES)));
        return false;
    }
    OutputFile out(run.platform(), path);
    if (!out.isOpen()) {
        run.fail(run.t(kNothingWritten).arg(out.path(), errorText(out.openError())));
        return false;
    }
    run.logInfo(run.t("Copying the current save before writing over it."));
    run.phase(Phase::SaveCopy, nominalReadMs(banks.fileSize), laterMs, [&](PhaseStart& p) { p.backupPath = path; });
    run.progress(0, 1);
    for (int i = 0; i < banks.count; ++i) {
        if (CART_WRITE_PORT(run.link(), kSaveBankPort, uint16_t(i)) == 0 || !readSaveWindow(run.link(), buffer, banks.bytes)) {
            const int cause = run.lastError();
            out.close();
            run.log(run.t("Can not read save bank %1 for the copy (%2). Nothing was written.").arg(num(i), errorText(cause)));
            run.deviceFailed(run.t(kIncompleteCopy).arg(out.path()), cause);
            return false;
        }
        if (!out.write(buffer, banks.bytes)) {
            const int cause = out.writeError();
            out.close();
            run.fail(run.t(kNothingWritten).arg(out.path(), errorText(cause)));
            return false;
        }
        if (!banks.single)
            run.progress((i + 1) * kBankSize, banks.fileSize);
        if (run.cancelled()) {
            out.close();
            run.log(run.t(kIncompleteCopy).arg(out.path()));
            run.cancel(run.t("Stopped before writing: the save memory is unchanged."));
            return false;
        }
    }
    if (!out.commit()) {
        // The copy is complete but not in place (a file appeared at its
        // name, or the rename failed): it stays under its own name.
        const int cause = out.commitError();
        run.fail(run.t(kNothingWritten).arg(out.path(), errorText(cause != 0 ? cause : EEXIST)));
        return false;
    }
    run.outcome().backupPath = path;
    run.logInfo(run.t("The current save is copied to %1.").arg(QDir::toNativeSeparators(path)));
    return true;
}

} // namespace

void writeRam(OperationContext& ctx, const QString& fileName, bool verifyAfterWrite, int32_t fileSize,
              bool writeBeyondHeader, const SaveBackup& backup, const SaveWriteConfirm& confirm)
{
    RunReport run(ctx, "SaveWrite", RunKind::SaveWrite);
    CartridgeHeader header;
    if (!acceptSaveFile(run, fileName, fileSize) || !acceptBackupFolder(run, backup) || !goOnBeforeWriting(run)
        || !run.openDevice() || !goOnBeforeWriting(run) || !acceptCartridge(run, fileSize, writeBeyondHeader, header)
        || !goOnBeforeWriting(run))
        return;

    // What goes to the cartridge: the file, or of a larger file (as asked)
    // as much as the save memory holds.
    const int32_t writeSize = std::min(fileSize, header.saveSize);
    const bool single = writeSize < kBankSize;
    const SaveBanks banks{single ? 1 : writeSize / kBankSize, single ? writeSize : kBankSize, single, writeSize};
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
    run.logInfo(run.t("Start writing,please wait"));
    run.phase(Phase::Writing, writeMs, checkMs, [&](PhaseStart& p) { p.backupPath = run.outcome().backupPath; });
    run.progress(0, 1);
    Stopwatch timer(ctx.clock);
    timer.start();
    if (!writeBanks(run, fileName, banks, lower))
        return;
    run.logInfo(run.t("Writing finished, time : ") + num(timer.elapsed()) + run.t("ms"));

    bool differs = false;
    if (verifyAfterWrite) {
        run.phase(Phase::Checking, checkMs, 0);
        run.progress(0, 1);
        run.logInfo(run.t("Start checking,please wait"));
        if (!checkBanks(run, fileName, banks, lower, upper, differs))
            return;
        if (!differs)
            run.logInfo(run.t("Check passed: every bank equals the file."));
    }
    // A difference found by the check is a failed write, not a success.
    run.finish(!differs);
}

} // namespace korvo
