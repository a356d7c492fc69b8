/*
 * Checks reading a cartridge save into a file against a simulated device. The good runs compare
 * the commands sent, the file and the reports with the simulator's SRAM; the others cover sizes
 * refused before the device is contacted, a cancel, and a device that goes away at a chosen
 * command. Each test builds its own rig, calls readRam once and then looks at what the spy, the
 * reporter and the volume recorded.
 */
#include "operations/SaveRead.h"

#include "support/SimFixture.h"

#include <QTemporaryDir>
#include <QtTest>

using korvo::SaveType;

// Lets SaveType be a column type for QTest::addColumn and QFETCH. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(korvo::SaveType)
using korvotest::SimRig;
using korvotest::toBytes;

class TestSaveRead : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function, so a missing temporary folder fails here and
    // not as a puzzling file error later.
    void init() { QVERIFY(m_dir.isValid()); }
    void reads_data();
    void reads();
    void refusedWithoutDevice_data();
    void refusedWithoutDevice();
    void cancelInBankLoop();
    void unplugDuringBankRead();
    void unplugDuringSingleTransfer();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestSaveRead::reads_data()
{
    QTest::addColumn<int>("saveSize");
    QTest::addColumn<QList<int>>("readCounts");  // CART_READ command counts, in order
    QTest::addColumn<QList<int>>("banks");       // save bank port values
    // 64 Kbit: one selection of bank 0, one read command of 8192 bytes.
    QTest::newRow("64 Kbit") << 0x2000 << QList<int>{8192} << QList<int>{0};
    // 0x8000 bytes are four commands of 8192 bytes, all within bank 0.
    QTest::newRow("256 Kbit") << 0x8000 << QList<int>{8192, 8192, 8192, 8192} << QList<int>{0};
    QList<int> twoBanks;
    for (int i = 0; i < 16; ++i)
        twoBanks << 8192;
    // 0x20000 bytes are 16 commands of 8192, eight for each of the two 64 KB banks.
    QTest::newRow("1 Mbit") << 0x20000 << twoBanks << QList<int>{0, 1};
}

void TestSaveRead::reads()
{
    QFETCH(int, saveSize);
    QFETCH(QList<int>, readCounts);
    QFETCH(QList<int>, banks);
    SimRig rig(korvotest::maskRomWithSram(0x400000, 0x06, uint32_t(saveSize), 0x01));
    const QString out = path(QStringLiteral("save.sav"));
    korvo::readRam(rig.ctx, {out, saveSize, korvo::SaveType::Sram});

    QList<int> counts;
    for (const auto& c : rig.spy.withOpcode(0x04)) {
        // The upper half of the address must stay 0x1: reads stay in the window 0x10000..0x1FFFF,
        // and the bank port chooses which part of the save shows there.
        QCOMPARE(c.address & 0xFFFF0000u, 0x10000u);
        counts << c.count;
    }
    QCOMPARE(counts, readCounts);
    QList<int> selected;
    for (uint16_t v : rig.spy.portValues(0xC0001))
        selected << v;
    QCOMPARE(selected, banks);

    QCOMPARE(korvotest::readWholeFile(out), toBytes(rig.device.sramContent(), 0, size_t(saveSize)));
    // A save under one bank reports no bank pairs, just the closing (1, 1). At 0x20000 the list is
    // (65536, 131072), (131072, 131072), (1, 1).
    QList<QPair<int, int>> pairs;
    if (saveSize >= 0x10000)
        for (int i = 1; i <= saveSize / 0x10000; ++i)
            pairs << qMakePair(i * 0x10000, saveSize);
    pairs << qMakePair(1, 1);
    QCOMPARE(rig.reporter.progressPairs(), pairs);
    QCOMPARE(rig.reporter.logs(), QStringList() << QStringLiteral("Start reading,please wait")
                                                << QStringLiteral("Read finished, time : 0ms"));
    QCOMPARE(rig.reporter.contractResult(), 1);
}

void TestSaveRead::refusedWithoutDevice_data()
{
    QTest::addColumn<int>("saveSize");
    QTest::addColumn<SaveType>("saveType");
    QTest::addColumn<QStringList>("messages");
    const QStringList noSize{QStringLiteral("Error save size."),
                             QStringLiteral("Choose the save size, or press Info to read it from the cartridge header.")};
    QTest::newRow("NONE") << 0 << SaveType::None << noSize;
    // Size 0 with the EEPROM type gives the size message, not "Not support.", which fixes the
    // order of the two checks.
    QTest::newRow("size checked before type") << 0 << SaveType::Eeprom << noSize;
    QTest::newRow("EEPROM 1 Kbit") << 0x80 << SaveType::Eeprom << QStringList{QStringLiteral("Not support.")};
    QTest::newRow("EEPROM 16 Kbit") << 0x800 << SaveType::Eeprom << QStringList{QStringLiteral("Not support.")};
    QTest::newRow("SRAM larger than 4 Mbit") << 0x100000 << SaveType::Sram << QStringList{QStringLiteral("Save size not supported: 1048576 bytes.")};
    QTest::newRow("negative SRAM size") << -0x2000 << SaveType::Sram << QStringList{QStringLiteral("Save size not supported: -8192 bytes.")};
}

