// Info: the device search, the flash identification and the header, as one
// value, and the report's lines made from it as the window shows them.

#include "operations/CartridgeInfo.h"

#include "support/SimFixture.h"

#include <QtTest>

Q_DECLARE_METATYPE(korvosim::DeviceConfig)

using korvo::CartridgeHeader;
using korvo::InfoOutcome;
using korvotest::SimRig;

namespace {

// The report as the tab shows it; "<apply ...>" marks the values pushed into
// the settings panel, "<sep>" the rule, "!" a line that says why it ended.
QString shown(const korvo::CartridgeInfo& info)
{
    QStringList out;
    for (const korvo::InfoLine& line : korvo::infoLines(info))
        out << (line.failure ? QStringLiteral("!") : QString()) + line.text;
    if (info.reported()) {
        const CartridgeHeader& h = info.header;
        out << QStringLiteral("<apply %1 %2 %3>").arg(h.romSize).arg(korvo::code(h.saveType)).arg(h.saveSize);
    }
    if (korvo::infoEndsWithRule(info))
        out << QStringLiteral("<sep>");
    return out.join(QLatin1Char('|'));
}

korvosim::DeviceConfig maskRom(uint32_t size, uint8_t romCode, uint8_t saveCode)
{
    korvosim::DeviceConfig cfg;
    cfg.cartridge = korvosim::CartridgeKind::MaskRom;
    cfg.romImage = korvotest::makeRomImage(size, romCode, saveCode);
    return cfg;
}

// The chip holds a 4 MB game with 32 KB of SRAM declared in its header.
korvosim::DeviceConfig flashCart(uint8_t manufacturer, uint8_t device, uint32_t size)
{
    return korvotest::flashCart(manufacturer, device, size, korvotest::makeRomImage(size, 0x06, 0x02));
}

const QString kGame4M32K = QStringLiteral("\r\n--Game information--|ROM SIZE: 4096KB|RAM SIZE: 32768B|"
                                          "RAM TYPE: SRAM|<apply 4194304 1 32768>|<sep>");

} // namespace

class TestCartridgeInfo : public QObject {
    Q_OBJECT
private slots:
    void report_data();
    void report();
    void allZeroWindow();
    void deviceStopsAnswering();
    void namesTheDevice();
    void headerChecksum_data();
    void headerChecksum();
    void headerAloneSendsOnlyInit();
};

