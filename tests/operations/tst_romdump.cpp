#include "operations/RomDump.h"

#include "support/DataHome.h"
#include "support/SimFixture.h"

#include <QTemporaryDir>
#include <QtTest>

using korvotest::Event;
using korvotest::SimRig;
using korvotest::toBytes;

namespace {

constexpr int kBank = 0x10000;

// A 4 MB mask ROM (64 banks, 0xC0..0xFF on the bus) with 32 KB of SRAM.
korvosim::DeviceConfig fourMegabyteCart()
{
    return korvotest::maskRomWithSram(0x400000, 0x06, 0x8000, 0x02);
}

} // namespace

class TestRomDump : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // No known-cartridge lists of the user's: the verdicts are the carried table's.
        korvotest::useTestDataHome(m_dir.filePath(QStringLiteral("share")));
    }
    void dumpsTopBanks_data();
    void dumpsTopBanks();
    void dumpReport_data();
    void dumpReport();
    void replacesExistingFile();
    void cancelDuringFourthBank();
    void unplugMidDump();
    void outputCannotBeCreated_data();
    void outputCannotBeCreated();
    void outputWriteFails();
    void outputCloseFails();
    void unsupportedSizeRefusedBeforeDevice_data();
    void unsupportedSizeRefusedBeforeDevice();
    void nonAsciiFileName();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestRomDump::dumpsTopBanks_data()
{
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<int>("romSize");
    QTest::newRow("4 Mbit of a 4 MB cartridge") << 0x400000 << 0x80000;
    QTest::newRow("128 Mbit") << 0x1000000 << 0x1000000;
}

void TestRomDump::dumpsTopBanks()
{
    QFETCH(int, imageSize);
    QFETCH(int, romSize);
    SimRig rig(korvotest::maskRomWithSram(uint32_t(imageSize), 0x06, 0, 0));
    const QString out = path(QStringLiteral("dump.ws"));
    korvo::readRom(rig.ctx, {out, romSize});

    const int banks = romSize / kBank;
    // Banks 256 - count .. 0xFF, in order, through the ROM bank port.
    std::vector<uint16_t> expectedBanks;
    for (int b = 256 - banks; b <= 0xFF; ++b)
        expectedBanks.push_back(uint16_t(b));
    QCOMPARE(rig.spy.portValues(0xC0002), expectedBanks);
    // The device saw CART_INIT first, then exactly one port write per bank.
    const auto log = rig.device.commandLog();
    QVERIFY(!log.empty());
    QCOMPARE(int(log.front().opcode), 0x01);
    int portWrites = 0;
    for (const auto& e : log)
        portWrites += e.opcode == 0x09 && e.address == 0xC0002 && e.executed;
    QCOMPARE(portWrites, banks);
    QCOMPARE(rig.device.protocolErrors(), 0u);

    // The file holds the ROM's top banks in ascending order.
    const std::vector<uint8_t> rom = rig.device.romContent();
    QCOMPARE(korvotest::readWholeFile(out), toBytes(rom, rom.size() - size_t(romSize)));

    // "Start dumping", one pair per bank, the finish line, (1, 1), result 1.
    QList<QPair<int, int>> pairs;
    for (int i = 1; i <= banks; ++i)
        pairs << qMakePair(i * kBank, romSize);
    pairs << qMakePair(1, 1);
    QCOMPARE(rig.reporter.progressPairs(), pairs);
    // The report after the finish line is dumpReport's subject.
    QCOMPARE(rig.reporter.logs().mid(0, 2),
             QStringList() << QStringLiteral("Start dumping,please wait") << QStringLiteral("Dump finished, time : 0S"));
    QCOMPARE(rig.reporter.contractResult(), 1);
}

