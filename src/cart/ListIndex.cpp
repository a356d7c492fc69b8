#include "cart/ListIndex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX  // std::numeric_limits<...>::max() below
#endif
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvo {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Device", text);
}

// The index file, all numbers little-endian:
//   header (kHeaderBytes): magic, version, header size, the list's stamp,
//     the counts, the path's length, the body's length and check value, and
//     last the check value of the header's bytes before it;
//   body: the list's path (UTF-8, padded to 8 bytes); the SHA-1 records
//     (SHA-1, entry, size), sorted by SHA-1 then size; the CRC32 records
//     (CRC32, entry, size) of the entries without SHA-1, sorted by CRC32
//     then size; the warnings (kind, line, value, title); the texts.
//   An entry (in the texts) is: its length, CRC32, flags (1: has a CRC32),
//   then title, alt title, publisher, year, serial, each a length and UTF-8.
//   A text is a length and UTF-8.
constexpr char kMagic[8] = {'K', 'O', 'R', 'V', 'O', 'I', 'D', 'X'};
constexpr quint32 kVersion = 1;
constexpr qint64 kHeaderBytes = 96;
constexpr qint64 kSha1Record = 32;
constexpr qint64 kCrcRecord = 16;
constexpr qint64 kWarningRecord = 16;
constexpr quint32 kHasCrc32 = 1;
// An entry's texts are short; a length beyond this is a damaged index.
constexpr quint32 kLongestBlock = 1 << 20;

void put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void put64(QByteArray& out, quint64 value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    out.append(bytes, 8);
}

quint32 get32(const char* at)
{
    return qFromLittleEndian<quint32>(at);
}

quint64 get64(const char* at)
{
    return qFromLittleEndian<quint64>(at);
}

// The check value of an index's bytes, guarding against damage (a cut, a
// changed byte), not against forgery: four lanes, each taking every fourth
// 8-byte word as lane = (lane ^ word) * K, then folded with the length the
// same way. Each step is a bijection of the lane (K is odd), so any one
// changed word changes the value; it runs at memory speed, several times
// faster than zlib's CRC32, which matters as every run checks the whole index.
class IndexCheck {
public:
    void add(const char* data, qint64 length)
    {
        m_length += quint64(length);
        while (length > 0) {
            if (m_pending == 0 && length >= 32) {
                // Whole groups of four words straight from the data.
                const qint64 groups = length / 32;
                for (qint64 g = 0; g < groups; ++g, data += 32) {
                    for (int lane = 0; lane < 4; ++lane)
                        m_lanes[lane] = (m_lanes[lane] ^ get64(data + 8 * lane)) * kK;
                }
                length -= groups * 32;
                continue;
            }
            const qint64 take = std::min<qint64>(length, 32 - m_pending);
            std::memcpy(m_group + m_pending, data, size_t(take));
            m_pending += int(take);
            data += take;
            length -= take;
            if (m_pending == 32) {
                for (int lane = 0; lane < 4; ++lane)
                    m_lanes[lane] = (m_lanes[lane] ^ get64(m_group + 8 * lane)) * kK;
                m_pending = 0;
            }
        }
    }

    quint64 value() const
    {
        quint64 lanes[4] = {m_lanes[0], m_lanes[1], m_lanes[2], m_lanes[3]};
        if (m_pending > 0) {
            // The last, short group, padded with zeros (the length tells it apart).
            char group[32] = {};
            std::memcpy(group, m_group, size_t(m_pending));
            for (int lane = 0; lane < 4; ++lane)
                lanes[lane] = (lanes[lane] ^ get64(group + 8 * lane)) * kK;
        }
        quint64 value = lanes[0];
        for (quint64 next : {lanes[1], lanes[2], lanes[3], m_length})
            value = (value ^ next) * kK;
        return value;
    }

private:
    static constexpr quint64 kK = 0x9E3779B97F4A7C15ull;  // odd
    quint64 m_lanes[4] = {1, 2, 3, 4};
    quint64 m_length = 0;
    char m_group[32] = {};
    int m_pending = 0;
};

