// The firmware update against the in-process device simulator on a virtual
// clock: what it shows, what it sends (the simulator's command log), and what
// the device holds afterwards.
#include "support/SimFixture.h"

#include "device/SystemLink.h"
#include "model/Release.h"
#include "operations/FirmwareRelease.h"
#include "operations/FirmwareUpdate.h"

#include <QFile>
#include <QtTest>

#include <cerrno>
#include <set>

using namespace korvo;
using korvosim::CommandLogEntry;
using korvosim::DeviceConfig;
using korvosim::DeviceMode;
using korvotest::RecordingReporter;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kFirmwareBase = 0x08004000;
constexpr uint8_t kGetInfo = 0x04, kSetBoot = 0x07, kUpdateInit = 0x0A, kErase = 0xE0, kPageCrc = 0xE2,
                  kWrite = 0xE4, kReboot = 0xFF;
const QString kRoot = QStringLiteral("/sim/ZIR");
const QString kMovedRoot = QStringLiteral("/run/media/user/ZIR");

uint32_t pageAt(int p)
{
    return kFirmwareBase + uint32_t(p) * 0x400;
}

// CRC-16/XMODEM, bit by bit: the test's own.
uint16_t crc16(const uint8_t* p, size_t n)
{
    uint16_t c = 0;
    while (n--) {
        c ^= uint16_t(*p++ << 8);
        for (int i = 0; i < 8; ++i)
            c = uint16_t((c & 0x8000) ? (c << 1) ^ 0x1021 : c << 1);
    }
    return c;
}