namespace {

// CRC-32 (IEEE, reflected, as zip and dump databases use it), bit by bit.
quint32 bitwiseCrc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= uint8_t(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QString hex4(unsigned value)
{
    return QStringLiteral("0x%1").arg(QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper());
}

} // namespace

void TestRomDump::dumpReport_data()
{
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<int>("romCode");     // header byte 4
    QTest::addColumn<int>("summed");      // the top bytes the stored checksum is made from
    QTest::addColumn<int>("storedDelta"); // added to the right checksum before it is stored
    QTest::addColumn<int>("dumpSize");
    QTest::addColumn<QString>("checkLine");
    QTest::addColumn<QString>("verdictLine");  // the verdict after the report (its start when doubtful)
    const QString unknownGood = QStringLiteral(
        "The header checksum matches; the cartridge is not in the known-cartridge lists (a prototype, a homebrew or "
        "an unlisted revision).");
    QTest::newRow("good 1 MB ROM") << 0x100000 << 3 << 0x100000 << 0 << 0x100000
                                   << QStringLiteral("Header checksum %1 matches the sum of the dumped bytes %2.")
                                   << unknownGood;
    QTest::newRow("stored checksum differs") << 0x100000 << 3 << 0x100000 << 0x101 << 0x100000
                                             << QStringLiteral("Header checksum %1 does not match the sum of the dumped bytes %2.")
                                             << QStringLiteral("The dump does not look right: the header checksum %1 "
                                                               "does not match the sum of the dumped bytes %2, and the "
                                                               "dump is no known good dump.");
    // A 2 MB dump of a 1 MB ROM: the sum covers the top 1 MB, the ROM itself,
    // and matches; but the file holds more than the ROM, so it is doubtful.
    QTest::newRow("dump larger than the ROM")
        << 0x200000 << 3 << 0x100000 << 0 << 0x200000
        << QStringLiteral("Header checksum %1 matches the sum of the dumped bytes %2.")
        << QStringLiteral("The dump does not look right: the dump (2 MB (16 Mbit)) is larger than the ROM size the "
                          "header gives (1 MB (8 Mbit)): only its last 1 MB (8 Mbit) can be the ROM.");
    QTest::newRow("4 MB ROM dumped as 512 KB")
        << 0x400000 << 6 << 0x400000 << 0 << 0x80000
        << QStringLiteral("Warning: the header gives a ROM size of 4 MB (32 Mbit); this dump holds only the top "
                          "512 KB (4 Mbit) of it. The header checksum covers the whole ROM and is not checked.")
        << QStringLiteral("The dump does not look right: the dump (512 KB (4 Mbit)) is smaller than the ROM size "
                          "the header gives (4 MB (32 Mbit)).");
}

void TestRomDump::dumpReport()
{
    QFETCH(int, imageSize);
    QFETCH(int, romCode);
    QFETCH(int, summed);
    QFETCH(int, storedDelta);
    QFETCH(int, dumpSize);
    QFETCH(QString, checkLine);
    QFETCH(QString, verdictLine);
    korvosim::DeviceConfig cfg = korvotest::maskRomWithSram(uint32_t(imageSize), uint8_t(romCode), 0, 0);
    std::vector<uint8_t>& image = cfg.romImage;
    unsigned sum = 0;
    for (size_t i = image.size() - size_t(summed); i < image.size() - 2; ++i)
        sum += image[i];
    const unsigned right = sum & 0xFFFFu;
    const unsigned stored = (right + unsigned(storedDelta)) & 0xFFFFu;
    image[image.size() - 2] = uint8_t(stored);
    image[image.size() - 1] = uint8_t(stored >> 8);
    SimRig rig(cfg);
    const QString out = path(QStringLiteral("report.ws"));
    korvo::readRom(rig.ctx, {out, dumpSize});

    // The result is the same either way: the file is the size asked for.
    QCOMPARE(rig.reporter.contractResult(), 1);
    const QByteArray file = korvotest::readWholeFile(out);
    QCOMPARE(file.size(), dumpSize);
    if (checkLine.contains(QLatin1String("%1")))
        checkLine = checkLine.arg(hex4(stored), hex4(right));
    if (verdictLine.contains(QLatin1String("%1")))
        verdictLine = verdictLine.arg(hex4(stored), hex4(right));
    const QString crc = QStringLiteral("%1").arg(bitwiseCrc32(file), 8, 16, QLatin1Char('0'));
    const QString sha1 = QString::fromLatin1(QCryptographicHash::hash(file, QCryptographicHash::Sha1).toHex());
    QCOMPARE(rig.reporter.logs(), QStringList() << QStringLiteral("Start dumping,please wait")
                                                << QStringLiteral("Dump finished, time : 0S") << checkLine
                                                << QStringLiteral("CRC32: ") + crc << QStringLiteral("SHA-1: ") + sha1
                                                << verdictLine);
}

void TestRomDump::replacesExistingFile()
{
    const QString out = path(QStringLiteral("old.ws"));
    QVERIFY(korvotest::writeFile(out, QByteArray(0x100000, 'x')));  // longer than the dump
    SimRig rig(fourMegabyteCart());
    korvo::readRom(rig.ctx, {out, 0x80000});
    QCOMPARE(rig.reporter.contractResult(), 1);
    const std::vector<uint8_t> rom = rig.device.romContent();
    QCOMPARE(korvotest::readWholeFile(out), toBytes(rom, rom.size() - 0x80000));
}

void TestRomDump::cancelDuringFourthBank()
{
    SimRig rig(fourMegabyteCart());
    // The click lands while the fourth bank (0xFB) is selected and being read.
    rig.spy.onCommand = [&](const korvotest::SentCommand& c) {
        if (c.opcode == 0x09 && c.address == 0xC0002 && c.value == 0xFB)
            rig.cancel.store(1);
    };
    const QString out = path(QStringLiteral("cancelled.ws"));
    korvo::readRom(rig.ctx, {out, 0x80000});

    QCOMPARE(rig.reporter.contractResult(), 0);
    const QString part = korvotest::partFile(out);
    QVERIFY(!part.isEmpty());
    QCOMPARE(rig.reporter.logs(), QStringList() << QStringLiteral("Start dumping,please wait")
                                                << QStringLiteral("Cancelled. The file %1 is incomplete.").arg(part));
    QCOMPARE(rig.reporter.progressPairs(),
             (QList<QPair<int, int>>{{0x10000, 0x80000}, {0x20000, 0x80000}, {0x30000, 0x80000},
                                     {0x40000, 0x80000}, {1, 1}}));
    QCOMPARE(rig.spy.portValues(0xC0002).size(), size_t(4));
    const std::vector<uint8_t> rom = rig.device.romContent();
    QVERIFY(!QFile::exists(out));
    QCOMPARE(korvotest::readWholeFile(part), toBytes(rom, rom.size() - 0x80000, 262144));
}

void TestRomDump::unplugMidDump()
{
    korvosim::DeviceConfig cfg = fourMegabyteCart();
    cfg.unplugAfter = 5;  // CART_INIT and four bank selections; the read of the fourth fails
    SimRig rig(cfg);
    const QString out = path(QStringLiteral("unplugged.ws"));
    korvo::readRom(rig.ctx, {out, 0x80000});

    QCOMPARE(rig.reporter.contractResult(), 0);
    const QStringList logs = rig.reporter.logs();
    QVERIFY2(!rig.reporter.hasLogStartingWith(QStringLiteral("Dump finished")), qPrintable(logs.join('\n')));
    QVERIFY2(logs.contains(QStringLiteral("Device removed.")), qPrintable(logs.join('\n')));
    // The failing step names the bank once (port bank 251 is the ROM's bank
    // 3 of 8), says the file is incomplete and what to do next.
    const QString part = korvotest::partFile(out);
    QVERIFY(!part.isEmpty());
    bool named = false;
    for (const QString& line : logs)
        named |= line.startsWith(QStringLiteral("Can not read the ROM's bank 3 of 8 (file offset 0x30000): "))
                 && line.contains(part) && line.contains(QStringLiteral("incomplete"))
                 && line.endsWith(QStringLiteral("Plug the device back in and dump again."));
    QVERIFY(logs.filter(QStringLiteral("251")).isEmpty());
    QVERIFY2(named, qPrintable(logs.join('\n')));
    // The run's .part file keeps the whole banks read before the cable went; FILE is never made.
    QVERIFY(!QFile::exists(out));
    const QByteArray file = korvotest::readWholeFile(part);
    const std::vector<uint8_t> rom = rig.device.romContent();
    QCOMPARE(file, toBytes(rom, rom.size() - 0x80000, 3 * kBank));
}

void TestRomDump::outputCannotBeCreated_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("named");  // the file the message names
    QTest::addColumn<bool>("beforeDevice");  // refused before the device is touched
    QTest::newRow("missing directory") << QStringLiteral("no/such/dir/out.ws")
                                       << QStringLiteral("No such file or directory")
                                       << QStringLiteral("no/such/dir/out.ws") << true;
    QTest::newRow("a directory") << QStringLiteral(".") << QStringLiteral("Is a directory") << QStringLiteral(".")
                                 << true;
}

