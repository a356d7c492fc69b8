#include "cart/KnownCartridges.h"

#include "cart/ListIndex.h"
#include "device/DeviceTexts.h"
#include "platform/RegularFile.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QXmlStreamReader>

#include <cctype>
#include <optional>

// The carried table is a resource of this static library; naming it keeps
// the linker from dropping it.
static void initKnownCartridgeResources()
{
    Q_INIT_RESOURCE(known_cartridges);
}

namespace korvo {

namespace {

// The shared device and cartridge texts' context (deviceText).
QString tr(const char* text)
{
    return QCoreApplication::translate("Device", text);
}

QByteArray sizeKey(const QByteArray& hash, qint64 size)
{
    return hash + QByteArray::number(size);
}

QByteArray crcKey(quint32 crc, qint64 size)
{
    return QByteArray::number(crc, 16) + '/' + QByteArray::number(size);
}

// A hex digest as the lists write it; empty when it is not one of `bytes`
// bytes, every character a hexadecimal digit (fromHex alone skips others).
QByteArray digest(QStringView text, int bytes)
{
    const QStringView digits = text.trimmed();
    if (digits.size() != bytes * 2)
        return QByteArray();
    for (const QChar c : digits) {
        if (!isxdigit(c.unicode() < 0x80 ? c.unicode() : 'x'))
            return QByteArray();
    }
    return QByteArray::fromHex(digits.toLatin1());
}

// The dump status a list gives a ROM: only good dumps are known good dumps.
bool goodStatus(QStringView status)
{
    return status.isEmpty() || status == u"good" || status == u"verified";
}

// One ROM element as read, with the fault found in it, if any.
struct RomRead {
    KnownCartridge values;
    std::optional<ListWarning> fault;
};

// The ROM element's own values: size, CRC32, SHA-1. False without a size.
// A sha1 given but not a SHA-1 is a fault of the list: the entry then has
// none, and can be matched by its CRC32 alone, as evidence only.
bool romValues(const QXmlStreamReader& xml, RomRead& rom)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    KnownCartridge& entry = rom.values;
    bool sizeOk = false;
    const QStringView sizeText = attributes.value(QLatin1String("size"));
    entry.size = sizeText.startsWith(u"0x") ? sizeText.mid(2).toLongLong(&sizeOk, 16) : sizeText.toLongLong(&sizeOk);
    const QByteArray crc = digest(attributes.value(QLatin1String("crc")), 4);
    entry.hasCrc32 = !crc.isEmpty();
    entry.crc32 = entry.hasCrc32 ? quint32(crc.toHex().toUInt(nullptr, 16)) : 0;
    const QStringView sha1 = attributes.value(QLatin1String("sha1"));
    entry.sha1 = digest(sha1, 20);
    if (entry.sha1.isEmpty() && !sha1.trimmed().isEmpty()) {
        ListWarning fault;
        fault.kind = ListWarning::Kind::MalformedSha1;
        fault.line = xml.lineNumber();
        fault.value = sha1.toString();
        rom.fault = fault;
    }
    return sizeOk && entry.size > 0;
}

// What one game or software element gives: its own fields and its good ROMs.
struct GameRead {
    KnownCartridge game;
    qint64 titleLine = 0;  // the description's line, or the element's
    std::vector<RomRead> roms;
};

// One entry per good ROM of a game, each with the game's own fields. A game
// without a title (an empty description) gives none: a match would name no
// cartridge.
void addRoms(GameRead& read, const std::function<void(KnownCartridge&&)>& entry,
             const std::function<void(ListWarning&&)>& warning)
{
    if (read.roms.empty())
        return;
    if (read.game.title.isEmpty()) {
        ListWarning fault;
        fault.kind = ListWarning::Kind::NoTitle;
        fault.line = read.titleLine;
        warning(std::move(fault));
        return;
    }
    for (RomRead& rom : read.roms) {
        if (rom.fault) {
            rom.fault->title = read.game.title;
            warning(std::move(*rom.fault));
        }
        KnownCartridge one = read.game;
        one.size = rom.values.size;
        one.crc32 = rom.values.crc32;
        one.hasCrc32 = rom.values.hasCrc32;
        one.sha1 = rom.values.sha1;
        entry(std::move(one));
    }
}

// <datafile><game|machine name><description/><year/><manufacturer/><rom .../></game></datafile>
void readLogiqx(QXmlStreamReader& xml, const QString& listName, const std::function<void(KnownCartridge&&)>& entry,
                const std::function<void(ListWarning&&)>& warning)
{
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name != u"game" && name != u"machine") {
            xml.skipCurrentElement();
            continue;
        }
        GameRead read;
        read.game.list = listName;
        read.game.title = xml.attributes().value(QLatin1String("name")).toString();
        read.titleLine = xml.lineNumber();
        while (xml.readNextStartElement()) {
            const QStringView field = xml.name();
            if (field == u"description") {
                read.titleLine = xml.lineNumber();
                read.game.title = xml.readElementText().simplified();
            } else if (field == u"year") {
                read.game.year = xml.readElementText().simplified();
            } else if (field == u"manufacturer" || field == u"publisher") {
                read.game.publisher = xml.readElementText().simplified();
            } else if (field == u"serial") {
                read.game.serial = xml.readElementText().simplified();
            } else if (field == u"rom") {
                RomRead rom;
                if (romValues(xml, rom) && goodStatus(xml.attributes().value(QLatin1String("status"))))
                    read.roms.push_back(std::move(rom));
                xml.skipCurrentElement();
            } else {
                xml.skipCurrentElement();
            }
        }
        addRoms(read, entry, warning);
    }
}

