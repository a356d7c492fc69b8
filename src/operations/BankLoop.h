#pragma once

#include "device/CartridgeLink.h"
#include "device/DeviceFacts.h"

#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <vector>

namespace korvo {

// Reads `count` bytes of a bank window in full; false on a failed or short read.
using BankWindowRead = bool (*)(CartridgeLink& link, uint8_t* dest, int count);
bool readRomWindow(CartridgeLink& link, uint8_t* dest, int count);
// CART_READ reports a short answer as fewer bytes (or 1024 for the one-block
// answer of a small read).
bool readSaveWindow(CartridgeLink& link, uint8_t* dest, int count);

// Consecutive banks of one bank port, `length` bytes of each.
struct BankSpan {
    uint32_t port = kRomBankPort;
    int first = 0;
    int count = 0;
    int length = kBankSize;
    // Less than a bank is one transfer from the first bank: it has no progress
    // pair and no cancellation point.
    bool single() const { return length < kBankSize; }
    qint64 bytes() const { return qint64(count) * length; }
};

// The top `romSize` bytes of the ROM port's banks, so the last bank is always
// the one that holds the header, whatever the size.
BankSpan romSpan(int32_t romSize);
// The save memory's first `saveSize` bytes: whole banks from bank 0, or one
// transfer from bank 0 below a bank.
BankSpan saveSpan(int32_t saveSize);

// One bank of a loop, handed to its step.
struct BankVisit {
    int index = 0;                 // 0 for the span's first bank
    int bank = 0;                  // the port's number
    uint8_t* bytes = nullptr;      // the window as read (with a read window), else null
    int length = 0;
};

// Why a loop ended.
enum class BankStop {
    None,       // every bank done
    Select,     // the bank could not be selected
    Read,       // its window could not be read whole
    Step,       // the step said stop (it has reported why)
    Cancelled,  // `goOn` said stop after a whole bank
};

struct BankLoopEnd {
    BankStop stop = BankStop::None;
    int index = 0;
    int bank = 0;
    int cause = 0;  // the link's error, for Select and Read
    bool done() const { return stop == BankStop::None; }
};

// The one walk over a span's banks: select each in turn, read its window
// when a read window is given (into the loop's own buffer, or where `into`
// says), run the step, then, after each whole bank, ask `goOn` (the progress
// pair and the cancellation point) whether to go on. The first failure ends
// the loop; the caller reports it with the texts of its own.
class BankLoop {
public:
    BankLoop(CartridgeLink& link, const BankSpan& span);

    BankLoop& reading(BankWindowRead read, const std::function<uint8_t*(int index)>& into = {});
    BankLoop& pacing(const std::function<bool(int index)>& goOn);
    BankLoopEnd run(const std::function<bool(const BankVisit& visit)>& step);

private:
    CartridgeLink& m_link;
    BankSpan m_span;
    BankWindowRead m_read = nullptr;
    std::function<uint8_t*(int)> m_into;
    std::function<bool(int)> m_goOn;
    std::vector<uint8_t> m_buffer;
};

} // namespace korvo
