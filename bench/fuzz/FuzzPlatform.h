#pragma once

#include "platform/Platform.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// A broken rule is a finding: it stops the run with the rule's text, and
// libFuzzer keeps the input that did it. Not assert(), which a release build drops.
#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: broken rule: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)

namespace korvo::fuzz {

// The fuzzer's bytes read front to back. Past the end every byte is 0, so any
// input, even an empty one, is a complete script.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    uint16_t u16() { return uint16_t(byte() | byte() << 8); }
    uint32_t u32() { return uint32_t(u16()) | uint32_t(u16()) << 16; }
    bool flag() { return byte() & 1; }
    // n bytes into dest, zeros past the end of the input.
    void fill(uint8_t* dest, size_t n);
    // A string of at most `maxLength` bytes: a length byte, then the bytes.
    QByteArray text(int maxLength);
    // Whatever is left.
    QByteArray rest();
    bool atEnd() const { return m_pos >= m_size; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A Platform whose every answer comes from the fuzzer's bytes: each read takes
// one mode byte (whole read, short read, a failure with the errno of a device
// gone or of an I/O error), then the bytes it hands back; each whole-file write
// takes one byte that says whether it fails. Everything is logged, so a target
// can check what the program asked for against what it concluded.
class FuzzPlatform : public Platform {
public:
    explicit FuzzPlatform(FuzzInput& input) : m_input(input) {}

    struct Read {
        QString path;
        qint64 offset = 0;
        qint64 length = 0;
        qint64 got = 0;     // what readFileAt returned
        QByteArray served;  // the `got` bytes it put into dest
        int seq = 0;
    };
    struct Write {
        QString path;
        QByteArray data;
        bool ok = false;
        int seq = 0;
    };

    std::vector<Volume> volumeList;
    std::vector<Read> reads;
    std::vector<Write> writes;
    int volumeSearches = 0;

    std::vector<Volume> volumes() override;
    qint64 readFileAt(const QString& path, void* dest, qint64 length, qint64 offset) override;
    qint64 writeWholeFile(const QString& path, const void* data, qint64 length) override;
    FileHandle createOutputFile(const QString& path) override;
    qint64 writeToFile(FileHandle handle, const void* data, qint64 length) override;
    bool closeFile(FileHandle handle) override;
    int lastError() const override { return m_lastError; }

private:
    FuzzInput& m_input;
    int m_lastError = 0;
    int m_seq = 0;
};

// CRC-16/XMODEM (polynomial 0x1021, initial 0, no reflection, no final XOR),
// written here again so that the targets check the program's blocks with a
// CRC of their own.
uint16_t xmodemCrc(const uint8_t* data, size_t length);

// One 512-byte command block as the targets see it in a write of CMD.CMD.
struct SentBlock {
    uint8_t blockClass = 0;
    uint8_t opcode = 0;
    uint32_t address = 0;
    uint16_t count = 0;
    uint16_t value = 0;  // bytes 9 and 10, little-endian
};

// Checks that `data` is whole blocks, each with the marker and a correct CRC,
// and returns them decoded.
std::vector<SentBlock> checkedBlocks(const QByteArray& data);

} // namespace korvo::fuzz