void TestSaveRead::refusedWithoutDevice()
{
    QFETCH(int, saveSize);
    QFETCH(SaveType, saveType);
    QFETCH(QStringList, messages);
    SimRig rig(korvotest::maskRomWithSram(0x400000, 0x06, 0x8000, 0x02));
    const QString out = path(QStringLiteral("refused.sav"));
    korvo::readRam(rig.ctx, {out, saveSize, saveType});
    // Comparing the number of events as well shows that no progress pair was reported besides the
    // closing one.
    QCOMPARE(rig.reporter.events.size(), size_t(messages.size() + 2));  // the messages, (1, 1), 0
    QCOMPARE(rig.reporter.logs(), messages);
    QCOMPARE(rig.reporter.contractResult(), 0);
    // The refusal has to come before the volume is even searched, so both counters stay at zero.
    QCOMPARE(rig.volume.deviceContacts(), 0u);
    QCOMPARE(rig.volume.catalogueQueries(), 0u);
    QVERIFY(!QFile::exists(out));
}

void TestSaveRead::cancelInBankLoop()
{
    SimRig rig(korvotest::maskRomWithSram(0x400000, 0x06, 0x80000, 0x05));
    rig.reporter.onProgress = [&](int done, int) {
        // 0x20000 is reported once two of the eight banks are done, so the part file must hold
        // exactly those 0x20000 bytes.
        if (done == 0x20000)
            rig.cancel.store(1);  // clicked while the second bank was read
    };
    const QString out = path(QStringLiteral("cancel.sav"));
    korvo::readRam(rig.ctx, {out, 0x80000, korvo::SaveType::Sram});
    QCOMPARE(rig.reporter.contractResult(), 0);
    const QString part = korvotest::partFile(out);
    QVERIFY(!part.isEmpty());
    QCOMPARE(rig.reporter.logs(), QStringList() << QStringLiteral("Start reading,please wait")
                                                << QStringLiteral("Cancelled. The file %1 is incomplete.").arg(part));
    QVERIFY(!QFile::exists(out));
    QCOMPARE(korvotest::readWholeFile(part), toBytes(rig.device.sramContent(), 0, 0x20000));
}

void TestSaveRead::unplugDuringBankRead()
{
    // The cable goes while the first bank is being fetched: the run names the
    // bank and the file, and the file holds no byte that was not read.
    korvosim::DeviceConfig cfg = korvotest::maskRomWithSram(0x400000, 0x06, 0x20000, 0x03);
    cfg.unplugAfter = 4;  // CART_INIT, bank 0, two read commands; the second answer cannot be fetched
    SimRig rig(cfg);
    const QString out = path(QStringLiteral("short.sav"));
    korvo::readRam(rig.ctx, {out, 0x20000, korvo::SaveType::Sram});
    QCOMPARE(rig.reporter.contractResult(), 0);
    QVERIFY(!rig.reporter.hasLogStartingWith(QStringLiteral("Read finished")));
    const QString part = korvotest::partFile(out);
    QVERIFY(!part.isEmpty());
    QVERIFY(rig.reporter.logs().contains(
        QStringLiteral("Can not read cartridge bank 0 (Input/output error). The file %1 is incomplete.").arg(part)));
    QVERIFY(rig.reporter.logs().contains(QStringLiteral("Device removed.")));
    QVERIFY(!QFile::exists(out));
    // The file grows by whole banks: although one 8192-byte command of bank 0 had been answered,
    // none of its bytes are kept.
    QCOMPARE(korvotest::readWholeFile(part).size(), 0);
}

void TestSaveRead::unplugDuringSingleTransfer()
{
    korvosim::DeviceConfig cfg = korvotest::maskRomWithSram(0x400000, 0x06, 0x8000, 0x02);
    cfg.unplugAfter = 2;  // CART_INIT and the bank selection; the device is gone before the read
    SimRig rig(cfg);
    const QString out = path(QStringLiteral("gone.sav"));
    korvo::readRam(rig.ctx, {out, 0x8000, korvo::SaveType::Sram});
    QCOMPARE(rig.reporter.contractResult(), 0);
    // The order counts: first the failed bank with the name of the incomplete file, then the
    // notice that the device is gone.
    QCOMPARE(rig.reporter.logs(),
             QStringList() << QStringLiteral("Start reading,please wait")
                           << QStringLiteral("Can not read cartridge bank 0 (Input/output error). "
                                             "The file %1 is incomplete.").arg(korvotest::partFile(out))
                           << QStringLiteral("Device removed."));
    QVERIFY(!QFile::exists(out));
}

QTEST_GUILESS_MAIN(TestSaveRead)
#include "tst_saveread.moc"
