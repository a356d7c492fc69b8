#pragma once

#include "cart/KnownCartridges.h"
#include "platform/RegularFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace korvo {

// One known-cartridge list of the user's in a form that is read once and
// then searched without holding the list in memory: fixed-size records
// sorted by key (SHA-1 and size; CRC32 and size for the entries without
// SHA-1) and, apart, each entry's texts. A lookup is a binary search over
// the records and one read of the matched entry's texts.
//
// The index of a list is kept between runs in the user's cache folder
// (listIndexFile) and used while the list's file has the stamp the index
// was made from (size, modification and status change times, inode). An
// index file is believed only when it checks: its magic and version, the
// list's stamp and path, its length and the check values of its header and
// of its body. One that does not is made again from the list. It is written
// through a temporary file of its own beside it and renamed over the old
// one, never written in place; as every open checks it whole, a write that
// never reached the disk is found and redone, so it is not synced.
//
// The file is read with positioned reads rather than mapped: only the bytes
// a search needs come into memory, and a cache file that another program
// replaces or truncates meanwhile cannot fault this one.
class ListIndex {
public:
    // The index of the list at `path`: from `cacheFile` when that checks
    // and holds this very list, else made from the list and, when
    // `cacheFile` is not empty, kept there for later runs. Null with
    // `error` when the list cannot be read or is no list. `warnings`: the
    // faults of single entries (also for an index from the cache, which
    // keeps them). `fromCache`, when given, says whether the cache was used.
    static std::shared_ptr<const ListIndex> load(const QString& path, const QString& cacheFile, QString& error,
                                                 std::vector<ListWarning>& warnings, bool* fromCache = nullptr);

    // The bytes of an index made from `list` (the index file's content),
    // for `stamp` and `path`. Empty with `error` when it is no list.
    static QByteArray build(QIODevice& list, const QString& path, const FileStamp& stamp, QString& error);

    std::optional<KnownCartridge> findBySha1(qint64 size, const QByteArray& sha1) const;
    std::optional<KnownCartridge> findByCrc32(qint64 size, quint32 crc32) const;

    // The check value an index keeps of its bytes (its header's is that of
    // the header's bytes before it, in its last 8 bytes).
    static quint64 checkValue(const char* data, qint64 length);

    ListIndex(const ListIndex&) = delete;
    ListIndex& operator=(const ListIndex&) = delete;

private:
    ListIndex() = default;

    struct Layout {
        QString path;
        FileStamp stamp;
        quint32 sha1Count = 0;
        quint32 crcCount = 0;
        quint32 warningCount = 0;
        qint64 sha1Table = 0;  // offsets in the file
        qint64 crcTable = 0;
        qint64 warningTable = 0;
        qint64 strings = 0;
        qint64 stringsBytes = 0;
    };

    // Checks the whole of an index's bytes, as read from `source`, and
    // takes its layout. False for anything that does not check.
    bool check(qint64 totalBytes);
    bool readAt(qint64 offset, void* out, qint64 length) const;
    std::optional<QByteArray> stringsBlock(quint32 offset) const;
    std::optional<QString> stringAt(quint32 offset) const;
    std::optional<KnownCartridge> entryAt(quint32 offset, qint64 size) const;
    std::vector<ListWarning> readWarnings() const;

    Layout m_layout;
    QByteArray m_bytes;     // an index in memory (no cache folder, or it could not be written)
    mutable QFile m_file;   // or the cache file it was read from
    mutable std::mutex m_read;
};

} // namespace korvo
