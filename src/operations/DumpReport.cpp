#include "operations/DumpReport.h"

#include "cart/CartridgeHeader.h"
#include "cart/TransferSizes.h"
#include "operations/OperationTexts.h"
#include "platform/AlignedBuffer.h"

#include <zlib.h>

#ifdef KORVO_SHA1_OPENSSL
#include <openssl/evp.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace korvo {

namespace {

constexpr qint64 kPiece = 0x10000;

QString hex(quint32 value, int digits)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

quint32 byteSum(const uint8_t* data, qint64 length)
{
    // Pairs of bytes into 16-bit lanes: a word adds at most 2 x 255 to a
    // lane, so 128 words fit before the lanes are folded into the total.
    constexpr quint64 kLowBytes = 0x00FF00FF00FF00FFull;
    constexpr quint64 kLowHalves = 0x0000FFFF0000FFFFull;
    quint64 total = 0;
    qint64 i = 0;
    while (length - i >= 8) {
        const qint64 words = std::min<qint64>((length - i) / 8, 128);
        quint64 lanes = 0;
        for (qint64 w = 0; w < words; ++w, i += 8) {
            quint64 x;
            std::memcpy(&x, data + i, sizeof x);
            lanes += (x & kLowBytes) + ((x >> 8) & kLowBytes);
        }
        lanes = (lanes & kLowHalves) + ((lanes >> 16) & kLowHalves);
        total += (lanes & 0xFFFFFFFFu) + (lanes >> 32);
    }
    for (; i < length; ++i)
        total += data[i];
    return quint32(total);
}

namespace {

// SHA-1 through OpenSSL where the build has it (about twice as fast as Qt's
// own on the machines we measured), else through Qt.
class Sha1 {
public:
    Sha1() = default;
    ~Sha1()
    {
#ifdef KORVO_SHA1_OPENSSL
        EVP_MD_CTX_free(m_ctx);
#endif
    }
    Sha1(const Sha1&) = delete;
    Sha1& operator=(const Sha1&) = delete;

    void add(const uint8_t* data, qint64 length)
    {
#ifdef KORVO_SHA1_OPENSSL
        if (start()) {
            if (EVP_DigestUpdate(m_ctx, data, size_t(length)) != 1)
                m_failed = true;
            return;
        }
#endif
        m_qt.addData(QByteArrayView(reinterpret_cast<const char*>(data), length));
    }

    // The hash of the bytes so far; more may be added after it. Empty if
    // the library failed.
    QByteArray result() const
    {
#ifdef KORVO_SHA1_OPENSSL
        if (const_cast<Sha1*>(this)->start()) {
            unsigned char md[EVP_MAX_MD_SIZE];
            unsigned int n = 0;
            EVP_MD_CTX* copy = EVP_MD_CTX_new();
            const bool ok = !m_failed && copy && EVP_MD_CTX_copy_ex(copy, m_ctx) == 1
                            && EVP_DigestFinal_ex(copy, md, &n) == 1;
            EVP_MD_CTX_free(copy);
            return ok ? QByteArray(reinterpret_cast<const char*>(md), int(n)) : QByteArray();
        }
#endif
        return m_qt.result();
    }

private:
#ifdef KORVO_SHA1_OPENSSL
    // OpenSSL starts (reading its configuration) at the first use, so the
    // cost falls on the summing thread rather than on the run's start.
    // False when it cannot: Qt's hash is used from then on.
    bool start()
    {
        if (!m_started) {
            m_started = true;
            m_ctx = EVP_MD_CTX_new();
            if (m_ctx && EVP_DigestInit_ex(m_ctx, EVP_sha1(), nullptr) != 1) {
                EVP_MD_CTX_free(m_ctx);
                m_ctx = nullptr;
            }
        }
        return m_ctx != nullptr;
    }

    EVP_MD_CTX* m_ctx = nullptr;
    bool m_started = false;
    bool m_failed = false;
#endif
    QCryptographicHash m_qt{QCryptographicHash::Sha1};
};

} // namespace

struct DumpDigest::Sums {
    quint32 crc = quint32(::crc32(0L, Z_NULL, 0));
    Sha1 sha1;
    qint64 size = 0;
    // Byte sums of the 64 KB pieces of the file, in order.
    std::vector<quint32> pieceSums;