void TestCartridgeInfo::report_data()
{
    QTest::addColumn<korvosim::DeviceConfig>("config");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("lines");  // joined with '|'

    QTest::newRow("4 MB mask ROM, 32 KB SRAM")
        << maskRom(0x400000, 0x06, 0x02) << int(InfoOutcome::Reported) << kGame4M32K;
    QTest::newRow("codes 0x08 / 0x10")
        << maskRom(0x800000, 0x08, 0x10) << int(InfoOutcome::Reported)
        << QStringLiteral("\r\n--Game information--|ROM SIZE: 8192KB|RAM SIZE: 128B|RAM TYPE: EEP|"
                          "<apply 8388608 2 128>|<sep>");
    QTest::newRow("ROM code 0x0A")
        << maskRom(0x100000, 0x0A, 0x01) << int(InfoOutcome::RomSizeUnknown)
        << QStringLiteral("!Can not detect cartridge infomation.10|<sep>");
    QTest::newRow("save code 0x50")
        << maskRom(0x200000, 0x04, 0x50) << int(InfoOutcome::Reported)
        << QStringLiteral("\r\n--Game information--|ROM SIZE: 2048KB|RAM SIZE: 1024B|RAM TYPE: EEP|"
                          "<apply 2097152 2 1024>|<sep>");
    QTest::newRow("unknown save code")
        << maskRom(0x200000, 0x04, 0x07) << int(InfoOutcome::Reported)
        << QStringLiteral("\r\n--Game information--|ROM SIZE: 2048KB|RAM SIZE: 0B|RAM TYPE: NONE|"
                          "<apply 2097152 0 0>|<sep>");
    QTest::newRow("flash 0x20/0xCB")
        << flashCart(0x20, 0xCB, 0x400000) << int(InfoOutcome::Reported)
        << QStringLiteral("\r\n--Flash cart information--|FLASH SIZE: 4096KB|FLASH TYPE: HIGH SPEED|")
               + kGame4M32K;
    QTest::newRow("flash 0x01/0x7E")
        << flashCart(0x01, 0x7E, 0x800000) << int(InfoOutcome::Reported)
        << QStringLiteral("\r\n--Flash cart information--|FLASH SIZE: 8192KB|FLASH TYPE: FAST SPEED|")
               + kGame4M32K;
    QTest::newRow("flash 0x04/0x0C")
        << flashCart(0x04, 0x0C, 0x80000) << int(InfoOutcome::Reported)
        << QStringLiteral("\r\n--Flash cart information--|FLASH SIZE: 512KB|FLASH TYPE: LOW SPEED|")
               + kGame4M32K;
    QTest::newRow("unknown flash 0xC2/0x4F")
        << flashCart(0xC2, 0x4F, 0x400000) << int(InfoOutcome::Reported)
        << QStringLiteral("\r\n--Flash cart information--|Unknow FLASH SIZE: 194.79|") + kGame4M32K;

    korvosim::DeviceConfig empty;
    empty.cartridge = korvosim::CartridgeKind::None;  // the bus reads 0xFF
    QTest::newRow("empty slot, all 0xFF") << empty << int(InfoOutcome::RomSizeUnknown)
                                          << QStringLiteral("!Can not detect cartridge infomation.255|"
                                                             "!No cartridge answers: the header reads 0xFF.|<sep>");
    // A flash chip that answers and reads erased: a healthy cartridge with no game on it.
    QTest::newRow("blank flash 0x20/0xCB, all 0xFF")
        << korvotest::flashCart(0x20, 0xCB, 0x400000, {}) << int(InfoOutcome::Blank)
        << QStringLiteral("\r\n--Flash cart information--|FLASH SIZE: 4096KB|FLASH TYPE: HIGH SPEED|"
                          "Blank flash cartridge (erased): no game on it yet.|<sep>");
    // Erased only where the ROM size code lies: not blank, and not reported.
    std::vector<uint8_t> almost(0x400000, 0xFF);
    almost[0x400000 - 2] = 0x12;
    QTest::newRow("flash, header 0xFF but for its checksum")
        << korvotest::flashCart(0x20, 0xCB, 0x400000, almost) << int(InfoOutcome::RomSizeUnknown)
        << QStringLiteral("\r\n--Flash cart information--|FLASH SIZE: 4096KB|FLASH TYPE: HIGH SPEED|"
                          "!Can not detect cartridge infomation.255|!No cartridge answers: the header reads 0xFF.|"
                          "<sep>");

    korvosim::DeviceConfig boot = maskRom(0x400000, 0x06, 0x02);
    boot.startInBootloader = true;
    QTest::newRow("device in its bootloader")
        << boot << int(InfoOutcome::NoDevice) << QStringLiteral("!Can not found ZIR Driver.");
}

void TestCartridgeInfo::report()
{
    QFETCH(korvosim::DeviceConfig, config);
    SimRig rig(config);
    const korvo::CartridgeInfo info = korvo::readCartridgeInfo(rig.link);
    QFETCH(QString, lines);
    QCOMPARE(shown(info), lines);
    QTEST(int(info.outcome), "outcome");
    QCOMPARE(info.answered(), info.outcome == InfoOutcome::Reported || info.outcome == InfoOutcome::Blank);
    // Without a device, what the volumes hold instead (here: the bootloader).
    QCOMPARE(info.sighting.has_value(), info.outcome == InfoOutcome::NoDevice);
    if (info.sighting)
        QCOMPARE(int(info.sighting->state), int(korvo::DeviceSighting::State::Bootloader));
    QCOMPARE(rig.device.protocolErrors(), 0u);
}

