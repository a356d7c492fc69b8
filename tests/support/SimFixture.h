#pragma once

// Shared pieces of the component tests: a cartridge image builder, a reporter
// that records what an operation reports, a platform spy that sits between
// the program and the in-process device, and a rig that wires them up.

#include "support/DeviceLinks.h"
#include "inproc/InProcessVolume.h"
#include "inproc/VirtualClock.h"
#include "model/DeviceModel.h"
#include "platform/Platform.h"
#include "operations/Operation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace korvotest {

// A ROM image whose bytes come from a simple generator (no 32-byte period, so
// a mask ROM never passes for a flash chip in autoselect mode), with the ROM
// size and save type codes at header bytes 4 and 5 (the last 10 bytes).
inline std::vector<uint8_t> makeRomImage(uint32_t size, uint8_t romCode, uint8_t saveCode, uint32_t seed = 0x1234567u)
{
    std::vector<uint8_t> image(size);
    uint32_t x = seed | 1u;
    for (uint32_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        image[i] = uint8_t(x >> 11);
    }
    if (size >= 10) {
        image[size - 10 + 4] = romCode;
        image[size - 10 + 5] = saveCode;
    }
    return image;
}

// The same image with the header checksum the maker would store: the 16-bit
// sum of every byte but the last two, in those two (little-endian).
inline std::vector<uint8_t> withHeaderChecksum(std::vector<uint8_t> image)
{
    if (image.size() < 2)
        return image;
    uint16_t sum = 0;
    for (size_t i = 0; i + 2 < image.size(); ++i)
        sum = uint16_t(sum + image[i]);
    image[image.size() - 2] = uint8_t(sum);
    image[image.size() - 1] = uint8_t(sum >> 8);
    return image;
}

inline std::vector<uint8_t> makePattern(uint32_t size, uint32_t seed)
{
    return makeRomImage(size, 0, 0, seed);  // header bytes are just two more bytes here
}

inline QByteArray toBytes(const std::vector<uint8_t>& v, size_t from = 0, size_t count = size_t(-1))
{
    if (from > v.size())
        from = v.size();
    count = std::min(count, v.size() - from);
    return QByteArray(reinterpret_cast<const char*>(v.data() + from), qsizetype(count));
}

inline QByteArray readWholeFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The partial files of runs that wrote to `target`: its own temporary
// names, target.XXXXXX.part, in the target's folder (links included).
inline QStringList partFiles(const QString& target)
{
    const QFileInfo info(target);
    const QString pattern = QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}\\.part");
    const QRegularExpression name(QRegularExpression::anchoredPattern(pattern));
    QStringList found;
    const QDir folder = info.dir();
    for (const QString& entry : folder.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        if (name.match(entry).hasMatch())
            found << folder.filePath(entry);
    return found;
}

// The one partial file a run left for `target`, or an empty name when there
// is none or more than one.
inline QString partFile(const QString& target)
{
    const QStringList found = partFiles(target);
    return found.size() == 1 ? found.first() : QString();
}

// What an operation reported, in order.
struct Event {
    enum Kind { Log, Progress, Result } kind;
    QString text;
    int a = 0;  // progress done / result value (1 succeeded or doubtful, else 0)
    int b = 0;  // progress total
};

class RecordingReporter : public korvo::OperationReporter {
public:
    std::vector<Event> events;
    std::function<void(int done, int total)> onProgress;
    std::function<void(const QString&)> onLog;
    // The run's outcome, once it has ended; every phase it named, in order.
    std::optional<korvo::RunOutcome> outcome;
    std::vector<korvo::PhaseStart> phases;

    void log(const QString& text) override
    {
        events.push_back({Event::Log, text});
        if (onLog)
            onLog(text);
    }
    void progress(int done, int total) override
    {
        events.push_back({Event::Progress, QString(), done, total});
        if (onProgress)
            onProgress(done, total);
    }
    void phaseStarted(const korvo::PhaseStart& phase) override { phases.push_back(phase); }
    void ended(const korvo::RunOutcome& ended) override
    {
        outcome = ended;
        events.push_back({Event::Result, QString(), ended.succeeded() ? 1 : 0});
    }

