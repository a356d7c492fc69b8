#include "cart/HeaderRead.h"

#include <algorithm>

namespace korvo {

CartridgeHeaderRead readCartridgeHeader(CartridgeLink& link)
{
    CartridgeHeaderRead read;
    uint8_t block[kHeaderBlockSize] = {};
    // A block that did not come back whole is not decoded: zeros would read as
    // a 128 KB ROM without save memory, a cartridge that is not there.
    if (link.readBus(kHeaderBlockAddress, block, kHeaderBlockSize) < kHeaderBlockSize) {
        read.error = link.lastError();
        return read;
    }
    std::copy_n(block + kHeaderOffsetInBlock, kHeaderSize, read.bytes.begin());
    decodeHeader(read.bytes.data(), read.header);
    read.readable = true;
    return read;
}

} // namespace korvo