void TestCartridgeInfo::allZeroWindow()
{
    // A cartridge whose top bank reads all zeros: no chip answers (the value
    // 0x0000 fails the test), and the zero header is a 128 KB ROM.
    korvosim::DeviceConfig cfg;
    cfg.cartridge = korvosim::CartridgeKind::MaskRom;
    cfg.romImage.assign(0x20000, 0x00);
    SimRig rig(cfg);
    const korvo::CartridgeInfo info = korvo::readCartridgeInfo(rig.link);
    QCOMPARE(info.outcome, InfoOutcome::Reported);
    QCOMPARE(shown(info),
             QStringLiteral("\r\n--Game information--|ROM SIZE: 128KB|RAM SIZE: 0B|RAM TYPE: NONE|"
                            "<apply 131072 0 0>|<sep>"));
}

void TestCartridgeInfo::deviceStopsAnswering()
{
    // The cable is pulled right after the initialisation: the header block
    // cannot be read, and the report says so instead of decoding zeros.
    korvosim::DeviceConfig cfg = maskRom(0x400000, 0x06, 0x02);
    cfg.unplugAfter = 1;
    SimRig rig(cfg);
    const korvo::CartridgeInfo info = korvo::readCartridgeInfo(rig.link);
    QCOMPARE(info.outcome, InfoOutcome::HeaderUnreadable);
    QCOMPARE(shown(info),
             QStringLiteral("!Can not read cartridge header.|!Device removed.|<sep>"));
}

// The value names the volume the search took and the firmware it runs.
void TestCartridgeInfo::namesTheDevice()
{
    korvosim::DeviceConfig cfg = maskRom(0x400000, 0x06, 0x02);
    SimRig rig(cfg);
    const korvo::CartridgeInfo info = korvo::readCartridgeInfo(rig.link);
    QCOMPARE(info.root, QStringLiteral("/sim/ZIR"));
    QCOMPARE(info.identity, QByteArray::fromStdString(cfg.identity));
}

void TestCartridgeInfo::headerChecksum_data()
{
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("stopAfter");   // banks read before the stop; -1: never
    QTest::addColumn<int>("unplugAt");    // the bank (0..7) whose read finds the device gone; -1: never
    QTest::addColumn<int>("storedDelta"); // added to the right sum in the header
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("summed");

    const int reported = int(InfoOutcome::Reported);
    QTest::newRow("not asked: no ROM read") << false << -1 << -1 << 0 << reported << false;
    QTest::newRow("asked, header right") << true << -1 << -1 << 0 << reported << true;
    QTest::newRow("asked, header off by 0x100") << true << -1 << -1 << 0x100 << reported << true;
    QTest::newRow("stopped after the first bank") << true << 1 << -1 << 0 << int(InfoOutcome::ChecksumStopped) << false;
    QTest::newRow("unplugged at the third bank") << true << -1 << 2 << 0 << int(InfoOutcome::ChecksumUnreadable) << false;
}