void TestRomDump::outputCannotBeCreated()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QFETCH(QString, named);
    QFETCH(bool, beforeDevice);
    SimRig rig(fourMegabyteCart());
    const QString out = path(name);
    korvo::readRom(rig.ctx, {out, 0x80000});
    QCOMPARE(rig.reporter.contractResult(), 0);
    QStringList expected;
    if (!beforeDevice)
        expected << QStringLiteral("Start dumping,please wait");
    expected << QStringLiteral("Can not create file: %1 (%2)").arg(path(named), reason);
    QCOMPARE(rig.reporter.logs(), expected);
    QVERIFY(rig.spy.portValues(0xC0002).empty());  // no bank is read for nothing
    if (beforeDevice)
        QVERIFY(rig.spy.commands.empty());
}

void TestRomDump::outputWriteFails()
{
    SimRig rig(fourMegabyteCart());
    rig.spy.outputByteLimit = 3 * kBank + 100;  // the disk fills up during the fourth bank
    const QString out = path(QStringLiteral("full.ws"));
    korvo::readRom(rig.ctx, {out, 0x80000});
    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(rig.reporter.logs().last(),
             QStringLiteral("Can not write file: %1 (No space left on device). The file is incomplete.")
                 .arg(korvotest::partFile(out)));
    QCOMPARE(rig.reporter.progressPairs().size(), 3 + 1);
    QCOMPARE(rig.spy.portValues(0xC0002).size(), size_t(4));  // stopped at the failing bank
}