    void add(const uint8_t* data, qint64 length)
    {
        crc = quint32(::crc32(crc, data, uInt(length)));
        sha1.add(data, length);
        for (qint64 done = 0; done < length;) {
            const qint64 at = size + done;
            const size_t piece = size_t(at / kPiece);
            const qint64 n = std::min(length - done, kPiece - at % kPiece);
            if (piece >= pieceSums.size())
                pieceSums.resize(piece + 1, 0);
            pieceSums[piece] += byteSum(data + done, n);
            done += n;
        }
        size += length;
    }
};

// The thread that sums the added bytes, in the order they were added. The
// bytes come in chunks the caller fills in place (a bank is read straight
// into one), so nothing is copied on the way; at most kQueued chunks wait for
// the worker, so a reader that outruns it by far waits for a free chunk rather
// than holding the whole file in memory.
class DumpDigest::Worker {
public:
    Worker()
    {
        // Without a thread (the system refused one) the bytes are summed as
        // they are added.
        try {
            m_thread = std::thread([this] { run(); });
        } catch (const std::system_error&) {
        }
    }
    ~Worker()
    {
        if (!m_thread.joinable())
            return;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_work.notify_one();
        m_thread.join();
    }

    uint8_t* nextChunk(int length)
    {
        if (!m_filling) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_done.wait(lock, [this] { return m_queue.size() < kQueued; });
            if (!m_spare.empty()) {
                m_filling = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        if (!m_filling)
            m_filling = std::make_unique<AlignedBuffer>();
        if (!m_filling->reserve(std::size_t(length), kChunkAlignment))
            return nullptr;
        return m_filling->data();
    }

    void addChunk(int length)
    {
        Chunk chunk{std::move(m_filling), length};
        if (!m_thread.joinable()) {
            m_sums.add(chunk.bytes->data(), length);
            m_spare.push_back(std::move(chunk.bytes));
            return;
        }
        bool wake;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(std::move(chunk));
            wake = m_queue.size() >= kWakeAt;
        }
        if (wake)
            m_work.notify_one();
    }

    // Sums bytes on this thread, once the worker has summed every chunk before
    // them: the way on when no chunk could be had.
    void addHere(const uint8_t* data, int length)
    {
        settled();
        m_sums.add(data, length);
    }

    const Sums& settled()
    {
        m_work.notify_one();  // chunks may wait below kWakeAt
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [this] { return m_queue.empty() && !m_busy; });
        return m_sums;
    }

private:
    static constexpr size_t kQueued = 32;
    // The worker is woken when this many chunks wait (or the sums are
    // wanted), and then sums all that wait: woken for every bank, it would
    // sleep and wake again 256 times in a 16 MB dump, each time taking a
    // processor from the bank loop or the device just when they need it.
    static constexpr size_t kWakeAt = 8;
    static_assert(kWakeAt <= kQueued, "a full queue must have woken the worker");
    // A page: what an unbuffered read asks of its buffer's address.
    static constexpr std::size_t kChunkAlignment = 4096;

    struct Chunk {
        std::unique_ptr<AlignedBuffer> bytes;
        int length = 0;
    };

    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_work.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                return;
            Chunk chunk = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = true;
            lock.unlock();
            m_sums.add(chunk.bytes->data(), chunk.length);
            lock.lock();
            m_busy = false;
            m_spare.push_back(std::move(chunk.bytes));
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_work;  // a chunk queued, or the end
    std::condition_variable m_done;  // a chunk summed
    std::deque<Chunk> m_queue;
    std::vector<std::unique_ptr<AlignedBuffer>> m_spare;  // summed chunks, reused
    std::unique_ptr<AlignedBuffer> m_filling;            // the caller's, being filled
    bool m_busy = false;
    bool m_stop = false;
    Sums m_sums;  // the worker's while it is busy
    std::thread m_thread;
};

DumpDigest::DumpDigest() : m_worker(std::make_unique<Worker>()) {}

