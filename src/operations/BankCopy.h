#pragma once

#include "cart/TransferSizes.h"
#include "operations/BankLoop.h"
#include "operations/OutputFile.h"
#include "operations/RunReport.h"

#include <QCoreApplication>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace korvo {

class DumpDigest;

// A bank that could not be selected, read or written: the message `text`
// (the caller's, translated) gets the bank number (%1) and the link's last
// cause (%2); with an output file, that is closed (it keeps the whole banks
// before this one) and its path is %3. A `detail` line follows it. The log
// says so when the device went away. Ends the run.
void reportBankFailed(RunReport& run, const QString& text, int bank, OutputFile* out = nullptr,
                      const QString& detail = QString());

// Puts the complete output in place of the earlier file (OutputFile::commit);
// on a failure it reports which step failed and ends the run.
bool commitOutput(RunReport& run, OutputFile& out);

// The pace of a run's bank loop (BankLoop::pacing): after each whole bank
// the progress pair, out of `total` bytes, then the run's cancellation point.
std::function<bool(int index)> runPace(RunReport& run, int total);

// A copy from the cartridge into an output file (ROM dump, save read). The
// lines both say alike have their translation context, CartridgeCopy; the
// dump's and the read's own have theirs (OperationTexts.h).
class CartridgeCopy {
    Q_DECLARE_TR_FUNCTIONS(CartridgeCopy)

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
    bool open(const QString& startText, bool evenWithoutCartridge, const HeaderCheck& check = {});
    // The banks of `span`, read with `read`, with progress out of `total`
    // and a cancellation point after each whole bank (none for a single
    // transfer below a bank). False after reporting the run's end.
    bool copyBanks(const BankSpan& span, int total, BankWindowRead read);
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
    bool copyBank(const BankVisit& visit, BankWindowRead read);
    bool cartridgeAnswers(bool evenWithoutCartridge, CartridgeHeader& header);
    // A bank that could not be selected or read ends the run; false.
    bool bankFailed(uint32_t port, int bank, bool selecting);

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
    uint32_t m_port = 0;             // and their port
};

} // namespace korvo