// <softwarelist name><software name><description/><year/><publisher/><info name value/>
// <part><dataarea name="rom" size><rom .../></dataarea></part></software></softwarelist>
// A ROM counts when it is the whole data area (a ROM made of several chips has
// no hash of its whole in the list).
void readSoftwareList(QXmlStreamReader& xml, const QString& listName,
                      const std::function<void(KnownCartridge&&)>& entry,
                      const std::function<void(ListWarning&&)>& warning)
{
    while (xml.readNextStartElement()) {
        if (xml.name() != u"software") {
            xml.skipCurrentElement();
            continue;
        }
        GameRead read;
        KnownCartridge& software = read.game;
        software.list = listName;
        software.title = xml.attributes().value(QLatin1String("name")).toString();
        read.titleLine = xml.lineNumber();
        while (xml.readNextStartElement()) {
            const QStringView field = xml.name();
            if (field == u"description") {
                read.titleLine = xml.lineNumber();
                software.title = xml.readElementText().simplified();
            } else if (field == u"year") {
                software.year = xml.readElementText().simplified();
            } else if (field == u"publisher") {
                software.publisher = xml.readElementText().simplified();
            } else if (field == u"info") {
                const QStringView kind = xml.attributes().value(QLatin1String("name"));
                const QString value = xml.attributes().value(QLatin1String("value")).toString().simplified();
                if (kind == u"serial")
                    software.serial = value;
                else if (kind == u"alt_title")
                    software.altTitle = value;
                xml.skipCurrentElement();
            } else if (field == u"part") {
                while (xml.readNextStartElement()) {
                    if (xml.name() != u"dataarea" || xml.attributes().value(QLatin1String("name")) != u"rom") {
                        xml.skipCurrentElement();
                        continue;
                    }
                    const qint64 area = xml.attributes().value(QLatin1String("size")).toLongLong();
                    while (xml.readNextStartElement()) {
                        RomRead rom;
                        const QXmlStreamAttributes attributes = xml.attributes();
                        const qint64 offset = attributes.value(QLatin1String("offset")).toLongLong();
                        if (xml.name() == u"rom" && romValues(xml, rom) && offset == 0 && rom.values.size == area
                            && goodStatus(attributes.value(QLatin1String("status"))))
                            read.roms.push_back(std::move(rom));
                        xml.skipCurrentElement();
                    }
                }
            } else {
                xml.skipCurrentElement();
            }
        }
        addRoms(read, entry, warning);
    }
}

} // namespace

