#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <memory>

namespace korvo {

// What the dump report says about a ROM image, gathered from the banks as
// they are written (the file is never read back): the CRC32 and SHA-1 of the
// whole file, a sum per bank for the header checksum, and the last 10 bytes,
// which are the cartridge header (every dump ends with bank 0xFF).
//
// The sums are made on a thread of their own, so a bank loop that adds each
// bank never waits for them: add() copies the bytes and returns, and the
// figures (crc32, sha1, computedChecksum) wait until every byte added so far
// is summed. Used from one thread.
class DumpDigest {
public:
    DumpDigest();
    ~DumpDigest();
    DumpDigest(const DumpDigest&) = delete;
    DumpDigest& operator=(const DumpDigest&) = delete;

    // The next bytes of the file, in file order.
    void add(const uint8_t* data, int length);

    // The same without a copy: nextChunk() gives a page-aligned buffer of
    // `length` bytes (an unbuffered read can land in it), the caller fills it
    // and passes it to addChunk() with the length filled. The chunk is the
    // caller's to read until its next nextChunk() or add(); a chunk never
    // added is handed out again. Null when no memory could be had: add()
    // then still works.
    uint8_t* nextChunk(int length);
    void addChunk(const uint8_t* chunk, int length);

    quint32 crc32() const;
    QByteArray sha1() const;
    qint64 size() const { return m_size; }
    // The last 10 bytes added (the header once the dump is complete).
    const uint8_t* header() const { return m_tail; }
    // The checksum the header's two last bytes should hold: the 16-bit sum of
    // the ROM's bytes except those two. The ROM is the last `romSize` bytes
    // of the file (a larger dump holds mirrors of it below); 0 or a size
    // above the file's: the whole file.
    uint16_t computedChecksum(int32_t romSize) const;
    // Every byte added so far is 0xFF (what the bus reads with no cartridge).
    bool allErased() const;
    // Every byte added so far is 0x00.
    bool allZero() const;

private:
    struct Sums;
    class Summer;
    // Waits until the summing thread has summed every byte added; the sums are then
    // this thread's to read until the next add().
    const Sums& settled() const;
    void keepTail(const uint8_t* data, int length);

    std::unique_ptr<Summer> m_summer;
    qint64 m_size = 0;
    uint8_t m_tail[10] = {};
};

// The sum of `length` bytes, read eight at a time.
quint32 byteSum(const uint8_t* data, qint64 length);

} // namespace korvo
