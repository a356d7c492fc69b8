/*
 * Builds system command blocks and sends them through a SystemLink. A block has the class in byte
 * 1, the opcode in byte 2 and its parameters from byte 3 on; the link stamps marker and CRC just
 * before writing. Commands with an answer read it from the response file, and only after the send
 * succeeded.
 */
#include "device/SystemCommands.h"

#include "device/CommandBlock.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace korvo {

namespace {

enum Opcode : uint8_t {
    kOpGetInfo = 0x04,
    kOpSetBoot = 0x07,
    kOpUpdateInit = 0x0A,
    kOpErasePage = 0xE0,
    kOpPageCrc = 0xE2,
    kOpWriteData = 0xE4,
    kOpReboot = 0xFF,
};
constexpr int kWritePiece = 256;
constexpr int kWriteDataAt = 12;

struct Block {
    uint8_t bytes[kBlockSize] = {};
    explicit Block(uint8_t opcode, uint32_t address = 0)
    {
        bytes[1] = kClassSystem;
        bytes[2] = opcode;
        putLe32(bytes + 3, address);
    }
};

qint64 sendOne(SystemLink& link, uint8_t opcode, uint32_t address = 0)
{
    Block block(opcode, address);
    return link.sendSystemBlocks(block.bytes, kBlockSize);
}

} // namespace

bool SYS_GET_INFO(SystemLink& link, uint8_t* dest, int count)
{
    if (sendOne(link, kOpGetInfo) == 0)
        return false;
    return link.readAligned(link.filePath(kResponseFile), dest, count, 0) != 0;
}

qint64 SYS_SET_BOOT(SystemLink& link, uint8_t flags)
{
    Block block(kOpSetBoot);
    // Only bit 0 counts: flags 0x03 gives 1, 0x02 gives 0.
    block.bytes[4] = (flags & 0x01) ? 1 : 0;
    return link.sendSystemBlocks(block.bytes, kBlockSize);
}

qint64 SYS_UPDATE_INIT(SystemLink& link)
{
    return sendOne(link, kOpUpdateInit);
}

qint64 SYS_ERASE_PAGE(SystemLink& link, uint32_t address)
{
    return sendOne(link, kOpErasePage, address);
}

bool SYS_PAGE_CRC(SystemLink& link, uint32_t address, uint32_t& value)
{
    value = 0;
    if (sendOne(link, kOpPageCrc, address) == 0)
        return false;
    uint8_t answer[2] = {0, 0};
    if (link.readAligned(link.filePath(kResponseFile), answer, 2, 0) < 2)
        return false;
    // Low byte first: an answer of 0x84, 0xC0 gives 0xC084, which equals kErasedPageCrc.
    value = uint32_t(answer[0]) | uint32_t(answer[1]) << 8;
    return true;
}

qint64 SYS_WRITE_DATA(SystemLink& link, uint32_t address, const uint8_t* data, int count)
{
    if (count <= 0)
        return 0;
    // Rounded up: 600 bytes give (600 + 255) / 256 = 3 blocks, holding 256, 256 and 88 bytes for
    // address + 0, + 256 and + 512. The zeroed buffer pads the last block.
    const int blocks = (count + kWritePiece - 1) / kWritePiece;
    std::vector<uint8_t> buffer(size_t(blocks) * kBlockSize, 0);
    for (int k = 0; k < blocks; ++k) {
        uint8_t* block = buffer.data() + size_t(k) * kBlockSize;
        const int length = std::min(kWritePiece, count - k * kWritePiece);
        block[1] = kClassSystem;
        block[2] = kOpWriteData;
        putLe32(block + 3, address + uint32_t(k * kWritePiece));
        putLe16(block + 7, uint16_t(length));
        std::memcpy(block + kWriteDataAt, data + size_t(k) * kWritePiece, size_t(length));
    }
    // The result counts the bytes of whole blocks, not `count`, so callers can test it against 0
    // but not against the data length.
    return link.sendSystemBlocks(buffer.data(), qint64(buffer.size()));
}

qint64 SYS_REBOOT(SystemLink& link)
{
    return sendOne(link, kOpReboot);
}

} // namespace korvo