// The records and texts of one list as it is read.
class Builder {
public:
    struct Sha1Record {
        std::array<char, 20> sha1;
        quint64 size;
        quint32 entry;
    };
    struct CrcRecord {
        quint32 crc;
        quint64 size;
        quint32 entry;
    };

    void entry(KnownCartridge&& entry)
    {
        if (entry.sha1.size() != 20 && !entry.hasCrc32)
            return;  // nothing to match it by
        QByteArray block;
        put32(block, entry.crc32);
        put32(block, entry.hasCrc32 ? kHasCrc32 : 0);
        for (const QString* text : {&entry.title, &entry.altTitle, &entry.publisher, &entry.year, &entry.serial}) {
            const QByteArray utf8 = text->toUtf8();
            put32(block, quint32(utf8.size()));
            block += utf8;
        }
        const quint32 offset = quint32(m_strings.size());
        put32(m_strings, quint32(block.size()));
        m_strings += block;
        if (entry.sha1.size() == 20) {
            Sha1Record record;
            std::memcpy(record.sha1.data(), entry.sha1.constData(), 20);
            record.size = quint64(entry.size);
            record.entry = offset;
            m_sha1.push_back(record);
        } else {
            m_crc.push_back({entry.crc32, quint64(entry.size), offset});
        }
    }

    void warning(ListWarning&& warning) { m_warnings.push_back(std::move(warning)); }

    // The index file's bytes; empty when the list is too large for it.
    QByteArray bytes(const QString& path, const FileStamp& stamp)
    {
        // The last entry of a key is the one a search finds, as the last
        // one added wins in the lists held in memory.
        std::stable_sort(m_sha1.begin(), m_sha1.end(), [](const Sha1Record& a, const Sha1Record& b) {
            const int order = std::memcmp(a.sha1.data(), b.sha1.data(), 20);
            return order < 0 || (order == 0 && a.size < b.size);
        });
        std::stable_sort(m_crc.begin(), m_crc.end(), [](const CrcRecord& a, const CrcRecord& b) {
            return a.crc < b.crc || (a.crc == b.crc && a.size < b.size);
        });
        std::vector<std::array<quint32, 4>> warnings;
        for (const ListWarning& w : m_warnings) {
            const quint32 value = text(w.value);
            const quint32 title = text(w.title);
            warnings.push_back({quint32(w.kind), quint32(std::clamp<qint64>(w.line, 0, 0xFFFFFFFF)), value, title});
        }
        if (m_strings.size() > std::numeric_limits<qint32>::max() / 2 || m_sha1.size() > 0x7FFFFFF
            || m_crc.size() > 0x7FFFFFF)
            return QByteArray();

        QByteArray body;
        const QByteArray pathBytes = path.toUtf8();
        body += pathBytes;
        body.append(int((8 - pathBytes.size() % 8) % 8), '\0');
        for (const Sha1Record& r : m_sha1) {
            body.append(r.sha1.data(), 20);
            put32(body, r.entry);
            put64(body, r.size);
        }
        for (const CrcRecord& r : m_crc) {
            put32(body, r.crc);
            put32(body, r.entry);
            put64(body, r.size);
        }
        for (const auto& w : warnings) {
            for (quint32 value : w)
                put32(body, value);
        }
        body += m_strings;

        QByteArray out;
        out.append(kMagic, 8);
        put32(out, kVersion);
        put32(out, quint32(kHeaderBytes));
        put64(out, quint64(stamp.size));
        put64(out, quint64(stamp.modifiedNs));
        put64(out, quint64(stamp.changedNs));
        put64(out, stamp.inode);
        put64(out, stamp.device);
        put32(out, quint32(m_sha1.size()));
        put32(out, quint32(m_crc.size()));
        put32(out, quint32(warnings.size()));
        put32(out, quint32(pathBytes.size()));
        put64(out, quint64(body.size()));
        IndexCheck bodyCheck;
        bodyCheck.add(body.constData(), body.size());
        put64(out, bodyCheck.value());
        put64(out, ListIndex::checkValue(out.constData(), out.size()));
        Q_ASSERT(out.size() == kHeaderBytes);
        out += body;
        return out;
    }

private:
    quint32 text(const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        const quint32 offset = quint32(m_strings.size());
        put32(m_strings, quint32(utf8.size()));
        m_strings += utf8;
        return offset;
    }