QString listWarningText(const QString& list, const ListWarning& warning)
{
    const QString file = QDir::toNativeSeparators(list);
    switch (warning.kind) {
    case ListWarning::Kind::MalformedSha1:
        return tr("Warning: the known-cartridge list %1, line %2: the SHA-1 \"%3\" of %4 is not 40 hexadecimal "
                  "digits; the entry counts as one without SHA-1.")
            .arg(file)
            .arg(warning.line)
            .arg(warning.value, warning.title);
    case ListWarning::Kind::NoTitle:
        return tr("Warning: the known-cartridge list %1, line %2: an entry with an empty description is skipped.")
            .arg(file)
            .arg(warning.line);
    }
    return QString();
}

KnownCartridges::KnownCartridges() = default;
KnownCartridges::~KnownCartridges() = default;
KnownCartridges::KnownCartridges(KnownCartridges&&) noexcept = default;
KnownCartridges& KnownCartridges::operator=(KnownCartridges&&) noexcept = default;

KnownCartridges KnownCartridges::carried()
{
    initKnownCartridgeResources();
    KnownCartridges lists;
    QFile table(QStringLiteral(":/data/known-cartridges/software-lists.tsv"));
    if (table.open(QIODevice::ReadOnly))
        lists.addTable(table.readAll());
    return lists;
}

void KnownCartridges::addTable(const QByteArray& table)
{
    // list name area offset size crc32 sha1 status title alt_title publisher year serial save save_size
    for (const QByteArray& line : table.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> f = line.split('\t');
        if (f.size() < 15)
            continue;
        KnownCartridge entry;
        entry.list = QString::fromUtf8(f[0]);
        entry.size = f[4].toLongLong();
        // Only a whole ROM in one piece, and only a good dump, is a known good dump.
        if (f[2].toLongLong() != entry.size || f[3].toLongLong() != 0 || !goodStatus(QString::fromLatin1(f[7])))
            continue;
        const QByteArray crc = digest(QString::fromLatin1(f[5]), 4);
        entry.hasCrc32 = !crc.isEmpty();
        entry.crc32 = entry.hasCrc32 ? quint32(f[5].toUInt(nullptr, 16)) : 0;
        entry.sha1 = digest(QString::fromLatin1(f[6]), 20);
        entry.title = QString::fromUtf8(f[8]);
        entry.altTitle = QString::fromUtf8(f[9]);
        entry.publisher = QString::fromUtf8(f[10]);
        entry.year = QString::fromUtf8(f[11]);
        entry.serial = QString::fromUtf8(f[12]);
        if (!entry.title.isEmpty())
            add(entry);
    }
}

bool KnownCartridges::addFile(const QString& path, QString& error, std::vector<ListWarning>* warnings)
{
    QFile file;
    error = openRegularFile(path, file);
    if (!error.isEmpty())
        return false;
    return addXml(file, path, error, warnings);
}