// The whole ROM is read bank by bank, top banks as a dump reads them, and the
// dump's rule gives the sum; a stop or a failed read leaves no sum and an
// outcome that says which, and no sum is made unasked.
void TestCartridgeInfo::headerChecksum()
{
    QFETCH(bool, asked);
    QFETCH(int, stopAfter);
    QFETCH(int, unplugAt);
    QFETCH(int, storedDelta);
    QFETCH(int, outcome);
    QFETCH(bool, summed);
    constexpr uint32_t kRom = 0x80000;  // 8 banks
    korvosim::DeviceConfig cfg = maskRom(kRom, 0x02, 0x00);
    cfg.romImage = korvotest::withHeaderChecksum(cfg.romImage);
    const uint16_t right = uint16_t(cfg.romImage[kRom - 2] | cfg.romImage[kRom - 1] << 8);
    const uint16_t stored = uint16_t(right + storedDelta);
    cfg.romImage[kRom - 2] = uint8_t(stored);
    cfg.romImage[kRom - 1] = uint8_t(stored >> 8);
    SimRig rig(cfg);

    korvo::InfoRequest request;
    request.headerChecksum = asked;
    int banks = 0;
    request.stop = [&banks, stopAfter] { return ++banks == stopAfter; };
    // The commands sent once the header has been read: the ROM's read alone.
    size_t atHeader = 0;
    rig.spy.beforeRead = [&](const QString& path, qint64 offset) {
        if (path.endsWith(QLatin1String("/DUMP.ROM")) && offset == 0xFFC00)
            atHeader = rig.spy.commands.size();
    };
    rig.spy.onCommand = [&](const korvotest::SentCommand& c) {
        if (unplugAt >= 0 && c.opcode == 0x09 && c.address == korvo::kRomBankPort && c.value == 0xF8 + unplugAt)
            for (auto file : {korvosim::DeviceFile::Command, korvosim::DeviceFile::Answer, korvosim::DeviceFile::Bus})
                rig.volume.setFileState(file, korvosim::FileState::Missing);
    };
    const korvo::CartridgeInfo info = korvo::readCartridgeInfo(rig.link, request);

    QCOMPARE(int(info.outcome), outcome);
    QVERIFY(info.headerDecoded());
    QCOMPARE(info.header.checksum, stored);
    QCOMPARE(info.computedChecksum.has_value(), summed);
    if (summed)
        QCOMPARE(*info.computedChecksum, right);
    std::vector<uint16_t> selected;
    for (size_t i = atHeader; i < rig.spy.commands.size(); ++i) {
        const korvotest::SentCommand& c = rig.spy.commands[i];
        QVERIFY(c.cls == 0x0A && c.opcode == 0x09 && c.address == korvo::kRomBankPort);
        selected.push_back(c.value);
    }
    std::vector<uint16_t> expected;
    const int read = !asked ? 0 : stopAfter > 0 ? stopAfter : unplugAt >= 0 ? unplugAt + 1 : 8;
    for (int i = 0; i < read; ++i)
        expected.push_back(uint16_t(0xF8 + i));
    QCOMPARE(selected, expected);
    QCOMPARE(rig.device.protocolErrors(), 0u);
    // A sum that could not be made is a failure of the report, with its cause.
    const QStringList failures = [&] {
        QStringList out;
        for (const korvo::InfoLine& line : korvo::infoLines(info))
            if (line.failure)
                out << line.text;
        return out;
    }();
    if (InfoOutcome(outcome) == InfoOutcome::ChecksumUnreadable)
        QCOMPARE(failures, (QStringList{QStringLiteral("Can not read cartridge bank 250 for the header checksum "
                                                       "(No such file or directory)."),
                                        QStringLiteral("Device removed.")}));
    else if (InfoOutcome(outcome) == InfoOutcome::ChecksumStopped)
        QCOMPARE(failures, QStringList{QStringLiteral("Stopped before the whole ROM was read for the header checksum.")});
    else
        QCOMPARE(failures, QStringList());
}

// korvo-cli's size choice asks for the header alone: after the search the
// one command is CART_INIT, even on a flash cartridge.
void TestCartridgeInfo::headerAloneSendsOnlyInit()
{
    SimRig rig(flashCart(0x01, 0x7E, 0x800000));
    korvo::InfoRequest request;
    request.identifyFlash = false;
    const korvo::CartridgeInfo info = korvo::readCartridgeInfo(rig.link, request);
    QCOMPARE(info.outcome, InfoOutcome::Reported);
    QVERIFY(!info.flash);
    QCOMPARE(rig.spy.commands.size(), size_t(1));

    SimRig again(flashCart(0x01, 0x7E, 0x800000));
    const korvo::CartridgeInfo full = korvo::readCartridgeInfo(again.link);
    QVERIFY(full.flash && full.flash->detected);
    QVERIFY(again.spy.commands.size() > 1);
}

QTEST_GUILESS_MAIN(TestCartridgeInfo)
#include "tst_cartridgeinfo.moc"