    QByteArray m_strings;
    std::vector<Sha1Record> m_sha1;
    std::vector<CrcRecord> m_crc;
    std::vector<ListWarning> m_warnings;
};

// Opens the cache file without following a link at its name: whatever is
// there is only believed after it checks, and a link is no index of ours.
bool openCacheFile(const QString& path, QFile& file)
{
#ifdef Q_OS_WIN
    if (QFileInfo(path).isSymLink() || !QFileInfo(path).isFile())
        return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
#else
    int fd;
    do {
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#endif
}

// Writes `bytes` as the cache file `path`: into a new temporary file of our
// own beside it, then renamed over it. False when it could not be done; the
// run then goes on with the index in memory.
bool writeCacheFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QString made;
    {
        // Closed for good when it goes: QTemporaryFile's close() keeps the
        // file open, and Windows renames no file that is open.
        QTemporaryFile temporary(info.absoluteFilePath() + QStringLiteral(".XXXXXX"));
        if (!temporary.open())
            return false;
        if (temporary.write(bytes) != bytes.size() || !temporary.flush())
            return false;  // removed as it goes
        made = temporary.fileName();
        temporary.setAutoRemove(false);
    }
#ifdef Q_OS_WIN
    const bool renamed = MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(made).utf16()),
                                     reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                                     MOVEFILE_REPLACE_EXISTING);
#else
    // rename() replaces whatever is at the name (a link too) and never
    // writes through it.
    const bool renamed = ::rename(QFile::encodeName(made).constData(), QFile::encodeName(path).constData()) == 0;
#endif
    if (!renamed)
        QFile::remove(made);
    return renamed;
}

} // namespace

quint64 ListIndex::checkValue(const char* data, qint64 length)
{
    IndexCheck check;
    check.add(data, length);
    return check.value();
}

std::shared_ptr<const ListIndex> ListIndex::load(const QString& path, const QString& cacheFile, QString& error,
                                                 std::vector<ListWarning>& warnings, bool* fromCache)
{
    if (fromCache)
        *fromCache = false;
    error.clear();
    FileStamp stamp;
    error = stampRegularFile(path, stamp);
    if (!error.isEmpty())
        return nullptr;
    const QString listPath = QFileInfo(path).absoluteFilePath();

    if (!cacheFile.isEmpty()) {
        std::shared_ptr<ListIndex> cached(new ListIndex);
        if (openCacheFile(cacheFile, cached->m_file) && cached->check(cached->m_file.size())
            && cached->m_layout.stamp == stamp && cached->m_layout.path == listPath) {
            warnings = cached->readWarnings();
            if (fromCache)
                *fromCache = true;
            return cached;
        }
    }

    QFile list;
    FileStamp opened;
    error = openRegularFile(path, list, &opened);
    if (!error.isEmpty())
        return nullptr;
    std::shared_ptr<ListIndex> made(new ListIndex);
    made->m_bytes = build(list, listPath, opened, error);
    if (made->m_bytes.isEmpty())
        return nullptr;
    list.close();
    if (!made->check(made->m_bytes.size())) {
        error = tr("the list is too large");
        return nullptr;
    }
    warnings = made->readWarnings();
    // A list that changed while it was read may be any mix of its two
    // versions: it serves this run, but is not kept.
    FileStamp after;
    if (!cacheFile.isEmpty() && stampRegularFile(path, after).isEmpty() && after == opened)
        writeCacheFile(cacheFile, made->m_bytes);
    return made;
}

