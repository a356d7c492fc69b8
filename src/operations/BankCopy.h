#pragma once

#include "cart/TransferSizes.h"
#include "device/CartridgeCommands.h"
#include "operations/OutputFile.h"
#include "operations/RunReport.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace korvo {

class DumpDigest;

// Reads `count` bytes of a bank window in full; false on a failed or short read.
using ReadWindow = bool (*)(CartridgeLink& link, uint8_t* dest, int count);
bool readRomWindow(CartridgeLink& link, uint8_t* dest, int count);
// CART_READ reports a short answer as fewer bytes (or 1024 for the one-block
// answer of a small read).
bool readSaveWindow(CartridgeLink& link, uint8_t* dest, int count);

// A bank that could not be selected, read or written: the message `text`
// gets the bank number (%1) and the link's last cause (%2); with an output
// file, that is closed (it keeps the whole banks before this one) and its
// path is %3. A `detail` line follows it. The log says so when the device
// went away. Ends the run.
void reportBankFailed(RunReport& run, const char* text, int bank, OutputFile* out = nullptr,
                      const QString& detail = QString());

// Puts the complete output in place of the earlier file (OutputFile::commit);
// on a failure it reports which step failed and ends the run.
bool commitOutput(RunReport& run, OutputFile& out);

// After a whole bank of a loop: the progress pair, then the cancellation
// point. False when the run was cancelled: `out` (if any) is closed, keeping
// the whole banks so far in FILE.part, which the log names; without one,
// `stopped` says what state the run left. The run's end is reported.
bool afterBank(RunReport& run, int done, int total, OutputFile* out = nullptr, const QString& stopped = QString());

// A copy from the cartridge into an output file (ROM dump, save read).
class CartridgeCopy {
public:
    CartridgeCopy(RunReport& run, const QString& fileName);

    // What the run does with the header it has read before anything else:
    // false ends the run (it has reported its end).
    using HeaderCheck = std::function<bool(const CartridgeHeader& header)>;

    // The opening: refuse an output name that can never be written, find the
    // device, prepare the bus, read the header once (no cartridge answering:
    // the run ends unless `evenWithoutCartridge`) and hand it to `check`, log
    // `startText`, start the clock, create the output file. False after
    // reporting the run's end.
    bool open(const char* startText, bool evenWithoutCartridge, const HeaderCheck& check = {});
    // Banks first .. first+count-1 of `port`'s window, kBankSize bytes each,
    // with progress out of `total` and a cancellation point after each.
    bool copyBanks(uint32_t port, int first, int count, int total, ReadWindow read);
    // One transfer of `length` bytes from `bank`: no progress, no cancellation.
    bool copyBank(uint32_t port, int bank, int length, ReadWindow read);
    // Puts the complete output file in place; false after reporting the run's end.
    bool commit();
    qint64 elapsedMs() const { return m_timer.elapsed(); }
    // Every bank written to the file from now on is also added to `digest`.
    void digestInto(DumpDigest& digest) { m_digest = &digest; }
    // Every bank is read twice (readTwice()); one that never reads the same
    // twice in a row ends the run, one that settled is noted.
    void readEveryBankTwice(bool on) { m_readTwice = on; }
    // The read went on though no cartridge answered (asked for): what it
    // read may be no cartridge's data at all.
    bool readWithoutCartridge() const { return m_withoutCartridge; }
    // The banks whose reads differed before two agreed, in the order read.
    const std::vector<int>& settledBanks() const { return m_settled; }

private:
    bool cartridgeAnswers(bool evenWithoutCartridge, CartridgeHeader& header);
    // For a bank of the ROM port: which bank of the ROM it is and its file
    // offset (the line after a failed bank); empty for another port.
    QString romBankDetail(uint32_t port, int bank) const;

    RunReport& m_run;
    QString m_fileName;
    std::vector<uint8_t> m_buffer;
    Stopwatch m_timer;
    std::optional<OutputFile> m_out;
    DumpDigest* m_digest = nullptr;
    bool m_readTwice = false;
    bool m_withoutCartridge = false;
    std::vector<uint8_t> m_scratch;  // the second read of a bank
    std::vector<int> m_settled;
    qint64 m_written = 0;            // bytes written to the file so far
    int m_bankCount = 0;             // the banks of the copy (copyBanks)
};

} // namespace korvo
