/*
 * Turns one run of fuzzer bytes into device behaviour and keeps a log of what was asked.
 * FuzzPlatform holds a reference to the input it is given, so its answers use up bytes in call
 * order, and a target sharing that input must draw its own parameters before it calls the program.
 * Reads and whole-file writes go to separate logs numbered by one counter, which lets a target
 * rebuild their order. checkedBlocks, with xmodemCrc, then judges and decodes the logged command
 * bytes.
 */
#include "FuzzPlatform.h"

#include <cerrno>
#include <cstring>

namespace korvo::fuzz {

void FuzzInput::fill(uint8_t* dest, size_t n)
{
    const size_t available = m_pos < m_size ? m_size - m_pos : 0;
    const size_t taken = n < available ? n : available;
    if (taken > 0)
        std::memcpy(dest, m_data + m_pos, taken);
    // With 3 bytes left and n = 8, 3 are copied and 5 are zeroed. m_pos moves by 3, not 8, so it
    // stops at m_size.
    std::memset(dest + taken, 0, n - taken);
    m_pos += taken;
}

QByteArray FuzzInput::text(int maxLength)
{
    // The remainder maps the byte into 0..maxLength: for maxLength 11, byte 25 gives 25 % 12 = 1.
    // Past the end the text is empty.
    const int length = byte() % (maxLength + 1);
    QByteArray bytes(length, '\0');
    fill(reinterpret_cast<uint8_t*>(bytes.data()), size_t(length));
    return bytes;
}

QByteArray FuzzInput::rest()
{
    const size_t available = m_pos < m_size ? m_size - m_pos : 0;
    QByteArray bytes(reinterpret_cast<const char*>(m_data + m_pos), qsizetype(available));
    m_pos = m_size;
    return bytes;
}

std::vector<Volume> FuzzPlatform::volumes()
{
    ++volumeSearches;
    return volumeList;
}

qint64 FuzzPlatform::readFileAt(const QString& path, void* dest, qint64 length, qint64 offset)
{
    // The program never asks for nothing, for a negative count or at a
    // negative offset; the real platform would pass them on to the kernel.
    FUZZ_CHECK(dest != nullptr);
    FUZZ_CHECK(length > 0);
    FUZZ_CHECK(offset >= 0);

    Read read;
    read.path = path;
    read.offset = offset;
    read.length = length;
    read.seq = m_seq++;

    // A spent input gives mode 0, so the remaining reads succeed whole and return zeros.
    const uint8_t mode = m_input.byte() & 7;
    if (mode <= 3) {
        read.got = length;
        m_lastError = 0;
    } else if (mode == 4) {
        // The remainder is below length, so this branch can't return a whole read. The length
        // check above also rules out a division by zero.
        read.got = m_input.u16() % length;  // short, possibly nothing
        m_lastError = 0;
    } else {
        read.got = 0;
        m_lastError = mode == 5 ? ENODEV : mode == 6 ? EIO : ENOENT;
    }
    if (read.got > 0) {
        m_input.fill(static_cast<uint8_t*>(dest), size_t(read.got));
        // A copy, because the caller owns dest and may change it later.
        read.served = QByteArray(static_cast<const char*>(dest), qsizetype(read.got));
    }
    reads.push_back(read);
    return read.got;
}

qint64 FuzzPlatform::writeWholeFile(const QString& path, const void* data, qint64 length)
{
    FUZZ_CHECK(data != nullptr);
    FUZZ_CHECK(length > 0);

    Write write;
    write.path = path;
    write.data = QByteArray(static_cast<const char*>(data), qsizetype(length));
    write.seq = m_seq++;
    const uint8_t mode = m_input.byte() & 15;
    // Modes 0 to 13 succeed. A failed write is logged too, with ok false.
    write.ok = mode < 14;
    m_lastError = mode == 14 ? ENODEV : mode == 15 ? EIO : 0;
    writes.push_back(write);
    return write.ok ? length : 0;
}

FileHandle FuzzPlatform::createOutputFile(const QString&)
{
    // No target writes a user's file; an operation that tries gets a refusal.
    m_lastError = EACCES;
    return kNoFile;
}

qint64 FuzzPlatform::writeToFile(FileHandle, const void*, qint64)
{
    m_lastError = EBADF;
    return 0;
}

bool FuzzPlatform::closeFile(FileHandle)
{
    return true;
}

uint16_t xmodemCrc(const uint8_t* data, size_t length)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        // Each byte enters at the top: a single 0x01 makes 0x0100, seven shifts bring it to
        // 0x8000, and the eighth leaves 0x1021.
        crc ^= uint16_t(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

std::vector<SentBlock> checkedBlocks(const QByteArray& data)
{
    constexpr int kBlock = 512;
    // Empty data stops the run here, so the result has at least one block and callers may use
    // front().
    FUZZ_CHECK(data.size() > 0 && data.size() % kBlock == 0);
    std::vector<SentBlock> blocks;
    for (qsizetype at = 0; at < data.size(); at += kBlock) {
        const auto* b = reinterpret_cast<const uint8_t*>(data.constData() + at);
        FUZZ_CHECK(b[0] == 'Z');
        const uint16_t crc = xmodemCrc(b, 510);
        FUZZ_CHECK(b[510] == uint8_t(crc >> 8) && b[511] == uint8_t(crc));
        SentBlock block;
        block.blockClass = b[1];
        block.opcode = b[2];
        block.address = uint32_t(b[3]) | uint32_t(b[4]) << 8 | uint32_t(b[5]) << 16 | uint32_t(b[6]) << 24;
        block.count = uint16_t(b[7] | b[8] << 8);
        block.value = uint16_t(b[9] | b[10] << 8);
        blocks.push_back(block);
    }
    return blocks;
}

} // namespace korvo::fuzz