QByteArray ListIndex::build(QIODevice& list, const QString& path, const FileStamp& stamp, QString& error)
{
    Builder builder;
    if (!readKnownList(list, path, error, [&](KnownCartridge&& entry) { builder.entry(std::move(entry)); },
                       [&](ListWarning&& warning) { builder.warning(std::move(warning)); }))
        return QByteArray();
    const QByteArray bytes = builder.bytes(path, stamp);
    if (bytes.isEmpty())
        error = tr("the list is too large");
    return bytes;
}

bool ListIndex::readAt(qint64 offset, void* out, qint64 length) const
{
    if (offset < 0 || length < 0)
        return false;
    if (!m_bytes.isEmpty()) {
        if (offset > m_bytes.size() || length > m_bytes.size() - offset)
            return false;
        std::memcpy(out, m_bytes.constData() + offset, size_t(length));
        return true;
    }
    std::lock_guard<std::mutex> lock(m_read);
    return m_file.seek(offset) && m_file.read(static_cast<char*>(out), length) == length;
}

bool ListIndex::check(qint64 totalBytes)
{
    char header[kHeaderBytes];
    if (totalBytes < kHeaderBytes || !readAt(0, header, kHeaderBytes))
        return false;
    if (std::memcmp(header, kMagic, 8) != 0 || get32(header + 8) != kVersion || get32(header + 12) != kHeaderBytes
        || get64(header + kHeaderBytes - 8) != checkValue(header, kHeaderBytes - 8))
        return false;
    Layout layout;
    layout.stamp.size = qint64(get64(header + 16));
    layout.stamp.modifiedNs = qint64(get64(header + 24));
    layout.stamp.changedNs = qint64(get64(header + 32));
    layout.stamp.inode = get64(header + 40);
    layout.stamp.device = get64(header + 48);
    layout.sha1Count = get32(header + 56);
    layout.crcCount = get32(header + 60);
    layout.warningCount = get32(header + 64);
    const quint32 pathBytes = get32(header + 68);
    const quint64 bodyBytes = get64(header + 72);
    const quint64 bodyCheck = get64(header + 80);
    if (bodyBytes != quint64(totalBytes - kHeaderBytes))
        return false;
    // Counts of 32 bits times records of at most 32 bytes cannot overflow.
    layout.sha1Table = kHeaderBytes + qint64(pathBytes) + (8 - qint64(pathBytes) % 8) % 8;
    layout.crcTable = layout.sha1Table + qint64(layout.sha1Count) * kSha1Record;
    layout.warningTable = layout.crcTable + qint64(layout.crcCount) * kCrcRecord;
    layout.strings = layout.warningTable + qint64(layout.warningCount) * kWarningRecord;
    if (layout.strings > totalBytes)
        return false;
    layout.stringsBytes = totalBytes - layout.strings;

    // The body, read through once for its check value (and not kept).
    IndexCheck check;
    std::vector<char> piece(1 << 18);
    for (qint64 at = kHeaderBytes; at < totalBytes;) {
        const qint64 length = std::min<qint64>(qint64(piece.size()), totalBytes - at);
        if (!readAt(at, piece.data(), length))
            return false;
        check.add(piece.data(), length);
        at += length;
    }
    if (check.value() != bodyCheck)
        return false;
    QByteArray path(int(std::min<quint32>(pathBytes, 1 << 20)), '\0');
    if (pathBytes != quint32(path.size()) || !readAt(kHeaderBytes, path.data(), path.size()))
        return false;
    layout.path = QString::fromUtf8(path);
    m_layout = layout;
    return true;
}

std::optional<QByteArray> ListIndex::stringsBlock(quint32 offset) const
{
    char lengthBytes[4];
    if (qint64(offset) + 4 > m_layout.stringsBytes || !readAt(m_layout.strings + offset, lengthBytes, 4))
        return std::nullopt;
    const quint32 length = get32(lengthBytes);
    if (length > kLongestBlock || qint64(offset) + 4 + length > m_layout.stringsBytes)
        return std::nullopt;
    QByteArray block(int(length), '\0');
    if (!readAt(m_layout.strings + offset + 4, block.data(), length))
        return std::nullopt;
    return block;
}

