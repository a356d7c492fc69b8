#include "operations/DumpVerdict.h"
#include "operations/RomDump.h"

#include "support/DataHome.h"
#include "support/SimFixture.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using korvotest::SimRig;
using korvotest::toBytes;

namespace {

constexpr int kRomSize = 0x100000;  // 16 banks, 0xF0..0xFF
constexpr int kFlakyBank = 0xF5;
constexpr uint32_t kFlakyOffset = 0x1234;  // in the bank

// A 1 MB mask ROM whose header checksum is right, with an unstable bit in
// bank 0xF5 that flips on the reads `pattern` marks.
korvosim::DeviceConfig flakyCart(const QString& pattern)
{
    korvosim::DeviceConfig cfg = korvotest::maskRomWithSram(kRomSize, 0x03, 0, 0);
    uint16_t sum = 0;
    for (int i = 0; i + 2 < kRomSize; ++i)
        sum = uint16_t(sum + cfg.romImage[size_t(i)]);
    cfg.romImage[kRomSize - 2] = uint8_t(sum);
    cfg.romImage[kRomSize - 1] = uint8_t(sum >> 8);
    cfg.flakyEnabled = !pattern.isEmpty();
    cfg.flakyAddress = 0x20000 + kFlakyOffset;
    cfg.flakyBit = 5;
    cfg.flakyBank = kFlakyBank;
    cfg.flakyPattern = pattern.toStdString();
    return cfg;
}

} // namespace

class TestReadTwice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readTwice_data();
    void readTwice();

private:
    QTemporaryDir m_dir;
};

void TestReadTwice::initTestCase()
{
    QVERIFY(m_dir.isValid());
    korvotest::useTestDataHome(m_dir.filePath(QStringLiteral("share")));
}

void TestReadTwice::readTwice_data()
{
    QTest::addColumn<QString>("pattern");    // which reads of the unstable bit flip; empty: no fault
    QTest::addColumn<bool>("twice");         // every bank read twice
    QTest::addColumn<int>("busReads");       // reads of the ROM window
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("fileIsRom");     // the file holds the ROM exactly
    QTest::addColumn<QString>("logPart");    // a log line holding this
    QTest::addColumn<bool>("good");          // the verdict (when judged)

    QTest::newRow("steady contacts") << QString() << true << 32 << 1 << true
                                     << "Every bank read twice and equal." << true;
    // Read 1 flips, 2 and 3 agree: one read more for that bank.
    QTest::newRow("settles after one more read")
        << "1000" << true << 33 << 1 << true
        << "Warning: the reads of bank 0xF5 differed before two reads agreed; the cartridge's contacts may need cleaning."
        << false;
    // Every other read flips: no two reads in a row agree, four more reads.
    QTest::newRow("never settles") << "10" << true << 5 * 2 + 2 + 4 << 0 << false
                                   << "The ROM's bank 5 of 16 (file offset 0x50000) read differently every time, 6 "
                                      "reads. Clean the cartridge's contacts and dump again."
                                   << false;
    // Read once, the flipped bit lands in the file; the checksum says so.
    QTest::newRow("read once") << "1000" << false << 16 << 1 << false << "Header checksum" << false;
}

void TestReadTwice::readTwice()
{
    QFETCH(QString, pattern);
    QFETCH(bool, twice);
    QFETCH(int, busReads);
    QFETCH(int, result);
    QFETCH(bool, fileIsRom);
    QFETCH(QString, logPart);
    QFETCH(bool, good);

    SimRig rig(flakyCart(pattern));
    korvotest::RecordingReporter reporter;
    korvo::OperationContext ctx{rig.link, reporter, rig.cancel, rig.clock};
    int windowReads = 0;
    rig.spy.beforeRead = [&](const QString& path, qint64 offset) {
        windowReads += path.endsWith(QLatin1String("DUMP.ROM")) && offset == 0x20000;
    };
    const QString out = m_dir.filePath(QStringLiteral("dump-%1.ws").arg(QTest::currentDataTag()));
    korvo::RomDumpRequest request{out, kRomSize};
    request.checks.readTwice = twice;
    korvo::readRom(ctx, request);

    QCOMPARE(reporter.contractResult(), result);
    QCOMPARE(windowReads, busReads);
    bool logged = false;
    for (const QString& line : reporter.logs())
        logged = logged || line.contains(logPart);
    QVERIFY2(logged, qPrintable(reporter.logs().join(QLatin1Char('\n'))));
    if (result == 0) {
        // The dump failed: no verdict, and FILE was never created.
        QVERIFY(reporter.outcome && !reporter.outcome->dump);
        QVERIFY(!QFileInfo::exists(out));
        return;
    }
    const std::vector<uint8_t> rom = rig.device.romContent();
    QCOMPARE(korvotest::readWholeFile(out) == toBytes(rom), fileIsRom);
    QVERIFY(reporter.outcome && reporter.outcome->dump);
    const korvo::DumpOutcome& judged = *reporter.outcome->dump;
    QCOMPARE(judged.verdict.good, good);
    QCOMPARE(reporter.outcome->ending, good ? korvo::Ending::Succeeded : korvo::Ending::Doubtful);
    QCOMPARE(judged.facts.settledBanks,
             pattern == QLatin1String("1000") && twice ? std::vector<int>{kFlakyBank} : std::vector<int>{});
}

QTEST_GUILESS_MAIN(TestReadTwice)
#include "tst_readtwice.moc"
