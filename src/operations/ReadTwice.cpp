/*
 * Reads a bank until two consecutive reads match, alternating between two buffers so that each new
 * read overwrites the older one; a failed read ends it at once.
 */
#include "operations/ReadTwice.h"

#include <cstring>
#include <utility>

namespace korvo {

ReadAgreement readTwice(CartridgeLink& link, BankWindowRead read, uint8_t* dest, uint8_t* scratch, int count)
{
    if (!read(link, dest, count) || !read(link, scratch, count))
        return ReadAgreement::Failed;
    if (std::memcmp(dest, scratch, size_t(count)) == 0)
        return ReadAgreement::Equal;
    // `previous` holds the last read; the next one goes into the other buffer.
    uint8_t* previous = scratch;
    // Read three goes into dest and is compared with read two in scratch; read four then
    // overwrites scratch, up to six reads.
    uint8_t* next = dest;
    for (int extra = 0; extra < kExtraReads; ++extra) {
        if (!read(link, next, count))
            return ReadAgreement::Failed;
        if (std::memcmp(next, previous, size_t(count)) == 0) {
            if (next != dest)
                std::memcpy(dest, next, size_t(count));
            return ReadAgreement::Settled;
        }
        std::swap(previous, next);
    }
    return ReadAgreement::NeverSettled;
}

} // namespace korvo