bool readKnownList(QIODevice& device, const QString& listName, QString& error,
                   const std::function<void(KnownCartridge&&)>& entry,
                   const std::function<void(ListWarning&&)>& warning)
{
    error.clear();
    if (!device.isSequential() && device.size() == 0) {
        error = tr("the file is empty");
        return false;
    }
    QXmlStreamReader xml(&device);
    if (xml.readNextStartElement()) {
        if (xml.name() == u"datafile")
            readLogiqx(xml, listName, entry, warning);
        else if (xml.name() == u"softwarelist")
            readSoftwareList(xml, listName, entry, warning);
        else
            error = tr("neither a logiqx DAT nor a software list (its first element is <%1>)").arg(xml.name());
    }
    if (error.isEmpty() && xml.hasError())
        error = tr("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return error.isEmpty();
}

bool KnownCartridges::addXml(QIODevice& device, const QString& listName, QString& error,
                             std::vector<ListWarning>* warnings)
{
    std::vector<KnownCartridge> found;
    std::vector<ListWarning> faults;
    if (!readKnownList(device, listName, error, [&](KnownCartridge&& entry) { found.push_back(std::move(entry)); },
                       [&](ListWarning&& fault) { faults.push_back(std::move(fault)); }))
        return false;
    for (KnownCartridge& entry : found)
        add(std::move(entry));
    if (warnings)
        warnings->insert(warnings->end(), faults.begin(), faults.end());
    return true;
}

void KnownCartridges::addIndex(std::shared_ptr<const ListIndex> index)
{
    if (index)
        m_indexes.push_back(std::move(index));
}

void KnownCartridges::add(KnownCartridge entry)
{
    const int index = int(m_entries.size());
    if (!entry.sha1.isEmpty())
        m_bySha1.insert(sizeKey(entry.sha1, entry.size), index);
    else if (entry.hasCrc32)
        m_byCrc32.insert(crcKey(entry.crc32, entry.size), index);
    else
        return;  // nothing to match it by
    m_entries.push_back(std::move(entry));
}

std::optional<KnownCartridge> KnownCartridges::findBySha1(qint64 size, const QByteArray& sha1) const
{
    if (sha1.size() != 20)
        return std::nullopt;
    for (auto it = m_indexes.rbegin(); it != m_indexes.rend(); ++it) {
        if (std::optional<KnownCartridge> found = (*it)->findBySha1(size, sha1))
            return found;
    }
    const auto found = m_bySha1.constFind(sizeKey(sha1, size));
    if (found != m_bySha1.constEnd())
        return m_entries[size_t(*found)];
    return std::nullopt;
}

std::optional<KnownCartridge> KnownCartridges::findByCrc32(qint64 size, quint32 crc32) const
{
    for (auto it = m_indexes.rbegin(); it != m_indexes.rend(); ++it) {
        if (std::optional<KnownCartridge> found = (*it)->findByCrc32(size, crc32))
            return found;
    }
    const auto found = m_byCrc32.constFind(crcKey(crc32, size));
    if (found != m_byCrc32.constEnd())
        return m_entries[size_t(*found)];
    return std::nullopt;
}

QString userDatabaseFolder()
{
    const UserFolder data = userDataFolder();
    return data.exists() ? data.path + QStringLiteral("/korvo/databases") : QString();
}

QString listIndexFile(const QString& path)
{
    const UserFolder cache = userCacheFolder();
    if (!cache.exists())
        return QString();
    // One index per path the list is named by: a list edited in place
    // replaces its own index, never adds one.
    const QByteArray key = QCryptographicHash::hash(QFile::encodeName(QFileInfo(path).absoluteFilePath()),
                                                    QCryptographicHash::Sha1);
    return cache.path + QStringLiteral("/korvo/known-cartridges/") + QString::fromLatin1(key.toHex())
           + QStringLiteral(".idx");
}

KnownCartridges loadKnownCartridges(const QStringList& extraFiles, QStringList& warnings)
{
    KnownCartridges lists = KnownCartridges::carried();
    QStringList files;
    const QString folderPath = userDatabaseFolder();
    if (!folderPath.isEmpty()) {
        // System too: a link whose target is missing or loops is listed
        // only so, and deserves the same warning as any list that cannot be
        // read. Opening the file then refuses what is no regular file.
        // The suffixes are compared by hand, not through name filters: the
        // lists are loaded on a dump's thread, and a filter is matched with a
        // QRegularExpression, whose JIT-compiled match gives the thread a
        // thread_local stack that has left programs of the MinGW build
        // unable to exit.
        const QDir folder(folderPath);
        for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name)) {
            const QString name = info.fileName();
            if (name.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive)
                || name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
                files << info.filePath();
        }
    }
    files << extraFiles;
    for (const QString& path : files) {
        QString error;
        std::vector<ListWarning> faults;
        std::shared_ptr<const ListIndex> index = ListIndex::load(path, listIndexFile(path), error, faults);
        if (!index) {
            warnings << tr("Warning: the known-cartridge list %1 is skipped: %2.").arg(QDir::toNativeSeparators(path), error);
            continue;
        }
        for (const ListWarning& fault : faults)
            warnings << listWarningText(path, fault);
        lists.addIndex(std::move(index));
    }
    return lists;
}

} // namespace korvo