    QStringList logs() const
    {
        QStringList out;
        for (const Event& e : events)
            if (e.kind == Event::Log)
                out << e.text;
        return out;
    }
    QList<QPair<int, int>> progressPairs() const
    {
        QList<QPair<int, int>> out;
        for (const Event& e : events)
            if (e.kind == Event::Progress)
                out << qMakePair(e.a, e.b);
        return out;
    }
    int resultCount() const
    {
        int n = 0;
        for (const Event& e : events)
            n += e.kind == Event::Result;
        return n;
    }
    // The result of a run that kept the contract: exactly one result, the
    // last report, directly preceded by the pair (1, 1). -1 otherwise.
    int contractResult() const
    {
        const size_t n = events.size();
        if (n < 2 || resultCount() != 1 || events[n - 1].kind != Event::Result || !outcome)
            return -1;
        const Event& before = events[n - 2];
        if (before.kind != Event::Progress || before.a != 1 || before.b != 1)
            return -1;
        return events[n - 1].a;
    }
    bool hasLogStartingWith(const QString& prefix) const
    {
        for (const QString& line : logs())
            if (line.startsWith(prefix))
                return true;
        return false;
    }
};

// One command file as the program wrote it: its first block's fields and the
// 16-bit value of a port or word write (bytes 9 and 10).
struct SentCommand {
    uint8_t cls = 0;
    uint8_t opcode = 0;
    uint32_t address = 0;
    uint16_t count = 0;
    uint16_t value = 0;
    int blocks = 0;
};

// Sits between the program and another platform: records every command file,
// runs hooks, and can make the local output file or a close fail.
class SpyPlatform : public korvo::Platform {
public:
    explicit SpyPlatform(korvo::Platform& inner) : m_inner(inner) {}

    std::vector<SentCommand> commands;
    std::function<void(const SentCommand&)> onCommand;          // after the device took it
    std::function<void(const QString& path, qint64 offset)> beforeRead;
    qint64 outputByteLimit = -1;  // bytes the output files may take before writes fail (ENOSPC)
    bool failClose = false;       // closeFile reports EIO
    bool failSync = false;        // syncFile reports EIO
    bool failRename = false;      // replaceFile reports EXDEV before renaming
    bool failCommands = false;    // the command file cannot be written (EACCES)
    // The next read of the answer or bus area (not the identity record)
    // delivers half of what was asked, with no error: a short answer.
    bool shortenNextDeviceRead = false;
    std::vector<QString> fileSteps;  // "sync", "replace" in the order they came
    // Run when an output file is made durable, and just before it is renamed
    // to `target`: another writer may strike there.
    std::function<void()> beforeSync;
    std::function<void(const QString& target)> beforeReplace;

    std::vector<uint16_t> portValues(uint32_t port) const
    {
        std::vector<uint16_t> out;
        for (const SentCommand& c : commands)
            if (c.cls == 0x0A && c.opcode == 0x09 && c.address == port)
                out.push_back(c.value);
        return out;
    }
    std::vector<SentCommand> withOpcode(uint8_t opcode) const
    {
        std::vector<SentCommand> out;
        for (const SentCommand& c : commands)
            if (c.cls == 0x0A && c.opcode == opcode)
                out.push_back(c);
        return out;
    }

