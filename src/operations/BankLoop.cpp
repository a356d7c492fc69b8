/*
 * Walks a span of banks over one port: `romSpan` or `saveSpan` lays out the range, `reading` and
 * `pacing` set the optional window read and the go-on check, and `run` takes each bank through
 * select, read, step and pace. The setters return the loop itself, so the calls chain and `run`
 * comes last.
 */
#include "operations/BankLoop.h"

#include "device/CartridgeCommands.h"

namespace korvo {

bool readRomWindow(CartridgeLink& link, uint8_t* dest, int count)
{
    return link.readBus(kRomWindow, dest, count) >= count;
}

bool readSaveWindow(CartridgeLink& link, uint8_t* dest, int count)
{
    return CART_READ(link, kSaveWindow, dest, count) >= count;
}

BankSpan romSpan(int32_t romSize)
{
    const int count = romSize / kBankSize;
    // A size of three banks gives first = kRomBankCount - 3, so the last is kRomBankCount - 1.
    // Below one bank the count is 0, and `run` ends as done without touching the link.
    return BankSpan{kRomBankPort, kRomBankCount - count, count, kBankSize};
}

BankSpan saveSpan(int32_t saveSize)
{
    if (saveSize < kBankSize)
        return BankSpan{kSaveBankPort, 0, 1, saveSize};
    return BankSpan{kSaveBankPort, 0, saveSize / kBankSize, kBankSize};
}

BankLoop::BankLoop(CartridgeLink& link, const BankSpan& span) : m_link(link), m_span(span)
{
}

BankLoop& BankLoop::reading(BankWindowRead read, const std::function<uint8_t*(int index)>& into)
{
    m_read = read;
    m_into = into;
    return *this;
}

BankLoop& BankLoop::pacing(const std::function<bool(int index)>& goOn)
{
    m_goOn = goOn;
    return *this;
}

BankLoopEnd BankLoop::run(const std::function<bool(const BankVisit& visit)>& step)
{
    for (int i = 0; i < m_span.count; ++i) {
        BankVisit visit{i, m_span.first + i, nullptr, m_span.length};
        if (CART_WRITE_PORT(m_link, m_span.port, uint16_t(visit.bank)) == 0)
            return BankLoopEnd{BankStop::Select, i, visit.bank, m_link.lastError()};
        if (m_read) {
            if (m_into) {
                visit.bytes = m_into(i);
            } else {
                // The same buffer serves each bank, so `bytes` holds only until the next read; a
                // step that needs them later must copy them.
                m_buffer.resize(size_t(m_span.length));
                visit.bytes = m_buffer.data();
            }
            if (!m_read(m_link, visit.bytes, visit.length))
                return BankLoopEnd{BankStop::Read, i, visit.bank, m_link.lastError()};
        }
        if (!step(visit))
            return BankLoopEnd{BankStop::Step, i, visit.bank, 0};
        if (!m_span.single() && m_goOn && !m_goOn(i))
            return BankLoopEnd{BankStop::Cancelled, i, visit.bank, 0};
    }
    return BankLoopEnd{};
}

} // namespace korvo
