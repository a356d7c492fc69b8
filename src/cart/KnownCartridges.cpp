#include "cart/KnownCartridges.h"

#include "device/DeviceTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QXmlStreamReader>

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

// A hex digest as the lists write it; empty when it is not one of `bytes` bytes.
QByteArray digest(QStringView text, int bytes)
{
    const QByteArray raw = QByteArray::fromHex(text.trimmed().toLatin1());
    return raw.size() == bytes && text.trimmed().size() == bytes * 2 ? raw : QByteArray();
}

// The dump status a list gives a ROM: only good dumps are known good dumps.
bool goodStatus(QStringView status)
{
    return status.isEmpty() || status == u"good" || status == u"verified";
}

// The ROM element's own values: size, CRC32, SHA-1. False without a size.
bool romValues(const QXmlStreamAttributes& attributes, KnownCartridge& entry)
{
    bool sizeOk = false;
    const QStringView sizeText = attributes.value(QLatin1String("size"));
    entry.size = sizeText.startsWith(u"0x") ? sizeText.mid(2).toLongLong(&sizeOk, 16) : sizeText.toLongLong(&sizeOk);
    const QByteArray crc = digest(attributes.value(QLatin1String("crc")), 4);
    entry.hasCrc32 = !crc.isEmpty();
    entry.crc32 = entry.hasCrc32 ? quint32(crc.toHex().toUInt(nullptr, 16)) : 0;
    entry.sha1 = digest(attributes.value(QLatin1String("sha1")), 20);
    return sizeOk && entry.size > 0;
}

// One entry per good ROM of a game, each with the game's own fields.
void addRoms(const KnownCartridge& game, const std::vector<KnownCartridge>& roms, std::vector<KnownCartridge>& out)
{
    for (const KnownCartridge& rom : roms) {
        KnownCartridge entry = game;
        entry.size = rom.size;
        entry.crc32 = rom.crc32;
        entry.hasCrc32 = rom.hasCrc32;
        entry.sha1 = rom.sha1;
        out.push_back(entry);
    }
}

// <datafile><game|machine name><description/><year/><manufacturer/><rom .../></game></datafile>
void readLogiqx(QXmlStreamReader& xml, const QString& listName, std::vector<KnownCartridge>& out)
{
    KnownCartridge game;
    std::vector<KnownCartridge> roms;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name != u"game" && name != u"machine") {
            xml.skipCurrentElement();
            continue;
        }
        game = KnownCartridge();
        game.list = listName;
        game.title = xml.attributes().value(QLatin1String("name")).toString();
        roms.clear();
        while (xml.readNextStartElement()) {
            const QStringView field = xml.name();
            if (field == u"description") {
                game.title = xml.readElementText().simplified();
            } else if (field == u"year") {
                game.year = xml.readElementText().simplified();
            } else if (field == u"manufacturer" || field == u"publisher") {
                game.publisher = xml.readElementText().simplified();
            } else if (field == u"serial") {
                game.serial = xml.readElementText().simplified();
            } else if (field == u"rom") {
                KnownCartridge rom;
                if (romValues(xml.attributes(), rom) && goodStatus(xml.attributes().value(QLatin1String("status"))))
                    roms.push_back(rom);
                xml.skipCurrentElement();
            } else {
                xml.skipCurrentElement();
            }
        }
        addRoms(game, roms, out);
    }
}

// <softwarelist name><software name><description/><year/><publisher/><info name value/>
// <part><dataarea name="rom" size><rom .../></dataarea></part></software></softwarelist>
// A ROM counts when it is the whole data area (a ROM made of several chips has
// no hash of its whole in the list).
void readSoftwareList(QXmlStreamReader& xml, const QString& listName, std::vector<KnownCartridge>& out)
{
    while (xml.readNextStartElement()) {
        if (xml.name() != u"software") {
            xml.skipCurrentElement();
            continue;
        }
        KnownCartridge software;
        software.list = listName;
        software.title = xml.attributes().value(QLatin1String("name")).toString();
        std::vector<KnownCartridge> roms;
        while (xml.readNextStartElement()) {
            const QStringView field = xml.name();
            if (field == u"description") {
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
                        KnownCartridge rom;
                        const QXmlStreamAttributes attributes = xml.attributes();
                        const qint64 offset = attributes.value(QLatin1String("offset")).toLongLong();
                        if (xml.name() == u"rom" && romValues(attributes, rom) && offset == 0 && rom.size == area
                            && goodStatus(attributes.value(QLatin1String("status"))))
                            roms.push_back(rom);
                        xml.skipCurrentElement();
                    }
                }
            } else {
                xml.skipCurrentElement();
            }
        }
        addRoms(software, roms, out);
    }
}

} // namespace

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
        add(entry);
    }
}

bool KnownCartridges::addFile(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    return addXml(file, path, error);
}

bool KnownCartridges::addXml(QIODevice& device, const QString& listName, QString& error)
{
    if (!device.isSequential() && device.size() == 0) {
        error = tr("the file is empty");
        return false;
    }
    QXmlStreamReader xml(&device);
    std::vector<KnownCartridge> found;
    if (xml.readNextStartElement()) {
        if (xml.name() == u"datafile")
            readLogiqx(xml, listName, found);
        else if (xml.name() == u"softwarelist")
            readSoftwareList(xml, listName, found);
        else
            error = tr("neither a logiqx DAT nor a software list (its first element is <%1>)").arg(xml.name());
    }
    if (error.isEmpty() && xml.hasError())
        error = tr("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    if (!error.isEmpty())
        return false;
    for (KnownCartridge& entry : found)
        add(std::move(entry));
    return true;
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

const KnownCartridge* KnownCartridges::find(qint64 size, quint32 crc32, const QByteArray& sha1) const
{
    const auto bySha1 = m_bySha1.constFind(sizeKey(sha1, size));
    if (bySha1 != m_bySha1.constEnd())
        return &m_entries[size_t(*bySha1)];
    // A CRC32 alone can be forged by changing four bytes: it decides only
    // for entries that give no SHA-1.
    const auto byCrc = m_byCrc32.constFind(crcKey(crc32, size));
    if (byCrc != m_byCrc32.constEnd())
        return &m_entries[size_t(*byCrc)];
    return nullptr;
}

QString userDatabaseFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/korvo/databases");
}

KnownCartridges loadKnownCartridges(const QStringList& extraFiles, QStringList& warnings)
{
    KnownCartridges lists = KnownCartridges::carried();
    QStringList files;
    const QDir folder(userDatabaseFolder());
    for (const QFileInfo& info : folder.entryInfoList({QStringLiteral("*.dat"), QStringLiteral("*.xml")},
                                                      QDir::Files | QDir::Hidden, QDir::Name))
        files << info.filePath();
    files << extraFiles;
    for (const QString& path : files) {
        QString error;
        if (!lists.addFile(path, error))
            warnings << tr("Warning: the known-cartridge list %1 is skipped: %2.").arg(QDir::toNativeSeparators(path), error);
    }
    return lists;
}

} // namespace korvo