void TestRomDump::outputCloseFails()
{
    SimRig rig(fourMegabyteCart());
    rig.spy.failClose = true;
    const QString out = path(QStringLiteral("close.ws"));
    korvo::readRom(rig.ctx, {out, 0x80000});
    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(rig.reporter.logs().last(),
             QStringLiteral("Can not close file: %1 (Input/output error). The file may be incomplete.")
                 .arg(korvotest::partFile(out)));
    QVERIFY(!rig.reporter.hasLogStartingWith(QStringLiteral("Dump finished")));
    QVERIFY(!QFile::exists(out));  // a file whose close failed is not put in place
}

void TestRomDump::unsupportedSizeRefusedBeforeDevice_data()
{
    QTest::addColumn<int>("romSize");
    QTest::newRow("zero") << 0;
    QTest::newRow("under one bank") << 0xFFFF;
    QTest::newRow("over 256 banks") << 0x1010000;
    QTest::newRow("negative") << -0x80000;
}

void TestRomDump::unsupportedSizeRefusedBeforeDevice()
{
    QFETCH(int, romSize);
    SimRig rig(fourMegabyteCart());
    const QString out = path(QStringLiteral("refused.ws"));
    korvo::readRom(rig.ctx, {out, romSize});
    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(rig.reporter.logs(), QStringList() << QStringLiteral("ROM size not supported: %1 bytes.").arg(romSize));
    QCOMPARE(rig.volume.deviceContacts(), 0u);
    QVERIFY(!QFile::exists(out));
}

void TestRomDump::nonAsciiFileName()
{
    SimRig rig(fourMegabyteCart());
    const QString out = path(QString::fromUtf8("R\xC3\xB6m \xE3\x83\x80\xE3\x83\xB3\xE3\x83\x97.ws"));
    korvo::readRom(rig.ctx, {out, 0x80000});
    QCOMPARE(rig.reporter.contractResult(), 1);
    // The name reached the file system as UTF-8, not as a mangled 8-bit name.
    QVERIFY(QDir(m_dir.path()).entryList(QDir::Files).contains(QFileInfo(out).fileName()));
    const std::vector<uint8_t> rom = rig.device.romContent();
    QCOMPARE(korvotest::readWholeFile(out), toBytes(rom, rom.size() - 0x80000));
}

QTEST_GUILESS_MAIN(TestRomDump)
#include "tst_romdump.moc"
