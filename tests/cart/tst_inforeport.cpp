/*
 * Runs the cartridge information report against a simulated device and compares the text it
 * produces, line by line, with the expected report. Each test builds a device configuration, opens
 * a SimRig on it and passes the rig's link and a RecordingSink to runInfoReport(); the sink keeps
 * text, separators and pushed settings in one list, so their order is checked as well. A further
 * test calls readCartridgeHeader() directly, after doing the device search and CART_INIT itself,
 * and watches the bus for extra traffic.
 */
#include "cart/HeaderRead.h"
#include "cart/InfoReport.h"
#include "device/CartridgeCommands.h"

#include "support/SimFixture.h"

#include <QtTest>

// Needed for QTest::addColumn and QFETCH, which pass column values through QVariant.
Q_DECLARE_METATYPE(korvosim::DeviceConfig)

using korvo::CartridgeHeader;
using korvo::InfoOutcome;
using korvotest::SimRig;

namespace {

// Records the report as the tab would show it; "<sep>" marks the separator,
// "<apply ...>" the values pushed into the settings panel.
class RecordingSink : public korvo::InfoReportSink {
public:
    // Kept in call order, so a setting applied before its text or after the separator changes the
    // joined string and fails the comparison.
    QStringList lines;
    void line(const QString& text) override { lines << text; }
    void separator() override { lines << QStringLiteral("<sep>"); }
    void applyHeader(const CartridgeHeader& h) override
    {
        // Writes the raw numbers rather than the display units: a 4 MB game with 32 KB of SRAM
        // becomes "<apply 4194304 1 32768>", while the text lines show 4096KB and 32768B.
        lines << QStringLiteral("<apply %1 %2 %3>").arg(h.romSize).arg(korvo::code(h.saveType)).arg(h.saveSize);
    }
};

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

// Shared by the mask ROM row and the flash rows, since flashCart() gives each image the codes 0x06
// and 0x02.
const QString kGame4M32K = QStringLiteral("\r\n--Game information--|ROM SIZE: 4096KB|RAM SIZE: 32768B|"
                                          "RAM TYPE: SRAM|<apply 4194304 1 32768>|<sep>");

} // namespace

class TestInfoReport : public QObject {
    Q_OBJECT
private slots:
    void report_data();
    void report();
    void allZeroWindow();
    void deviceStopsAnswering();
    void headerReadSendsNothing_data();
    void headerReadSendsNothing();
};

void TestInfoReport::report_data()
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
    // The number after the message is the ROM code in decimal, 0x0A giving 10. No game lines
    // follow and nothing is applied to the settings, although save code 0x01 is a known one.
    QTest::newRow("ROM code 0x0A")
        << maskRom(0x100000, 0x0A, 0x01) << int(InfoOutcome::RomSizeUnknown)
        << QStringLiteral("Can not detect cartridge infomation.10|<sep>");
    QTest::newRow("save code 0x50")
        << maskRom(0x200000, 0x04, 0x50) << int(InfoOutcome::Reported)
        << QStringLiteral("\r\n--Game information--|ROM SIZE: 2048KB|RAM SIZE: 1024B|RAM TYPE: EEP|"
                          "<apply 2097152 2 1024>|<sep>");
    // An unknown save code does not stop the report: it shows as 0B and NONE, and the settings
    // receive zeros for the save.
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
    // The two sizes come from different sources. The chip's ids give 512KB, while the ROM size
    // follows header code 0x06 and stays 4096KB, however small the chip is.
    QTest::newRow("flash 0x04/0x0C")
        << flashCart(0x04, 0x0C, 0x80000) << int(InfoOutcome::Reported)
        << QStringLiteral("\r\n--Flash cart information--|FLASH SIZE: 512KB|FLASH TYPE: LOW SPEED|")
               + kGame4M32K;
    // For ids that are not in the chip table the report prints both in decimal: 0xC2 is 194 and
    // 0x4F is 79. The game information still follows.
    QTest::newRow("unknown flash 0xC2/0x4F")
        << flashCart(0xC2, 0x4F, 0x400000) << int(InfoOutcome::Reported)
        << QStringLiteral("\r\n--Flash cart information--|Unknow FLASH SIZE: 194.79|") + kGame4M32K;

    korvosim::DeviceConfig empty;
    empty.cartridge = korvosim::CartridgeKind::None;  // the bus reads 0xFF
    // With the bus at 0xFF the ROM code reads 255, which is unknown, and the report adds a line
    // about the missing cartridge that the 0x0A row does not have.
    QTest::newRow("empty slot, all 0xFF") << empty << int(InfoOutcome::RomSizeUnknown)
                                          << QStringLiteral("Can not detect cartridge infomation.255|"
                                                             "No cartridge answers: the header reads 0xFF.|<sep>");

    korvosim::DeviceConfig boot = maskRom(0x400000, 0x06, 0x02);
    boot.startInBootloader = true;
    // Without a usable device the report is this single line: no separator and no settings.
    QTest::newRow("device in its bootloader")
        << boot << int(InfoOutcome::NoDevice) << QStringLiteral("Can not found ZIR Driver.");
}

