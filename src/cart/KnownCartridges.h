#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QHash>
#include <cstdint>
#include <vector>

class QIODevice;

namespace korvo {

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
    QByteArray sha1;    // 20 bytes, or empty where the list gives none
};

// The lists of known good dumps: the carried table (from the CC0 software
// lists) and the user's own files, in either of the two formats preservation
// groups publish: logiqx DAT (<datafile><game><rom .../></game></datafile>)
// and software list (<softwarelist><software><part><dataarea name="rom">).
class KnownCartridges {
public:
    // The carried table only.
    static KnownCartridges carried();

    // Adds the whole-ROM entries of one XML list. False when the file cannot
    // be read or is no list of either format; `error` then says why and, for
    // a fault in the XML, on which line. Nothing of a broken file is added.
    bool addFile(const QString& path, QString& error);
    bool addXml(QIODevice& device, const QString& listName, QString& error);
    // Adds the rows of the carried table's text format.
    void addTable(const QByteArray& table);

    // The entry this dump is: one with the dump's SHA-1 and size; for an
    // entry without SHA-1, the CRC32 and size decide. Nothing otherwise.
    const KnownCartridge* find(qint64 size, quint32 crc32, const QByteArray& sha1) const;

    const std::vector<KnownCartridge>& entries() const { return m_entries; }

private:
    void add(KnownCartridge entry);

    std::vector<KnownCartridge> m_entries;
    QHash<QByteArray, int> m_bySha1;          // SHA-1 + size -> entry
    QMultiHash<QByteArray, int> m_byCrc32;    // CRC32 + size -> entries without SHA-1
};

// Where the user keeps more lists: $XDG_DATA_HOME/korvo/databases.
QString userDatabaseFolder();

// The carried table, every *.dat and *.xml of the user's folder (in name
// order) and `extraFiles`. A file that cannot be read or is no list adds one
// line to `warnings` naming it, and is skipped.
KnownCartridges loadKnownCartridges(const QStringList& extraFiles, QStringList& warnings);

} // namespace korvo
