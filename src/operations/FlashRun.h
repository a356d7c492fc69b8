#pragma once

// The pieces of a flash write that both ways of making room for the image
// share (a chip erase, or erasing only what changes): the file, the banks it
// covers, the erase and program commands, the check and the run's reporting.
// Used by FlashWrite.cpp and FlashChanges.cpp only.

#include "cart/FlashChip.h"
#include "device/CartridgeCommands.h"
#include "device/DeviceFacts.h"
#include "operations/OutputFile.h"
#include "operations/RunReport.h"
#include "platform/Clock.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace korvo {

// One word written to the chip: bus address (window + chip command address) and value.
struct BusWord {
    uint32_t address;
    uint16_t value;
};
constexpr uint32_t kUnlock1 = kRomWindow + kFlashCommandAddress1;
constexpr uint32_t kUnlock2 = kRomWindow + kFlashCommandAddress2;

using ProgramCommand = qint64 (*)(CartridgeLink&, uint32_t, uint8_t*, int);

// Why no copy of the chip is kept (ChipCopy::finish).
extern const char kCopyOfBlank[];
extern const char kCopyOfResult[];

ProgramCommand programCommandFor(BurnType burnType, SpeedClass speedClass);

// One flash write: the file, the banks it covers and the run's reporting.
class FlashRun {
public:
    FlashRun(OperationContext& ctx, const QString& fileName, int32_t fileSize);

    RunReport& run() { return m_run; }
    OperationContext& context() { return m_ctx; }
    int banks() const { return m_banks; }
    int firstBank() const { return m_firstBank; }  // the image fills the top of the bank numbers
    const uint8_t* imageBank(int i) const { return m_image.data() + size_t(i) * kBankSize; }

    bool acceptFile();
    bool readImage();
    // The check after writing is asked for (the phases' share of the bar).
    void checkAfterWriting(bool on) { m_checkMs = on ? nominalReadMs(m_fileSize) : 0; }
    qint64 checkMs() const { return m_checkMs; }
    // A stop asked for before the erase ends the run here, with nothing
    // erased or programmed. True when the run goes on.
    bool goOnBeforeErase();
    bool identify(FlashChipInfo& chip, bool asked);
    bool erase();
    // `erased`: the chip was erased before (the failure says so).
    bool setUpKey(bool erased = true);
    // Programs every bank, or only those `only` marks.
    bool program(ProgramCommand command, const std::vector<bool>* only = nullptr);
    // About how long programming these banks takes (the bar's share).
    qint64 programMs(const std::vector<bool>* only = nullptr) const;
    bool check(bool& differs);

    // Writes `words` with cartridge bank `bank` in the ROM window, then polls
    // `pollAddress` until it reads erased, for at most `limitMs`. The reporter
    // hears of the erase while it runs; once the sequence is sent the
    // cartridge counts as `erased`. On a failure it has ended the run:
    // `sendFailure` (with %1, the cause) or `timeout` as its line.
    bool eraseAndWait(int bank, const BusWord* words, size_t count, uint32_t pollAddress, qint64 limitMs,
                      bool showProgress, const char* sendFailure, const QString& timeout, MemoryState erased);
    // Cartridge bank firstBank() + i into `dest` (64 KB); on a failure the run
    // has ended with the bank's line and `consequence`.
    bool readBank(int i, uint8_t* dest, const char* consequence);
    // The same, read until two reads agree (readTwice): what a decision not
    // to erase or not to write rests on. A bank that never reads the same
    // twice ends the run with `consequence`. `scratch`: another 64 KB.
    bool readBankTwice(int i, uint8_t* dest, uint8_t* scratch, const char* consequence);
    bool bankFailed(const char* text, int i, const char* consequence);

private:
    bool refuse(const char* text, qint64 limit = 0);
    // True once the chip reads erased; otherwise the failure and its cause.
    bool pollErase(const Stopwatch& timer, uint32_t address, qint64 limitMs, bool showProgress,
                   const QString& timeout, QString& failure, int& cause);

    RunReport m_run;
    OperationContext& m_ctx;
    QString m_fileName;
    int32_t m_fileSize;
    int m_banks;
    int m_firstBank;
    Stopwatch m_timer;
    FlashChipInfo m_chip;
    qint64 m_checkMs = 0;
    // The file as it was read at the start: programmed and checked against,
    // never changed, so a file rewritten meanwhile does not matter.
    std::vector<uint8_t> m_image;
    // First half: the bank handed to the program command, which enciphers it
    // in place; second half: the bank read back.
    std::vector<uint8_t> m_buffer;
};

// The copy of the whole chip a flash write keeps before its first erase. The
// banks go to the file in bank order, from the chip's first bank (the lowest
// port number) to bank 0xFF, read here or handed over by the comparison of
// the erase-only-what-changes mode, which reads the image's banks anyway.
class ChipCopy {
public:
    // `chipBytes`: the identified chip's size; 0 for unknown, which copies 16 MB.
    ChipCopy(FlashRun& flash, const QString& path, int32_t chipBytes);

    int firstChipBank() const { return m_firstChipBank; }
    // Makes the folder, checks it has room and creates the output file, then
    // begins the phase of the banks it reads itself, up to `endBank` (a port
    // number), with about how long the run takes after them. False after
    // ending the run (nothing erased).
    bool open(int endBank, qint64 laterMs);
    // Reads the chip's banks from the next one to copy up to `endBank`
    // (a port number, not included), each with a progress pair and a stop
    // point. False after ending the run.
    bool readUpTo(int endBank);
    // Appends the next bank, read elsewhere. False after ending the run.
    bool add(const uint8_t* bank);
    // Every byte copied so far reads 0xFF.
    bool blank() const { return m_blank; }
    // Every bank below the image reads erased and every image bank equals the
    // file: what a chip erase and the write would leave.
    bool holdsTheResult() const { return m_blank || (m_belowErased && m_imageEqual); }
    // Puts the copy in place, or when it is not needed removes it, and says
    // which. False after ending the run.
    bool finish(bool needed, const char* notNeededLine);

private:
    bool failed(const QString& line, int cause, bool deviceExchange);

    FlashRun& m_flash;
    RunReport& m_run;
    QString m_path;
    int m_firstChipBank;
    int m_nextBank;
    int m_endBank = kRomBankCount;  // the phase's own reads end below it
    std::optional<OutputFile> m_out;
    std::vector<uint8_t> m_buffer;
    bool m_blank = true;
    bool m_belowErased = true;
    bool m_imageEqual = true;
};

} // namespace korvo
