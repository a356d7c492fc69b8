// The cartridge header as one read of the bus finds it, after the caller's
// own device search and CART_INIT.

#include "cart/HeaderRead.h"
#include "device/CartridgeCommands.h"

#include "support/SimFixture.h"

#include <QtTest>

// Makes the type known to QVariant, which carries it from the data table to QFETCH.
Q_DECLARE_METATYPE(korvosim::DeviceConfig)

using korvotest::SimRig;

namespace {

// The image size is independent of romCode, so a row can put the unknown code 0x0A into an image
// of 1 MB.
korvosim::DeviceConfig maskRom(uint32_t size, uint8_t romCode, uint8_t saveCode)
{
    korvosim::DeviceConfig cfg;
    cfg.cartridge = korvosim::CartridgeKind::MaskRom;
    cfg.romImage = korvotest::makeRomImage(size, romCode, saveCode);
    return cfg;
}

} // namespace

class TestHeaderRead : public QObject {
    Q_OBJECT
private slots:
    void headerReadSendsNothing_data();
    void headerReadSendsNothing();
};

void TestHeaderRead::headerReadSendsNothing_data()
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
void TestHeaderRead::headerReadSendsNothing()
{
    QFETCH(korvosim::DeviceConfig, config);
    QFETCH(bool, readable);
    SimRig rig(config);
    QVERIFY(rig.link.findDevice());
    QVERIFY(korvo::CART_INIT(rig.link) != 0);
    // Taken after findDevice() and CART_INIT(), whose own commands would otherwise count against
    // the header read.
    const std::size_t commandsBefore = rig.spy.commands.size();
    int busReads = 0;
    rig.spy.beforeRead = [&busReads](const QString& path, qint64 offset) {
        // The offset lies 0x400 bytes below 0x100000. A failed check here returns from the lambda
        // alone: it marks the test as failed and leaves the read uncounted.
        QVERIFY2(path.endsWith(QLatin1String("/DUMP.ROM")) && offset == 0xFFC00, qPrintable(path));
        ++busReads;
    };

    const korvo::CartridgeHeaderRead read = korvo::readCartridgeHeader(rig.link);
    // An equal count shows that the read sent no command, and the single bus read must happen even
    // when the device is gone.
    QCOMPARE(rig.spy.commands.size(), commandsBefore);
    QCOMPARE(busReads, 1);
    QCOMPARE(read.readable, readable);
    if (!readable) {
        QVERIFY(korvo::isDeviceGone(read.error));
        // After a failed read the header must hold a ROM size of 0 and not something decoded from
        // an unfilled block. The code bytes carry no meaning then, so the test ends here.
        QCOMPARE(read.header.romSize, 0);
        return;
    }
    QTEST(int(read.bytes[4]), "romCode");
    QTEST(int(read.bytes[5]), "saveCode");
    QTEST(int(read.header.romSize), "romSize");
    QTEST(int(read.header.saveType), "saveType");
    QTEST(int(read.header.saveSize), "saveSize");
}

QTEST_GUILESS_MAIN(TestHeaderRead)
#include "tst_headerread.moc"