QByteArray releaseFile(const char* name)
{
    QFile file(QLatin1String(KORVO_FIRMWARE_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Bytes imagePage(int p)
{
    const QByteArray image = releaseFile("ZIV_ADI02_ZU301.bin");
    return Bytes(image.begin() + p * 1024, image.begin() + (p + 1) * 1024);
}

// Sits between the program and the simulated volume. It can refuse one kind
// of system command, lose the answer that follows one, keep the reboot from
// reaching the device, and, once the device has rebooted, show it under
// another root or not at all, as a re-enumerated USB disk may be.
class FaultPlatform : public Platform {
public:
    enum class AfterReboot { Stay, Move, Vanish };

    explicit FaultPlatform(Platform& inner) : m_inner(inner) {}

    int refuseOpcode = -1;        // this system command cannot be written (EACCES)
    int vanishAtReboot = 0;       // from this reboot on (1: the first) the device is seen nowhere; 0: never
    int loseAnswerOf = -1;        // the answer read right after this command fails (EIO)
    bool swallowReboot = false;   // SYS_REBOOT "written" but never reaches the device
    AfterReboot afterReboot = AfterReboot::Stay;

    std::vector<Volume> volumes() override
    {
        std::vector<Volume> list = m_inner.volumes();
        if (!m_rebooted || afterReboot == AfterReboot::Stay)
            return list;
        if (afterReboot == AfterReboot::Vanish)
            return {};
        for (Volume& v : list)
            v.root = kMovedRoot;
        return list;
    }
    qint64 readFileAt(const QString& path, void* dest, qint64 length, qint64 offset) override
    {
        QString inner;
        if (!route(path, inner))
            return 0;
        if (m_lastOpcode == loseAnswerOf && offset == 0 && path.endsWith(QLatin1String("K-DRIVER.DMP"))) {
            m_error = EIO;
            return 0;
        }
        m_error = -1;
        return m_inner.readFileAt(inner, dest, length, offset);
    }
    qint64 writeWholeFile(const QString& path, const void* data, qint64 length) override
    {
        QString inner;
        if (!route(path, inner))
            return 0;
        const auto* block = static_cast<const uint8_t*>(data);
        const int opcode = length >= 512 && block[1] == 0xF0 ? block[2] : -1;
        m_lastOpcode = opcode;
        if (opcode >= 0 && opcode == refuseOpcode) {
            m_error = EACCES;
            return 0;
        }
        m_error = -1;
        if (opcode == kReboot) {
            if (swallowReboot)
                return length;
            m_rebooted = true;
            if (vanishAtReboot > 0 && ++m_reboots >= vanishAtReboot) {
                const qint64 written = m_inner.writeWholeFile(inner, data, length);
                afterReboot = AfterReboot::Vanish;
                return written;
            }
        }
        return m_inner.writeWholeFile(inner, data, length);
    }
    OutputTarget outputTarget(const QString& path) override { return m_inner.outputTarget(path); }
    FileHandle createOutputFile(const QString& path) override { return m_inner.createOutputFile(path); }
    qint64 writeToFile(FileHandle h, const void* data, qint64 length) override { return m_inner.writeToFile(h, data, length); }
    bool closeFile(FileHandle h) override { return m_inner.closeFile(h); }
    DeviceLock lockVolume(const QString& root, LockRefusal* refusal) override
    {
        return m_inner.lockVolume(root, refusal);
    }
    int lastError() const override { return m_error >= 0 ? m_error : m_inner.lastError(); }

private:
    // The path on the simulated volume, or false (ENODEV) where the device
    // cannot be reached at that root now.
    bool route(const QString& path, QString& inner)
    {
        inner = path;
        const bool moved = m_rebooted && afterReboot == AfterReboot::Move;
        const bool gone = m_rebooted && afterReboot == AfterReboot::Vanish;
        if (path.startsWith(kMovedRoot + QLatin1Char('/'))) {
            if (!moved) {
                m_error = ENOENT;
                return false;
            }
            inner = kRoot + path.mid(kMovedRoot.size());
        } else if (path.startsWith(kRoot + QLatin1Char('/')) && (moved || gone)) {
            m_error = ENODEV;
            return false;
        }
        return true;
    }

    Platform& m_inner;
    int m_lastOpcode = -1;
    bool m_rebooted = false;
    int m_reboots = 0;
    int m_error = -1;
};

// A simulated device with the given identity, no latency, the program's
// system link to it through the fault platform, and a reporter that notes
// the virtual time of every line.
struct UpdateRig {
    explicit UpdateRig(DeviceConfig config)
        : device(withoutLatency(std::move(config)), clock), volume(device), faults(volume), link(faults)
    {
        reporter.onLog = [this](const QString&) { lineTimes.push_back(clock.nowMs()); };
    }

    static DeviceConfig withoutLatency(DeviceConfig config)
    {
        config.latencyMs = 0;
        return config;
    }

    void run() { updateFirmware(link, reporter, clock); }

    std::vector<CommandLogEntry> system(uint8_t opcode) const
    {
        std::vector<CommandLogEntry> out;
        for (const CommandLogEntry& e : device.commandLog())
            if (e.cls == 0xF0 && e.opcode == opcode)
                out.push_back(e);
        return out;
    }
    std::set<uint32_t> addresses(uint8_t opcode) const
    {
        std::set<uint32_t> out;
        for (const CommandLogEntry& e : system(opcode))
            out.insert(e.address);
        return out;
    }
    // Opcodes of the system blocks, in order, without the page reads.
    std::vector<int> changes() const
    {
        std::vector<int> out;
        for (const CommandLogEntry& e : device.commandLog())
            if (e.cls == 0xF0 && e.opcode != kPageCrc && e.opcode != kWrite)
                out.push_back(e.opcode);
        return out;
    }

    korvosim::VirtualClock clock;
    korvosim::DeviceModel device;
    korvosim::InProcessVolume volume;
    FaultPlatform faults;
    SystemLink link;
    RecordingReporter reporter;
    std::vector<qint64> lineTimes;
};

DeviceConfig withIdentity(const QByteArray& identity, bool bootloader = false)
{
    DeviceConfig cfg;
    cfg.identity = identity.toStdString();
    cfg.startInBootloader = bootloader;
    return cfg;
}

QStringList countdown()
{
    return {QStringLiteral("Try reboot to bootloader please wait...."), QStringLiteral("System reboot, please wait 5 s...."),
            QStringLiteral("System reboot....4s"), QStringLiteral("System reboot....3s"), QStringLiteral("System reboot....2s"),
            QStringLiteral("System reboot....1s"), QStringLiteral("System reboot....0s")};
}

// The last lines of an update that ended well: the device found again after
// its restart into the new firmware, and the version it reports.
QStringList newVersionLines(const QString& version = QStringLiteral("ZIV_ADI02_ZU301"))
{
    return {QStringLiteral("Waiting for the device to start its new firmware..."),
            QStringLiteral("The device now reports firmware %1.").arg(version),
            QStringLiteral("Update firmware successful.")};
}

QStringList successLines(int from = 19, int to = 0)
{
    QStringList out;
    for (int p = from; p >= to; --p)
        out << QStringLiteral("Update success for bank: %1").arg(p);
    return out;
}

// The restart's countdown moves the bar a step a second.
QList<QPair<int, int>> countdownPairs()
{
    QList<QPair<int, int>> out;
    for (int c = 1; c <= 5; ++c)
        out << qMakePair(c, 5);
    return out;
}

// The bar of a whole update: the countdown when the device ran its firmware,
// then the 20 pages and the final (100, 100).
QList<QPair<int, int>> pagePairs(bool fromFirmware = false)
{
    QList<QPair<int, int>> out = fromFirmware ? countdownPairs() : QList<QPair<int, int>>();
    for (int c = 1; c <= 20; ++c)
        out << qMakePair(c, 20);
    return out << qMakePair(100, 100);
}

enum Outcome { NotNeeded, Updated, NotSupported };

} // namespace

Q_DECLARE_METATYPE(Outcome)

class TestFirmwareUpdate : public QObject {
    Q_OBJECT

private slots:
    void secondsLeft_data();
    void secondsLeft();
    void carriedReleaseMatchesItsFiles();
    void identities_data();
    void identities();
    void countdownPollsTheClock();
    void wrongBootPageRefused_data();
    void wrongBootPageRefused();
    void allPagesAlreadyRight();
    void erasedPageWrittenWithoutErase();
    void writeFailureAtPage12();
    void stepFailures_data();
    void stepFailures();
    void deviceAfterRestart_data();
    void deviceAfterRestart();
    void pageExchangeFailures_data();
    void pageExchangeFailures();
    void otherBootloaderNeverWritten_data();
    void otherBootloaderNeverWritten();
    void confirmHook_data();
    void confirmHook();
    void deviceAfterNewFirmware_data();
    void deviceAfterNewFirmware();
};

// The built-in release is the one in firmware/: the resource image byte for
// byte, the generated page table equal to the CRCs of its pages, the
// bootloader table equal to the text file.
void TestFirmwareUpdate::carriedReleaseMatchesItsFiles()
{
    const FirmwareRelease& release = carriedFirmware();
    const QByteArray image = releaseFile("ZIV_ADI02_ZU301.bin");
    QCOMPARE(image.size(), 20480);
    QCOMPARE(release.image, image);
    QCOMPARE(QByteArray(release.version), QByteArray("ZIV_ADI02_ZU301"));
    for (int p = 0; p < 20; ++p)
        QCOMPARE(release.pageCrcs[size_t(p)], crc16(reinterpret_cast<const uint8_t*>(image.constData()) + p * 1024, 1024));
    const QList<QByteArray> lines = releaseFile("bootloader-crcs.txt").trimmed().split('\n');
    QCOMPARE(lines.size(), 4);
    for (int k = 0; k < 4; ++k)
        QCOMPARE(release.bootloaderCrcs[size_t(k)], uint16_t(lines[k].trimmed().toUInt(nullptr, 16)));
}

void TestFirmwareUpdate::identities_data()
{
    QTest::addColumn<QByteArray>("identity");  // up to 16 bytes of the record
    QTest::addColumn<bool>("bootloader");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("carried version") << QByteArray("ZIV_ADI02_ZU301") << false << "ZIV_ADI02_ZU301" << NotNeeded;
    QTest::newRow("older firmware") << QByteArray("ZIV_ADI02_ZU300") << false << "ZIV_ADI02_ZU300" << Updated;
    QTest::newRow("bootloader") << QByteArray("RIZA_RID300") << true << "RIZA_RID300" << Updated;
    QTest::newRow("other prefix, 305") << QByteArray("KXQ_OTHER_XY305") << false << "KXQ_OTHER_XY305" << NotNeeded;
    QTest::newRow("blank before 305") << QByteArray("KXQ_OTHER_XY 305") << false << "KXQ_OTHER_XY 305" << NotNeeded;
    QTest::newRow("minus 301") << QByteArray("ZIV_ADI02_ZU-301") << false << "ZIV_ADI02_ZU-301" << NotSupported;
    QTest::newRow("family prefix, 2xx") << QByteArray("ZIV_ADI02_ZU299") << false << "ZIV_ADI02_ZU299" << NotSupported;
    QTest::newRow("other prefix, 100") << QByteArray("KXQ_OTHER_XY100") << false << "KXQ_OTHER_XY100" << NotSupported;
    QTest::newRow("no number") << QByteArray("ZIR_DEVICE") << false << "ZIR_DEVICE" << NotSupported;
    QTest::newRow("16 bytes, no NUL, 3000") << QByteArray("ZIV_ADI02_ZU3000") << false << "ZIV_ADI02_ZU3000"
                                            << NotNeeded;
    QTest::newRow("16 bytes, no NUL, 300Q") << QByteArray("ZIV_ADI02_ZU300Q") << false << "ZIV_ADI02_ZU300Q"
                                            << Updated;
}

// What the identity record decides: the lines, the commands, the result and
// the firmware the device runs afterwards.
void TestFirmwareUpdate::identities()
{
    QFETCH(QByteArray, identity);
    QFETCH(bool, bootloader);
    QFETCH(QString, shown);
    QFETCH(Outcome, outcome);

    DeviceConfig cfg = withIdentity(identity.left(16), bootloader);
    UpdateRig rig(cfg);
    rig.run();

    QStringList lines{QStringLiteral("Start Update firmware."), QStringLiteral("Device: ") + shown};
    if (outcome == NotNeeded) {
        lines << QStringLiteral("Device not need update firmware.");
        QCOMPARE(rig.reporter.logs(), lines);
        QCOMPARE(rig.reporter.progressPairs(), (QList<QPair<int, int>>{{1, 1}}));
        QCOMPARE(rig.reporter.contractResult(), 1);
        QVERIFY(rig.device.commandLog().empty());  // nothing sent
        return;
    }
    if (outcome == NotSupported) {
        lines << QStringLiteral("Device not support.");
        QCOMPARE(rig.reporter.logs(), lines);
        QCOMPARE(rig.reporter.contractResult(), 0);
        QVERIFY(rig.device.commandLog().empty());
        return;
    }

    if (!bootloader)
        lines << countdown();
    lines << QStringLiteral("Start update firmware.") << QStringLiteral("Updating...") << successLines()
          << newVersionLines();
    QCOMPARE(rig.reporter.logs(), lines);
    QCOMPARE(rig.reporter.progressPairs(), pagePairs(!bootloader));
    QCOMPARE(rig.reporter.resultCount(), 1);
    QCOMPARE(rig.reporter.events.back().a, 1);

    // The four boot pages are checked first, then (from the firmware only)
    // the restart into the bootloader; the page work; the restart into the
    // new firmware.
    const std::vector<CommandLogEntry> log = rig.device.commandLog();
    QVERIFY(log.size() >= 4);
    for (uint32_t k = 0; k < 4; ++k) {
        QCOMPARE(log[k].opcode, kPageCrc);
        QCOMPARE(log[k].address, 0x08000000 + k * 0x400);
    }
    std::vector<int> changes{kSetBoot, kReboot, kUpdateInit, kGetInfo};
    if (bootloader)
        changes.erase(changes.begin(), changes.begin() + 2);
    changes.push_back(kErase);  // the first page, before the loop
    for (int p = 19; p >= 1; --p)
        changes.push_back(kErase);  // the old firmware is on every other page
    changes.insert(changes.end(), {kSetBoot, kReboot});
    QCOMPARE(rig.changes(), changes);
    const std::vector<CommandLogEntry> boots = rig.system(kSetBoot);
    QCOMPARE(boots.back().address, 0u);  // flags 0: start the firmware
    if (!bootloader)
        QCOMPARE(boots.front().address, 0x100u);  // flags 1: byte 4 = 1
    QCOMPARE(rig.system(kWrite).size(), size_t(80));  // four blocks a page
    QCOMPARE(rig.device.protocolErrors(), 0u);

    QCOMPARE(rig.device.mode(), DeviceMode::Firmware);
    QCOMPARE(QString::fromStdString(rig.device.identity()), QStringLiteral("ZIV_ADI02_ZU301"));
    for (int p = 0; p < 20; ++p)
        QCOMPARE(rig.device.flashPage(pageAt(p)), imagePage(p));
    QCOMPARE(carriedFirmware().image, releaseFile("ZIV_ADI02_ZU301.bin"));  // scrambled only in a copy
}

// Five lines a second apart after the reboot request, and 100 ms after each
// erase and each page write: the waits poll the virtual clock.
void TestFirmwareUpdate::countdownPollsTheClock()
{
    UpdateRig rig(withIdentity("ZIV_ADI02_ZU300"));
    rig.run();
    const QStringList lines = rig.reporter.logs();
    const int announce = int(lines.indexOf(QStringLiteral("System reboot, please wait 5 s....")));
    QVERIFY(announce > 0);
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(rig.lineTimes[size_t(announce + n)] - rig.lineTimes[size_t(announce)], qint64(n) * 1000);
    // "Updating..." until the last page line: 100 ms for the first erase, then
    // per page an erase and a write (200 ms); page 0 was erased already.
    const int updating = int(lines.indexOf(QStringLiteral("Updating...")));
    const int last = int(lines.indexOf(QStringLiteral("Update success for bank: 0")));
    QCOMPARE(rig.lineTimes[size_t(last)] - rig.lineTimes[size_t(updating)], qint64(100 + 19 * 200 + 100));
}

void TestFirmwareUpdate::wrongBootPageRefused_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("bootloader");
    QTest::newRow("page 0, firmware") << 0 << false;
    QTest::newRow("page 3, firmware") << 3 << false;
    QTest::newRow("page 1, bootloader") << 1 << true;
}

// A bootloader this release does not know: all four pages read, then the
// refusal; nothing erased, written or rebooted.
void TestFirmwareUpdate::wrongBootPageRefused()
{
    QFETCH(int, page);
    QFETCH(bool, bootloader);
    DeviceConfig cfg = withIdentity("ZIV_ADI02_ZU300", bootloader);
    cfg.bootArea = korvosim::bootAreaYielding(korvosim::releaseBootloaderCrcs());
    cfg.bootArea[size_t(page) * 1024 + 100] ^= 0x01;
    UpdateRig rig(cfg);
    rig.run();

    QCOMPARE(rig.reporter.logs().last(), QStringLiteral("Bootloader not support"));
    QCOMPARE(rig.reporter.contractResult(), 0);
    const std::vector<CommandLogEntry> log = rig.device.commandLog();
    QCOMPARE(log.size(), size_t(4));
    for (uint32_t k = 0; k < 4; ++k) {
        QCOMPARE(log[k].opcode, kPageCrc);
        QCOMPARE(log[k].address, 0x08000000 + k * 0x400);
    }
    QCOMPARE(rig.device.mode(), bootloader ? DeviceMode::Bootloader : DeviceMode::Firmware);
    QCOMPARE(rig.device.bootFlag(), bootloader);
}

// Every page already holds the new firmware: only the first page, erased
// before the loop, is written (over 0xC084, without a second erase); the
// bar still steps through all 20 counts.
void TestFirmwareUpdate::allPagesAlreadyRight()
{
    DeviceConfig cfg = withIdentity("ZIV_ADI02_ZU300", true);
    cfg.firmwareArea = korvosim::releaseImage();
    UpdateRig rig(cfg);
    rig.run();

    const QStringList lines = rig.reporter.logs();
    QCOMPARE(lines.filter(QStringLiteral("Update success for bank: ")), successLines(0, 0));
    QCOMPARE(lines.mid(lines.size() - 3), newVersionLines());
    QCOMPARE(rig.reporter.progressPairs(), pagePairs());
    QCOMPARE(rig.addresses(kErase), (std::set<uint32_t>{kFirmwareBase}));
    QCOMPARE(rig.system(kErase).size(), size_t(1));
    QCOMPARE(rig.addresses(kWrite), (std::set<uint32_t>{kFirmwareBase, kFirmwareBase + 0x100, kFirmwareBase + 0x200,
                                                          kFirmwareBase + 0x300}));
    QCOMPARE(rig.system(kWrite).size(), size_t(4));
    QCOMPARE(QString::fromStdString(rig.device.identity()), QStringLiteral("ZIV_ADI02_ZU301"));
}

// A page that reads as erased (0xC084) is written without an erase; the
// others are erased first.
void TestFirmwareUpdate::erasedPageWrittenWithoutErase()
{
    DeviceConfig cfg = withIdentity("RIZA_RID300", true);
    cfg.firmwareArea = korvotest::makePattern(20 * 1024, 0x600DF00Du);
    std::fill_n(cfg.firmwareArea.begin() + 7 * 1024, 1024, uint8_t(0xFF));
    UpdateRig rig(cfg);
    rig.run();

    QCOMPARE(rig.reporter.progressPairs().last(), qMakePair(100, 100));
    QCOMPARE(rig.reporter.events.back().a, 1);
    std::set<uint32_t> erased;
    for (int p = 0; p < 20; ++p)
        if (p != 7)
            erased.insert(pageAt(p));
    QCOMPARE(rig.addresses(kErase), erased);
    QCOMPARE(rig.system(kErase).size(), size_t(19));  // page 0 once, before the loop
    QVERIFY(rig.addresses(kWrite).count(pageAt(7)));
    QCOMPARE(rig.device.flashPage(pageAt(7)), imagePage(7));
    QVERIFY(rig.reporter.logs().contains(QStringLiteral("Update success for bank: 7")));
}

// Page 12 refuses writes: the two lines, pages 19 to 13 new, page 0 erased,
// the device left in its bootloader, the carried image unchanged.
void TestFirmwareUpdate::writeFailureAtPage12()
{
    DeviceConfig cfg = withIdentity("ZIV_ADI02_ZU300");
    cfg.badPage = pageAt(12);
    UpdateRig rig(cfg);
    const Bytes before = rig.device.flashPage(pageAt(5));
    rig.run();

    const QStringList lines = rig.reporter.logs();
    QCOMPARE(lines.mid(lines.size() - 3),
             (QStringList{QStringLiteral("Update success for bank: 13"), QStringLiteral("Error Write Firmware: 12"),
                          QStringLiteral("Upgrade firmware failed!")}));
    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(rig.reporter.progressPairs().mid(0, 12), pagePairs(true).mid(0, 12));
    for (int p = 19; p >= 13; --p)
        QCOMPARE(rig.device.flashPage(pageAt(p)), imagePage(p));
    QCOMPARE(rig.device.flashPage(pageAt(0)), Bytes(1024, 0xFF));
    QCOMPARE(rig.device.flashPage(pageAt(5)), before);  // not reached
    QCOMPARE(rig.device.mode(), DeviceMode::Bootloader);
    QCOMPARE(QString::fromStdString(rig.device.identity()), QStringLiteral("RIZA_RID300"));
    // No restart into the firmware on this path.
    QCOMPARE(rig.system(kReboot).size(), size_t(1));
    QCOMPARE(rig.system(kSetBoot).size(), size_t(1));
    QCOMPARE(carriedFirmware().image, releaseFile("ZIV_ADI02_ZU301.bin"));
}

void TestFirmwareUpdate::stepFailures_data()
{
    QTest::addColumn<int>("refuse");      // system command that cannot be written
    QTest::addColumn<int>("loseAnswer");  // answer lost after this command
    QTest::addColumn<QStringList>("ending");  // the last lines
    QTest::addColumn<int>("progressMax");
    QTest::addColumn<bool>("bootFlag");   // what the device's boot flag asks for afterwards
    QTest::addColumn<bool>("afterCountdown");  // the failing step comes after the restart's countdown

    const QString waits = QStringLiteral(
        "The device waits in its bootloader with its firmware not yet written. Run the update again to finish it.");
    QTest::newRow("update init not written")
        << int(kUpdateInit) << -1
        << QStringList{QStringLiteral("Update init error."),
                       QStringLiteral("Can not start the update in the bootloader (Permission denied)."), waits}
        << 100 << true << true;
    QTest::newRow("serial number unreadable")
        << -1 << int(kGetInfo)
        << QStringList{QStringLiteral("read serial number error."),
                       QStringLiteral("Can not read the device's serial number (Input/output error)."), waits}
        << 1 << true << true;
    QTest::newRow("serial number not asked")
        << int(kGetInfo) << -1
        << QStringList{QStringLiteral("read serial number error."),
                       QStringLiteral("Can not read the device's serial number (Permission denied)."), waits}
        << 1 << true << true;
    // The boot flag was set, the restart could not be sent: the firmware
    // still answers, and its flag is set back.
    QTest::newRow("restart not sent")
        << int(kReboot) << -1
        << QStringList{QStringLiteral("Can not send the restart into the bootloader to the device (Permission denied)."),
                       QStringLiteral("Nothing was written. The boot flag was set back: the device runs its firmware as before.")}
        << 1 << false << false;
    QTest::newRow("boot flag not written")
        << int(kSetBoot) << -1
        << QStringList{QStringLiteral(
               "Can not send the restart into the bootloader to the device (Permission denied). Nothing was written.")}
        << 1 << false << false;
    // An I/O error is named as such, not taken for a foreign bootloader.
    QTest::newRow("boot pages unreadable")
        << -1 << int(kPageCrc)
        << QStringList{QStringLiteral("Can not read the device's boot pages (Input/output error). Nothing was written.")}
        << 1 << false << false;
}

// A step that fails before the first page: its lines, the failure, the state
// the device is left in, and no page erased or written.
void TestFirmwareUpdate::stepFailures()
{
    QFETCH(int, refuse);
    QFETCH(int, loseAnswer);
    QFETCH(QStringList, ending);
    QFETCH(int, progressMax);
    QFETCH(bool, bootFlag);
    QFETCH(bool, afterCountdown);
    UpdateRig rig(withIdentity("ZIV_ADI02_ZU300"));
    rig.faults.refuseOpcode = refuse;
    rig.faults.loseAnswerOf = loseAnswer;
    rig.run();

    const QStringList lines = rig.reporter.logs();
    QCOMPARE(lines.mid(lines.size() - ending.size()), ending);
    QCOMPARE(rig.reporter.progressPairs(),
             (afterCountdown ? countdownPairs() : QList<QPair<int, int>>()) << qMakePair(progressMax, progressMax));
    QCOMPARE(rig.reporter.resultCount(), 1);
    QCOMPARE(rig.reporter.events.back().a, 0);
    QVERIFY(rig.system(kErase).empty());
    QVERIFY(rig.system(kWrite).empty());
    for (int p = 0; p < 20; ++p)
        QVERIFY(rig.device.pageCrc(pageAt(p)) != 0xC084);
    QCOMPARE(rig.device.bootFlag(), bootFlag);
}

void TestFirmwareUpdate::pageExchangeFailures_data()
{
    QTest::addColumn<int>("refuse");
    QTest::addColumn<QStringList>("ending");
    QTest::newRow("page write not sent")
        << int(kWrite)
        << QStringList{QStringLiteral("Can not write firmware page 19 (Permission denied)."),
                       QStringLiteral("Upgrade firmware failed!")};
    QTest::newRow("first erase not sent")
        << int(kErase)
        << QStringList{QStringLiteral("Can not erase firmware page 0 (Permission denied)."),
                       QStringLiteral("The device waits in its bootloader with its firmware not yet written. Run the "
                                      "update again to finish it.")};
}

// A page exchange that fails is reported as the I/O error it is, with its
// cause, not as a page whose check value differs.
void TestFirmwareUpdate::pageExchangeFailures()
{
    QFETCH(int, refuse);
    QFETCH(QStringList, ending);
    UpdateRig rig(withIdentity("RIZA_RID300", true));
    rig.faults.refuseOpcode = refuse;
    rig.run();
    const QStringList lines = rig.reporter.logs();
    QCOMPARE(lines.mid(lines.size() - ending.size()), ending);
    QVERIFY(lines.filter(QStringLiteral("Error Write Firmware")).isEmpty());
    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(rig.device.mode(), DeviceMode::Bootloader);
}

void TestFirmwareUpdate::deviceAfterRestart_data()
{
    QTest::addColumn<int>("after");  // FaultPlatform::AfterReboot
    QTest::addColumn<bool>("swallowReboot");
    QTest::addColumn<QString>("line");  // the line after the countdown
    QTest::addColumn<bool>("updated");

    QTest::newRow("same root") << int(FaultPlatform::AfterReboot::Stay) << false << "Start update firmware." << true;
    QTest::newRow("another root") << int(FaultPlatform::AfterReboot::Move) << false
                                  << "The device is back at /run/media/user/ZIR." << true;
    QTest::newRow("not back") << int(FaultPlatform::AfterReboot::Vanish) << false
                              << "The device was not found again after its restart. Plug it in again and run the update again."
                              << false;
    QTest::newRow("still the firmware") << int(FaultPlatform::AfterReboot::Stay) << true
                                        << "The device did not restart into its bootloader; it still runs its firmware."
                                        << false;
}

// After the countdown the device is looked for again by its identity, at its
// old root first, for a bounded time.
void TestFirmwareUpdate::deviceAfterRestart()
{
    QFETCH(int, after);
    QFETCH(bool, swallowReboot);
    QFETCH(QString, line);
    QFETCH(bool, updated);
    UpdateRig rig(withIdentity("ZIV_ADI02_ZU300"));
    rig.faults.afterReboot = FaultPlatform::AfterReboot(after);
    rig.faults.swallowReboot = swallowReboot;
    rig.run();

    const QStringList lines = rig.reporter.logs();
    const int zero = int(lines.indexOf(QStringLiteral("System reboot....0s")));
    QVERIFY(zero > 0);
    QCOMPARE(lines.value(zero + 1), line);
    QCOMPARE(rig.reporter.resultCount(), 1);
    QCOMPARE(rig.reporter.events.back().a, updated ? 1 : 0);
    if (updated) {
        QCOMPARE(QString::fromStdString(rig.device.identity()), QStringLiteral("ZIV_ADI02_ZU301"));
        return;
    }
    QCOMPARE(rig.reporter.contractResult(), 0);
    QVERIFY(rig.system(kUpdateInit).empty());
    QVERIFY(rig.system(kErase).empty());
    if (swallowReboot) {
        // The firmware still answers: the flag it was given is set back.
        QCOMPARE(rig.reporter.logs().last(),
                 QStringLiteral("Nothing was written. The boot flag was set back: the device runs its firmware as before."));
        QCOMPARE(rig.device.bootFlag(), false);
    }
    // It gave up only after the bounded time, counted from the last line.
    QVERIFY(rig.lineTimes.back() - rig.lineTimes[size_t(zero)] >= kDeviceReturnMs);
    QVERIFY(rig.lineTimes.back() - rig.lineTimes[size_t(zero)] < kDeviceReturnMs + 1000);
}

void TestFirmwareUpdate::otherBootloaderNeverWritten_data()
{
    QTest::addColumn<bool>("goodBootPages");  // the other device's bootloader is one this release knows
    QTest::newRow("wrong boot pages") << false;
    QTest::newRow("right boot pages") << true;
}

// The device does not restart (it stays in its firmware at its root); a second
// device waits in its bootloader at another root. Its boot pages are checked
// there before anything is written: a wrong bootloader is left alone.
void TestFirmwareUpdate::otherBootloaderNeverWritten()
{
    QFETCH(bool, goodBootPages);
    UpdateRig rig(withIdentity("ZIV_ADI02_ZU300"));
    rig.faults.swallowReboot = true;
    DeviceConfig otherConfig = UpdateRig::withoutLatency(withIdentity("RIZA_RID300", true));
    otherConfig.bootArea = korvosim::bootAreaYielding(korvosim::releaseBootloaderCrcs());
    if (!goodBootPages)
        otherConfig.bootArea[2 * 1024 + 7] ^= 0x40;
    korvosim::DeviceModel other(otherConfig, rig.clock);
    const std::vector<uint8_t> otherFirmware = other.flashPage(pageAt(5));
    const QString otherRoot = QStringLiteral("/run/media/user/ZIR2");
    rig.volume.addVolume(Volume{otherRoot, QStringLiteral("ZIR"), true, false, QString()}, &other);
    rig.run();

    std::vector<int> otherChanges;
    for (const CommandLogEntry& e : other.commandLog())
        if (e.cls == 0xF0 && e.opcode != kPageCrc)
            otherChanges.push_back(e.opcode);
    if (goodBootPages) {
        // The checked bootloader is taken as the device come back.
        QVERIFY(rig.reporter.logs().contains(QStringLiteral("The device is back at %1.").arg(otherRoot)));
        QVERIFY(!otherChanges.empty());
        return;
    }
    QVERIFY(otherChanges.empty());
    QCOMPARE(other.flashPage(pageAt(5)), otherFirmware);
    QVERIFY(rig.reporter.logs().contains(
        QStringLiteral("A device in its bootloader at %1 has boot pages this update does not support; it is left alone.")
            .arg(otherRoot)));
    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(rig.device.bootFlag(), false);  // and the device's own flag was set back
}

void TestFirmwareUpdate::confirmHook_data()
{
    QTest::addColumn<QByteArray>("identity");
    QTest::addColumn<bool>("bootloader");
    QTest::addColumn<bool>("agree");
    QTest::newRow("firmware, yes") << QByteArray("ZIV_ADI02_ZU300") << false << true;
    QTest::newRow("firmware, no") << QByteArray("ZIV_ADI02_ZU300") << false << false;
    QTest::newRow("bootloader, no") << QByteArray("RIZA_RID300") << true << false;
    QTest::newRow("bootloader, yes") << QByteArray("RIZA_RID300") << true << true;
}

// The question comes once the identity and the boot pages are checked and
// before anything changes, with what the update will do; "no" changes nothing.
void TestFirmwareUpdate::confirmHook()
{
    QFETCH(QByteArray, identity);
    QFETCH(bool, bootloader);
    QFETCH(bool, agree);
    UpdateRig rig(withIdentity(identity, bootloader));
    int asked = 0;
    FirmwarePlan seen;
    std::vector<int> changesWhenAsked;
    size_t commandsWhenAsked = 0;
    FirmwareUpdateRequest request;
    request.confirm = [&](const FirmwarePlan& plan) {
        ++asked;
        seen = plan;
        changesWhenAsked = rig.changes();
        commandsWhenAsked = rig.device.commandLog().size();
        return agree;
    };
    updateFirmware(rig.link, rig.reporter, rig.clock, request);

    QCOMPARE(asked, 1);
    QCOMPARE(seen.root, kRoot);
    QCOMPARE(seen.fromIdentity, QString::fromLatin1(identity));
    QCOMPARE(seen.toVersion, QStringLiteral("ZIV_ADI02_ZU301"));
    QCOMPARE(seen.decision, bootloader ? FirmwareDecision::FromBootloader : FirmwareDecision::FromFirmware);
    QVERIFY(changesWhenAsked.empty());
    QCOMPARE(commandsWhenAsked, size_t(4));  // the four boot page reads
    if (agree) {
        QCOMPARE(rig.reporter.resultCount(), 1);
        QCOMPARE(rig.reporter.events.back().a, 1);
        QCOMPARE(QString::fromStdString(rig.device.identity()), QStringLiteral("ZIV_ADI02_ZU301"));
        return;
    }
    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(rig.device.commandLog().size(), size_t(4));
    QCOMPARE(rig.reporter.logs().last(), QStringLiteral("Device: ") + QString::fromLatin1(identity));
    QCOMPARE(rig.device.bootFlag(), bootloader);
}

void TestFirmwareUpdate::deviceAfterNewFirmware_data()
{
    QTest::addColumn<int>("after");         // FaultPlatform::AfterReboot after the first restart
    QTest::addColumn<bool>("vanishes");     // the device is not seen again after the last restart
    QTest::addColumn<QByteArray>("starts"); // the firmware the device starts with the new pages
    QTest::addColumn<QStringList>("last");  // the update's last lines
    QTest::addColumn<int>("result");

    QTest::newRow("back, new version") << int(FaultPlatform::AfterReboot::Stay) << false << QByteArray("ZIV_ADI02_ZU301")
                                       << newVersionLines() << 1;
    QTest::newRow("back under another root") << int(FaultPlatform::AfterReboot::Move) << false
                                             << QByteArray("ZIV_ADI02_ZU301") << newVersionLines() << 1;
    QTest::newRow("a later version") << int(FaultPlatform::AfterReboot::Stay) << false << QByteArray("ZIV_ADI02_ZU302")
                                     << newVersionLines(QStringLiteral("ZIV_ADI02_ZU302")) << 1;
    QTest::newRow("back, still the old version")
        << int(FaultPlatform::AfterReboot::Stay) << false << QByteArray("ZIV_ADI02_ZU300")
        << QStringList{QStringLiteral("Waiting for the device to start its new firmware..."),
                       QStringLiteral("The device restarted, but it reports firmware ZIV_ADI02_ZU300, not ZIV_ADI02_ZU301.")}
        << 0;
    QTest::newRow("not back") << int(FaultPlatform::AfterReboot::Stay) << true << QByteArray("ZIV_ADI02_ZU301")
                              << QStringList{QStringLiteral("Waiting for the device to start its new firmware..."),
                                             QStringLiteral("The new firmware is written and checked, but the device did "
                                                            "not report back within 30 s. Unplug it, plug it in again and "
                                                            "look at the firmware it reports (korvo-cli devices).")}
                              << 0;
}

// After the last page the device restarts into its new firmware; the update
// looks for it again (its identity record, no command) and names the version
// it reports. Only the new version (or a later one) is a success.
void TestFirmwareUpdate::deviceAfterNewFirmware()
{
    QFETCH(int, after);
    QFETCH(bool, vanishes);
    QFETCH(QByteArray, starts);
    QFETCH(QStringList, last);
    QFETCH(int, result);
    DeviceConfig cfg = withIdentity("ZIV_ADI02_ZU300");
    cfg.newIdentity = starts.toStdString();
    UpdateRig rig(cfg);
    rig.faults.afterReboot = FaultPlatform::AfterReboot(after);
    rig.faults.vanishAtReboot = vanishes ? 2 : 0;
    rig.run();

    const QStringList lines = rig.reporter.logs();
    QCOMPARE(lines.mid(lines.size() - last.size()), last);
    QCOMPARE(lines.value(lines.size() - last.size() - 1), QStringLiteral("Update success for bank: 0"));
    QCOMPARE(rig.reporter.resultCount(), 1);
    QCOMPARE(rig.reporter.events.back().a, result);
    // The look sent nothing: the last command is the restart into the firmware.
    QCOMPARE(int(rig.device.commandLog().back().opcode), int(kReboot));
    QCOMPARE(rig.system(kReboot).size(), size_t(2));
    if (vanishes) {
        // It gave up only after the bounded time.
        const int waiting = int(lines.indexOf(QStringLiteral("Waiting for the device to start its new firmware...")));
        QVERIFY(rig.lineTimes.back() - rig.lineTimes[size_t(waiting)] >= kDeviceReturnMs);
        QVERIFY(rig.lineTimes.back() - rig.lineTimes[size_t(waiting)] < kDeviceReturnMs + 1000);
    }
}

void TestFirmwareUpdate::secondsLeft_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("total");
    QTest::addColumn<double>("rate");  // steps per second measured so far; 0: none yet
    QTest::addColumn<qint64>("expected");
    // Estimate 5000 ms for the phase, 9000 ms for the phases after it.
    QTest::newRow("countdown, 2 of 5 steps: the estimate's rest") << int(Phase::RestartCountdown) << 2 << 5 << 0.0
                                                                 << qint64(12);
    QTest::newRow("countdown: a measured pace is not used") << int(Phase::RestartCountdown) << 2 << 5 << 100.0
                                                            << qint64(12);
    QTest::newRow("pages, none yet: the estimate") << int(Phase::FirmwarePages) << 0 << 10 << 0.0 << qint64(14);
    QTest::newRow("pages: their own pace, 6 left at 2 a second") << int(Phase::FirmwarePages) << 4 << 10 << 2.0
                                                                 << qint64(12);
    QTest::newRow("pages, pace unknown: the estimate's rest") << int(Phase::FirmwarePages) << 5 << 10 << 0.0
                                                              << qint64(12);
    QTest::newRow("more done than the total counts as all") << int(Phase::FirmwarePages) << 12 << 10 << 0.0
                                                            << qint64(9);
    QTest::newRow("no total: not known") << int(Phase::FirmwarePages) << 0 << 0 << 0.0 << qint64(-1);
    QTest::newRow("a transfer's phase: not known") << int(Phase::Reading) << 1 << 10 << 0.0 << qint64(-1);
}

// The window's time left during an update (the close question names it).
void TestFirmwareUpdate::secondsLeft()
{
    QFETCH(int, phase);
    QFETCH(int, done);
    QFETCH(int, total);
    QFETCH(double, rate);
    QFETCH(qint64, expected);
    PhaseStart start;
    start.phase = Phase(phase);
    start.estimateMs = 5000;
    start.laterMs = 9000;
    QCOMPARE(firmwareSecondsLeft(start, done, total, rate), expected);
}

QTEST_GUILESS_MAIN(TestFirmwareUpdate)
#include "tst_firmwareupdate.moc"