std::optional<QString> ListIndex::stringAt(quint32 offset) const
{
    const std::optional<QByteArray> block = stringsBlock(offset);
    if (!block)
        return std::nullopt;
    return QString::fromUtf8(*block);
}

std::optional<KnownCartridge> ListIndex::entryAt(quint32 offset, qint64 size) const
{
    const std::optional<QByteArray> block = stringsBlock(offset);
    if (!block || block->size() < 8)
        return std::nullopt;
    KnownCartridge entry;
    entry.list = m_layout.path;
    entry.size = size;
    entry.crc32 = get32(block->constData());
    entry.hasCrc32 = (get32(block->constData() + 4) & kHasCrc32) != 0;
    qint64 at = 8;
    for (QString* text : {&entry.title, &entry.altTitle, &entry.publisher, &entry.year, &entry.serial}) {
        if (at + 4 > block->size())
            return std::nullopt;
        const quint32 length = get32(block->constData() + at);
        at += 4;
        if (length > quint64(block->size() - at))
            return std::nullopt;
        *text = QString::fromUtf8(block->constData() + at, int(length));
        at += length;
    }
    return entry;
}

std::vector<ListWarning> ListIndex::readWarnings() const
{
    std::vector<ListWarning> warnings;
    for (quint32 i = 0; i < m_layout.warningCount; ++i) {
        char record[kWarningRecord];
        if (!readAt(m_layout.warningTable + qint64(i) * kWarningRecord, record, kWarningRecord))
            break;
        ListWarning warning;
        warning.kind = ListWarning::Kind(get32(record));
        warning.line = get32(record + 4);
        warning.value = stringAt(get32(record + 8)).value_or(QString());
        warning.title = stringAt(get32(record + 12)).value_or(QString());
        warnings.push_back(warning);
    }
    return warnings;
}

std::optional<KnownCartridge> ListIndex::findBySha1(qint64 size, const QByteArray& sha1) const
{
    if (sha1.size() != 20 || m_layout.sha1Count == 0)
        return std::nullopt;
    // The first record after the key (SHA-1, size); the one before it is the
    // key's last, if it has any.
    quint32 low = 0, high = m_layout.sha1Count;
    char record[kSha1Record];
    while (low < high) {
        const quint32 middle = low + (high - low) / 2;
        if (!readAt(m_layout.sha1Table + qint64(middle) * kSha1Record, record, kSha1Record))
            return std::nullopt;
        const int order = std::memcmp(record, sha1.constData(), 20);
        const quint64 recordSize = get64(record + 24);
        if (order < 0 || (order == 0 && recordSize <= quint64(size)))
            low = middle + 1;
        else
            high = middle;
    }
    if (low == 0 || !readAt(m_layout.sha1Table + qint64(low - 1) * kSha1Record, record, kSha1Record))
        return std::nullopt;
    if (std::memcmp(record, sha1.constData(), 20) != 0 || get64(record + 24) != quint64(size))
        return std::nullopt;
    std::optional<KnownCartridge> entry = entryAt(get32(record + 20), size);
    if (entry)
        entry->sha1 = sha1;
    return entry;
}

std::optional<KnownCartridge> ListIndex::findByCrc32(qint64 size, quint32 crc32) const
{
    quint32 low = 0, high = m_layout.crcCount;
    char record[kCrcRecord];
    while (low < high) {
        const quint32 middle = low + (high - low) / 2;
        if (!readAt(m_layout.crcTable + qint64(middle) * kCrcRecord, record, kCrcRecord))
            return std::nullopt;
        const quint32 recordCrc = get32(record);
        const quint64 recordSize = get64(record + 8);
        if (recordCrc < crc32 || (recordCrc == crc32 && recordSize <= quint64(size)))
            low = middle + 1;
        else
            high = middle;
    }
    if (low == 0 || !readAt(m_layout.crcTable + qint64(low - 1) * kCrcRecord, record, kCrcRecord))
        return std::nullopt;
    if (get32(record) != crc32 || get64(record + 8) != quint64(size))
        return std::nullopt;
    return entryAt(get32(record + 4), size);
}

} // namespace korvo