DumpDigest::~DumpDigest() = default;

uint8_t* DumpDigest::nextChunk(int length)
{
    return length > 0 ? m_worker->nextChunk(length) : nullptr;
}

void DumpDigest::addChunk(const uint8_t* chunk, int length)
{
    if (length <= 0)
        return;
    keepTail(chunk, length);
    m_worker->addChunk(length);
}

void DumpDigest::add(const uint8_t* data, int length)
{
    if (length <= 0)
        return;
    if (uint8_t* chunk = m_worker->nextChunk(length)) {
        std::memcpy(chunk, data, size_t(length));
        addChunk(chunk, length);
        return;
    }
    keepTail(data, length);
    m_worker->addHere(data, length);
}

void DumpDigest::keepTail(const uint8_t* data, int length)
{
    // Keep the last 10 bytes of the file.
    if (length >= kHeaderSize) {
        std::copy(data + length - kHeaderSize, data + length, m_tail);
    } else {
        std::move(m_tail + length, m_tail + kHeaderSize, m_tail);
        std::copy(data, data + length, m_tail + kHeaderSize - length);
    }
    m_size += length;
}

const DumpDigest::Sums& DumpDigest::settled() const
{
    return m_worker->settled();
}

quint32 DumpDigest::crc32() const
{
    return settled().crc;
}

QByteArray DumpDigest::sha1() const
{
    return settled().sha1.result();
}

uint16_t DumpDigest::computedChecksum(int32_t romSize) const
{
    const std::vector<quint32>& pieceSums = settled().pieceSums;
    qint64 first = 0;  // the first piece of the ROM
    if (romSize > 0 && romSize <= m_size && romSize % kPiece == 0 && m_size % kPiece == 0)
        first = (m_size - romSize) / kPiece;
    quint32 sum = 0;
    for (size_t i = size_t(first); i < pieceSums.size(); ++i)
        sum += pieceSums[i];
    // The stored checksum's own two bytes are not part of the sum.
    sum -= m_tail[kHeaderSize - 2];
    sum -= m_tail[kHeaderSize - 1];
    return uint16_t(sum);
}

bool DumpDigest::allErased() const
{
    // A piece's sum reaches 0xFF times its length only when every byte is 0xFF.
    const std::vector<quint32>& pieceSums = settled().pieceSums;
    for (size_t i = 0; i < pieceSums.size(); ++i) {
        const qint64 length = std::min<qint64>(kPiece, m_size - qint64(i) * kPiece);
        if (pieceSums[i] != quint32(0xFF * length))
            return false;
    }
    return m_size > 0;
}

bool DumpDigest::allZero() const
{
    // Sums of bytes are 0 only when every byte is.
    for (quint32 sum : settled().pieceSums) {
        if (sum != 0)
            return false;
    }
    return m_size > 0;
}

void reportDump(RunReport& run, const DumpDigest& digest, int32_t dumpSize)
{
    CartridgeHeader header;
    decodeHeader(digest.header(), header);
    if (header.romSize > dumpSize) {
        run.log(RomDumpText::tr("Warning: the header gives a ROM size of %1; this dump holds only the top %2 of it. "
                                "The header checksum covers the whole ROM and is not checked.")
                    .arg(bytesAndBitsText(header.romSize), bytesAndBitsText(dumpSize)));
    } else {
        const uint16_t computed = digest.computedChecksum(header.romSize);
        const QString stored = hex(header.checksum, 4);
        const QString sum = hex(computed, 4);
        run.result(computed == header.checksum
                       ? RomDumpText::tr("Header checksum %1 matches the sum of the dumped bytes %2.").arg(stored, sum)
                       : RomDumpText::tr("Header checksum %1 does not match the sum of the dumped bytes %2.")
                             .arg(stored, sum));
    }
    run.result(RomDumpText::tr("CRC32: %1").arg(digest.crc32(), 8, 16, QLatin1Char('0')));
    run.result(RomDumpText::tr("SHA-1: %1").arg(QString::fromLatin1(digest.sha1().toHex())));
}

} // namespace korvo