void TestInfoReport::report()
{
    QFETCH(korvosim::DeviceConfig, config);
    SimRig rig(config);
    RecordingSink sink;
    const InfoOutcome outcome = korvo::runInfoReport(rig.link, sink);
    QFETCH(QString, lines);
    // Comparing the text before the outcome means a mismatch prints the report itself, not just
    // two enum numbers.
    QCOMPARE(sink.lines.join(QLatin1Char('|')), lines);
    QTEST(int(outcome), "outcome");
    // The report text can be right even if the exchange was not, so the simulator's error count is
    // checked separately.
    QCOMPARE(rig.device.protocolErrors(), 0u);
}

void TestInfoReport::allZeroWindow()
{
    // A cartridge whose top bank reads all zeros: no chip answers (the value
    // 0x0000 fails the test), and the zero header is a 128 KB ROM.
    korvosim::DeviceConfig cfg;
    cfg.cartridge = korvosim::CartridgeKind::MaskRom;
    // Two zero-filled 64 KB banks. Header code 0 is a valid ROM code, 0x20000 bytes or 128KB, so
    // the zeros are reported as a game and not as an unreadable cartridge.
    cfg.romImage.assign(0x20000, 0x00);
    SimRig rig(cfg);
    RecordingSink sink;
    QCOMPARE(korvo::runInfoReport(rig.link, sink), InfoOutcome::Reported);
    QCOMPARE(sink.lines.join(QLatin1Char('|')),
             QStringLiteral("\r\n--Game information--|ROM SIZE: 128KB|RAM SIZE: 0B|RAM TYPE: NONE|"
                            "<apply 131072 0 0>|<sep>"));
}

void TestInfoReport::deviceStopsAnswering()
{
    // The cable is pulled right after the initialisation: the header block
    // cannot be read, and the report says so instead of decoding zeros.
    korvosim::DeviceConfig cfg = maskRom(0x400000, 0x06, 0x02);
    // With a count of 1 the device still gets through the initialisation, so the outcome is
    // HeaderUnreadable rather than NoDevice.
    cfg.unplugAfter = 1;
    SimRig rig(cfg);
    RecordingSink sink;
    QCOMPARE(korvo::runInfoReport(rig.link, sink), InfoOutcome::HeaderUnreadable);
    // No "<apply ...>" entry may appear: settings must not change on the strength of a header that
    // was never read.
    QCOMPARE(sink.lines.join(QLatin1Char('|')),
             QStringLiteral("Can not read cartridge header.|Device removed.|<sep>"));
}

void TestInfoReport::headerReadSendsNothing_data()
{
    QTest::addColumn<korvosim::DeviceConfig>("config");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("romCode");
    QTest::addColumn<int>("saveCode");
    QTest::addColumn<int>("romSize");
    QTest::addColumn<int>("saveType");
    QTest::addColumn<int>("saveSize");

    QTest::newRow("4 MB, 32 KB SRAM") << maskRom(0x400000, 0x06, 0x02) << true << 0x06 << 0x02 << 0x400000 << 1
                                      << 0x8000;
    QTest::newRow("16 MB, 16 Kbit EEPROM") << maskRom(0x1000000, 0x09, 0x20) << true << 0x09 << 0x20 << 0x1000000
                                           << 2 << 0x800;
    QTest::newRow("unknown ROM code") << maskRom(0x100000, 0x0A, 0x01) << true << 0x0A << 0x01 << 0 << 1 << 0x2000;
    korvosim::DeviceConfig gone = maskRom(0x400000, 0x06, 0x02);
    gone.unplugAfter = 1;  // right after CART_INIT
    QTest::newRow("device gone") << gone << false << 0 << 0 << 0 << 0 << 0;
}

// The header takes one bus read after the caller's own opening: no search, no
// CART_INIT, no bank selection and no flash commands of its own.
void TestInfoReport::headerReadSendsNothing()
{
    QFETCH(korvosim::DeviceConfig, config);
    QFETCH(bool, readable);
    SimRig rig(config);
    QVERIFY(rig.link.findDevice());
    QVERIFY(korvo::CART_INIT(rig.link) != 0);
    // The snapshot follows the opening steps, so a later difference can come from the header read
    // alone.
    const std::size_t commandsBefore = rig.spy.commands.size();
    int busReads = 0;
    rig.spy.beforeRead = [&busReads](const QString& path, qint64 offset) {
        // Any other path or offset fails the test from inside the hook. The return in QVERIFY2
        // leaves just the lambda, so that read is not counted either.
        QVERIFY2(path.endsWith(QLatin1String("/DUMP.ROM")) && offset == 0xFFC00, qPrintable(path));
        ++busReads;
    };

    const korvo::CartridgeHeaderRead read = korvo::readCartridgeHeader(rig.link);
    QCOMPARE(rig.spy.commands.size(), commandsBefore);
    QCOMPARE(busReads, 1);
    QCOMPARE(read.readable, readable);
    if (!readable) {
        QVERIFY(korvo::isDeviceGone(read.error));
        // A failed read must leave the ROM size at 0, and the checks on the code bytes below are
        // skipped because no block arrived.
        QCOMPARE(read.header.romSize, 0);
        return;
    }
    QTEST(int(read.bytes[4]), "romCode");
    QTEST(int(read.bytes[5]), "saveCode");
    QTEST(int(read.header.romSize), "romSize");
    QTEST(int(read.header.saveType), "saveType");
    QTEST(int(read.header.saveSize), "saveSize");
}

QTEST_GUILESS_MAIN(TestInfoReport)
#include "tst_inforeport.moc"
