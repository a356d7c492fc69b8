#pragma once

#include "operations/OutputFile.h"
#include "operations/RunReport.h"
#include "device/CartridgeCommands.h"

#include <cstdint>

namespace korvo {

constexpr int32_t kLargestRom = 0x1000000;   // 256 banks: every bank number there is
constexpr int32_t kLargestSave = 0x80000;    // 4 Mbit, the largest save of the header table

// Reads one bank of the save window in full. CART_READ reports a short answer
// as fewer bytes (or 1024 for the one-block answer of a small read).
bool readSaveWindow(CartridgeLink& link, uint8_t* dest, int count);

// The output file's own failures: creation, a short write.
void reportCreateFailed(RunReport& run, const OutputFile& out);
void reportWriteFailed(RunReport& run, OutputFile& out, int cause);
// Puts the complete output in place of the earlier file (OutputFile::commit);
// on a failure it reports which step failed and ends the run.
bool commitOutput(RunReport& run, OutputFile& out);
// A cancelled transfer: the message names the incomplete FILE.part.
void reportCancelled(RunReport& run, OutputFile& out);

// A bank that could not be selected or read while an output file is open: the
// file keeps the whole banks before it.
void reportBankFailed(RunReport& run, OutputFile& out, const char* text, int bank, int cause);

// Selects a bank, reads `length` bytes of its window with `read` and appends
// them to the output file. On a failure it reports what failed (the file
// keeps the whole banks before this one) and returns false.
template <typename ReadWindow>
bool copyBank(RunReport& run, OutputFile& out, uint32_t port, int bank, uint8_t* buffer, int length, ReadWindow read)
{
    if (CART_WRITE_PORT(run.link(), port, uint16_t(bank)) == 0) {
        reportBankFailed(run, out, "Can not select cartridge bank %1 (%2). The file %3 is incomplete.", bank,
                         run.lastError());
        return false;
    }
    if (!read(buffer, length)) {
        reportBankFailed(run, out, "Can not read cartridge bank %1 (%2). The file %3 is incomplete.", bank,
                         run.lastError());
        return false;
    }
    if (!out.write(buffer, length)) {
        reportWriteFailed(run, out, out.writeError());
        return false;
    }
    return true;
}

} // namespace korvo
