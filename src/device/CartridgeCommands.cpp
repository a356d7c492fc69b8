#include "device/CartridgeCommands.h"

#include "device/Blowfish.h"
#include "device/CommandBlock.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace korvo {

namespace {

enum Opcode : uint8_t {
    kOpInit = 0x01,
    kOpRead = 0x04,
    kOpReadWord = 0x05,
    kOpWriteBlock = 0x06,
    kOpWriteWord = 0x07,
    kOpWritePort = 0x09,
    kOpProgramLow = 0x0A,
    kOpProgramHigh = 0x0B,
    kOpProgramFast = 0x0C,
};
constexpr uint8_t kOpGetInfo = 0x04;  // system class
constexpr int kMaxReadPerCommand = 8192;
constexpr int kWritePayload = 500;
constexpr int kFastPayload = 480;

struct Block {
    uint8_t bytes[kBlockSize] = {};
};

qint64 sendSingle(CartridgeLink& link, uint8_t opcode, uint32_t address, uint16_t count,
                  const uint8_t* value = nullptr)
{
    Block block;
    block.bytes[1] = kClassCartridge;
    block.bytes[2] = opcode;
    putLe32(block.bytes + 3, address);
    putLe16(block.bytes + 7, count);
    if (value)
        std::memcpy(block.bytes + 9, value, 2);
    return link.sendBlocks(block.bytes, kBlockSize);
}

qint64 sendWordCommand(CartridgeLink& link, uint8_t opcode, uint32_t address, uint16_t value)
{
    uint8_t le[2];
    putLe16(le, value);
    return sendSingle(link, opcode, address, 2, le);
}

// One read command of at most 8192 bytes and its answer. For a count below
// 1024 the answer goes through the link's 1024-byte response buffer and the
// result is that read's count (1024 after a good read).
qint64 readOnce(CartridgeLink& link, uint32_t address, uint8_t* dest, int count)
{
    if (sendSingle(link, kOpRead, address, uint16_t(count)) == 0)
        return 0;
    return link.readResponse(0, dest, count);
}

// Write and program commands: data cut into payloads of `payload` bytes, one
// block each, all blocks in one write of the command file.
qint64 sendMultiBlock(CartridgeLink& link, uint8_t opcode, int payload, bool program, uint32_t address,
                      uint8_t* data, int count)
{
    if (count <= 0)
        return 0;
    const int blocks = (count + payload - 1) / payload;
    std::vector<uint8_t> buffer;
    try {
        buffer.assign(size_t(blocks) * kBlockSize, 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (int k = 0; k < blocks; ++k) {
        uint8_t* block = buffer.data() + size_t(k) * kBlockSize;
        uint8_t* chunk = data + size_t(k) * payload;
        const int length = std::min(payload, count - k * payload);
        block[1] = kClassCartridge;
        block[2] = opcode;
        putLe32(block + 3, address + uint32_t(k * payload));
        putLe16(block + 7, uint16_t(length));
        if (program) {
            // A chunk of erased-state bytes needs no programming; the device
            // recognises it by the class byte. The test looks at the plain data.
            if (std::all_of(chunk, chunk + length, [](uint8_t b) { return b == 0xFF; }))
                block[1] = 0x00;
            if (length >= 8) {
                encipherBuffer(link.deviceCipher(), chunk, 8);
                std::memcpy(block + 9, chunk, size_t(length));
            } else {
                // A chunk shorter than one cipher block: the 8-byte block is
                // formed from the data padded with zeros, enciphered whole and
                // carried whole, so the device deciphers exactly what it
                // expects; only the chunk's own bytes are touched in the
                // caller's buffer.
                uint8_t padded[8] = {};
                std::memcpy(padded, chunk, size_t(length));
                encipherBuffer(link.deviceCipher(), padded, 8);
                std::memcpy(chunk, padded, size_t(length));
                std::memcpy(block + 9, padded, 8);
            }
        } else {
            std::memcpy(block + 9, chunk, size_t(length));
        }
    }
    return link.sendBlocks(buffer.data(), qint64(buffer.size()));
}

} // namespace

qint64 CART_INIT(CartridgeLink& link)
{
    return sendSingle(link, kOpInit, 0, 0);
}

qint64 CART_READ(CartridgeLink& link, uint32_t address, uint8_t* dest, int count)
{
    if (count <= 0)
        return 0;
    if (count < kMaxReadPerCommand)
        return readOnce(link, address, dest, count);
    qint64 total = 0;
    for (int offset = 0; offset < count; offset += kMaxReadPerCommand) {
        const int piece = std::min(kMaxReadPerCommand, count - offset);
        const qint64 got = readOnce(link, address + uint32_t(offset), dest + offset, piece);
        // A piece that failed or came back short makes the whole read fail:
        // the caller must not take missing bytes for cartridge data.
        if (got < std::max(piece, 1024))
            return 0;
        total += piece;
    }
    return total;
}

bool CART_READ_WORD(CartridgeLink& link, uint32_t address, uint16_t& value)
{
    value = 0;
    if (sendSingle(link, kOpReadWord, address, 2) == 0)
        return false;
    uint8_t word[2] = {0, 0};
    if (link.readResponse(0, word, 2) < 2)
        return false;
    value = uint16_t(word[0] + 256 * word[1]);
    return true;
}

qint64 CART_WRITE_BLOCK(CartridgeLink& link, uint32_t address, const uint8_t* data, int count)
{
    // Plain writes do not change the data; the shared builder only modifies
    // the buffer for program commands.
    return sendMultiBlock(link, kOpWriteBlock, kWritePayload, false, address, const_cast<uint8_t*>(data), count);
}

qint64 CART_WRITE_WORD(CartridgeLink& link, uint32_t address, uint16_t value)
{
    return sendWordCommand(link, kOpWriteWord, address, value);
}

qint64 CART_WRITE_PORT(CartridgeLink& link, uint32_t port, uint16_t value)
{
    return sendWordCommand(link, kOpWritePort, port, value);
}

qint64 CART_PROGRAM_LOW(CartridgeLink& link, uint32_t address, uint8_t* data, int count)
{
    return sendMultiBlock(link, kOpProgramLow, kWritePayload, true, address, data, count);
}

qint64 CART_PROGRAM_HIGH(CartridgeLink& link, uint32_t address, uint8_t* data, int count)
{
    return sendMultiBlock(link, kOpProgramHigh, kWritePayload, true, address, data, count);
}

qint64 CART_PROGRAM_FAST(CartridgeLink& link, uint32_t address, uint8_t* data, int count)
{
    return sendMultiBlock(link, kOpProgramFast, kFastPayload, true, address, data, count);
}

bool requestDeviceKey(CartridgeLink& link, uint8_t* dest16)
{
    std::memset(dest16, 0, 16);
    Block block;
    block.bytes[1] = kClassSystem;
    block.bytes[2] = kOpGetInfo;
    if (link.sendBlocks(block.bytes, kBlockSize) == 0)
        return false;
    uint8_t* response = link.responseBuffer();
    if (link.platform().readFileAt(link.filePath(kResponseFile), response, 1024, 0) < 16)
        return false;
    std::memcpy(dest16, response, 16);
    return true;
}

void setDeviceKey(CartridgeLink& link, const uint8_t* buffer)
{
    blowfishKeySchedule(link.deviceCipher(), buffer, 8);
}

} // namespace korvo