    std::vector<korvo::Volume> volumes() override
    {
        m_error = -1;
        return m_inner.volumes();
    }
    qint64 readFileAt(const QString& path, void* dest, qint64 length, qint64 offset) override
    {
        m_error = -1;
        if (beforeRead)
            beforeRead(path, offset);
        const bool deviceArea = path.endsWith(QLatin1String("DUMP.ROM"))
                                || (path.endsWith(QLatin1String("K-DRIVER.DMP")) && offset != 0x8000);
        if (shortenNextDeviceRead && deviceArea) {
            shortenNextDeviceRead = false;
            const qint64 got = m_inner.readFileAt(path, dest, length, offset);
            m_error = 0;
            return got / 2;
        }
        return m_inner.readFileAt(path, dest, length, offset);
    }
    qint64 writeWholeFile(const QString& path, const void* data, qint64 length) override
    {
        m_error = -1;
        if (failCommands && path.endsWith(QLatin1String("CMD.CMD"))) {
            m_error = EACCES;
            return 0;
        }
        const qint64 written = m_inner.writeWholeFile(path, data, length);
        if (path.endsWith(QLatin1String("CMD.CMD")) && length >= 512) {
            const auto* b = static_cast<const uint8_t*>(data);
            SentCommand c;
            c.cls = b[1];
            c.opcode = b[2];
            c.address = uint32_t(b[3]) | uint32_t(b[4]) << 8 | uint32_t(b[5]) << 16 | uint32_t(b[6]) << 24;
            c.count = uint16_t(b[7] | b[8] << 8);
            c.value = uint16_t(b[9] | b[10] << 8);
            c.blocks = int(length / 512);
            commands.push_back(c);
            if (onCommand)
                onCommand(c);
        }
        return written;
    }
    korvo::OutputTarget outputTarget(const QString& path) override { return m_inner.outputTarget(path); }
    korvo::FileHandle createOutputFile(const QString& path) override
    {
        m_error = -1;
        return m_inner.createOutputFile(path);
    }
    korvo::FileHandle createNewFile(const QString& path) override
    {
        m_error = -1;
        return m_inner.createNewFile(path);
    }
    korvo::FileIdentity fileIdentity(const QString& path) override
    {
        m_error = -1;
        return m_inner.fileIdentity(path);
    }
    bool removeFile(const QString& path) override
    {
        m_error = -1;
        return m_inner.removeFile(path);
    }
    qint64 writeToFile(korvo::FileHandle handle, const void* data, qint64 length) override
    {
        m_error = -1;
        if (outputByteLimit >= 0) {
            const qint64 room = std::max<qint64>(0, outputByteLimit - m_outputBytes);
            if (room < length) {
                const qint64 written = room > 0 ? m_inner.writeToFile(handle, data, room) : 0;
                m_outputBytes += written;
                m_error = ENOSPC;
                return written;
            }
        }
        const qint64 written = m_inner.writeToFile(handle, data, length);
        m_outputBytes += std::max<qint64>(0, written);
        return written;
    }
    bool closeFile(korvo::FileHandle handle) override
    {
        m_error = -1;
        const bool ok = m_inner.closeFile(handle);
        if (failClose) {
            m_error = EIO;
            return false;
        }
        return ok;
    }
    bool syncFile(korvo::FileHandle handle) override
    {
        m_error = -1;
        ++syncs;
        fileSteps.push_back(QStringLiteral("sync"));
        if (beforeSync)
            beforeSync();
        if (failSync) {
            m_error = EIO;
            return false;
        }
        return m_inner.syncFile(handle);
    }
    bool replaceFile(const QString& from, const QString& to, bool replace, bool* renamed) override
    {
        m_error = -1;
        fileSteps.push_back(QStringLiteral("replace"));
        if (beforeReplace)
            beforeReplace(to);
        if (failRename) {
            *renamed = false;
            m_error = EXDEV;
            return false;
        }
        return m_inner.replaceFile(from, to, replace, renamed);
    }
    korvo::DeviceLock lockVolume(const QString& root, korvo::LockRefusal* refusal) override
    {
        m_error = -1;
        return m_inner.lockVolume(root, refusal);
    }
    int lastError() const override { return m_error >= 0 ? m_error : m_inner.lastError(); }

    int syncs = 0;  // syncFile calls

private:
    korvo::Platform& m_inner;
    qint64 m_outputBytes = 0;
    int m_error = -1;  // -1: the inner platform's code
};

// A simulated device, the program's links to it through the spy, a recording
// reporter, a cancel flag and the virtual clock, ready for one operation (ctx)
// or for the cartridge tab (links.access).
struct SimRig {
    explicit SimRig(korvosim::DeviceConfig config, korvosim::VolumeOptions options = korvosim::VolumeOptions())
        : device(std::move(config), clock), volume(device, options), spy(volume), links(spy, clock),
          ctx{link, reporter, cancel, clock}
    {
    }

    korvosim::VirtualClock clock;
    korvosim::DeviceModel device;
    korvosim::InProcessVolume volume;
    SpyPlatform spy;
    DeviceLinks links;
    korvo::CartridgeLink& link = links.cartridge;
    std::atomic<int> cancel{0};
    RecordingReporter reporter;
    korvo::OperationContext ctx;
};

// A mask ROM cartridge with SRAM, no latency: virtual time moves only when a
// test moves it.
inline korvosim::DeviceConfig maskRomWithSram(uint32_t romSize, uint8_t romCode, uint32_t sramSize,
                                              uint8_t saveCode)
{
    korvosim::DeviceConfig cfg;
    cfg.cartridge = korvosim::CartridgeKind::MaskRom;
    cfg.romImage = makeRomImage(romSize, romCode, saveCode);
    cfg.save = sramSize ? korvosim::SaveKind::Sram : korvosim::SaveKind::None;
    cfg.sramSize = sramSize;
    if (sramSize)
        cfg.sramImage = makePattern(sramSize, 0xA5A5F00Du);
    cfg.latencyMs = 0;
    return cfg;
}

// A flash cartridge: a chip answering these ids, of `size` bytes, holding `image`.
inline korvosim::DeviceConfig flashCart(uint8_t manufacturer, uint8_t device, uint32_t size,
                                        std::vector<uint8_t> image)
{
    korvosim::DeviceConfig cfg;
    cfg.cartridge = korvosim::CartridgeKind::Flash;
    cfg.flashManufacturer = manufacturer;
    cfg.flashDevice = device;
    cfg.flashSize = size;
    cfg.romImage = std::move(image);
    return cfg;
}

} // namespace korvotest
