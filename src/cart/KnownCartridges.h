#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QHash>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

namespace korvo {

class ListIndex;

// One known good dump of a cartridge's whole ROM, from a known-cartridge list.
struct KnownCartridge {
    QString title;
    QString altTitle;   // the Japanese title, where the list gives one
    QString publisher;
    QString year;
    QString serial;
    QString list;       // the list it came from: a software list's name or a file's path
    qint64 size = 0;    // bytes
    quint32 crc32 = 0;
    bool hasCrc32 = false;
    QByteArray sha1;    // 20 bytes, or empty where the list gives none (or none that is one)
};

// A fault in one entry of a list that leaves the rest of the list usable.
struct ListWarning {
    enum class Kind : quint32 {
        MalformedSha1 = 1,  // a sha1 that is not 40 hexadecimal digits: the entry has no SHA-1
        NoTitle = 2,        // an empty description (an unresolved entity, say): the entry is skipped
    };
    Kind kind = Kind::MalformedSha1;
    qint64 line = 0;
    QString value;  // MalformedSha1: the text the list gives as the SHA-1
    QString title;  // MalformedSha1: the entry's title
};

// The warning line for `warning` in the list `list` (a file's path).
QString listWarningText(const QString& list, const ListWarning& warning);

// The lists of known good dumps: the carried table (from the CC0 software
// lists) and the user's own files, in either of the two formats preservation
// groups publish: logiqx DAT (<datafile><game><rom .../></game></datafile>)
// and software list (<softwarelist><software><part><dataarea name="rom">).
//
// An entry is matched by its SHA-1 and size, which identify a dump. An
// entry whose list gives no SHA-1 can only be matched by CRC32 and size,
// which anyone can forge by changing four bytes: such a match is evidence,
// never identity (findByCrc32), and the caller keeps the two apart.
class KnownCartridges {
public:
    KnownCartridges();
    ~KnownCartridges();
    KnownCartridges(KnownCartridges&&) noexcept;
    KnownCartridges& operator=(KnownCartridges&&) noexcept;

    // The carried table only.
    static KnownCartridges carried();

    // Adds the whole-ROM entries of one XML list, held in memory. False when
    // the file cannot be read or is no list of either format; `error` then
    // says why and, for a fault in the XML, on which line. Nothing of a
    // broken file is added. Faults of single entries go to `warnings`.
    bool addFile(const QString& path, QString& error, std::vector<ListWarning>* warnings = nullptr);
    bool addXml(QIODevice& device, const QString& listName, QString& error,
                std::vector<ListWarning>* warnings = nullptr);
    // Adds the rows of the carried table's text format.
    void addTable(const QByteArray& table);
    // Adds one list through its index (loadKnownCartridges makes them).
    void addIndex(std::shared_ptr<const ListIndex> index);

    // The entry with this SHA-1 and size: the dump is that cartridge. The
    // lists added last are asked first, and within one list its last entry.
    std::optional<KnownCartridge> findBySha1(qint64 size, const QByteArray& sha1) const;
    // An entry without SHA-1 with this CRC32 and size.
    std::optional<KnownCartridge> findByCrc32(qint64 size, quint32 crc32) const;

    // The entries held in memory (the carried table, addFile, addXml); not
    // those reached through an index.
    const std::vector<KnownCartridge>& entries() const { return m_entries; }

private:
    void add(KnownCartridge entry);

    std::vector<KnownCartridge> m_entries;
    QHash<QByteArray, int> m_bySha1;          // SHA-1 + size -> entry
    QMultiHash<QByteArray, int> m_byCrc32;    // CRC32 + size -> entries without SHA-1
    std::vector<std::shared_ptr<const ListIndex>> m_indexes;
};

// Reads one XML list, giving each whole-ROM good-dump entry and each warning
// as it comes. False with `error` (and its line) when the list is broken:
// the caller then drops what it was given.
bool readKnownList(QIODevice& device, const QString& listName, QString& error,
                   const std::function<void(KnownCartridge&&)>& entry,
                   const std::function<void(ListWarning&&)>& warning);

// Where the user keeps more lists: $XDG_DATA_HOME/korvo/databases; empty when
// there is no data folder (UserFolders.h).
QString userDatabaseFolder();

// Where the index of the list at `path` is kept between runs:
// $XDG_CACHE_HOME/korvo/known-cartridges/<SHA-1 of the path>.idx; empty when
// there is no cache folder.
QString listIndexFile(const QString& path);

// The carried table, every *.dat and *.xml of the user's folder (in name
// order) and `extraFiles`. A file that cannot be read or is no list adds one
// line to `warnings` naming it, and is skipped; so does a link in the folder
// that leads nowhere (a loop, a missing target). A fault of one entry adds a
// line naming the file and the line. Each user list is read once and kept
// as an index in the cache folder (ListIndex.h); later runs use the index
// while the list's file is unchanged.
KnownCartridges loadKnownCartridges(const QStringList& extraFiles, QStringList& warnings);

} // namespace korvo
