/*
 * Runs one simulated cartridge through a whole cycle: dump the ROM, read the save, change it,
 * write it back with the check, then read it again. The runs share one rig, so the last read sees
 * what the write left in the device. The order matters, because the write takes its bytes from the
 * file that the first save read made.
 */
#include "operations/FlashWrite.h"
#include "operations/RomDump.h"
#include "operations/SaveRead.h"
#include "operations/SaveWrite.h"

#include "support/DataHome.h"
#include "support/SimFixture.h"

#include <QTemporaryDir>
#include <QtTest>

using korvotest::SimRig;
using korvotest::toBytes;

class TestRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void dumpReadChangeWriteRead();
};

void TestRoundTrip::dumpReadChangeWriteRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The copy the save write makes of the save it overwrites.
    korvotest::useTestDataHome(dir.filePath(QStringLiteral("share")));
    korvosim::DeviceConfig cfg = korvotest::maskRomWithSram(0x200000, 0x04, 0x40000, 0x04);
    cfg.latencyMs = 1;
    const std::vector<uint8_t> image = cfg.romImage;
    SimRig rig(cfg);
    auto runOk = [&](const std::function<void()>& op) {
        // The reporter keeps the events of earlier runs and the cancel flag outlives a run, so
        // both are reset to let the result speak for this operation alone.
        rig.reporter.events.clear();
        rig.cancel.store(0);
        op();
        return rig.reporter.contractResult() == 1;
    };

    // The whole 2 MB ROM, byte for byte.
    const QString rom = dir.filePath(QStringLiteral("game.wsc"));
    QVERIFY(runOk([&] { korvo::readRom(rig.ctx, {rom, 0x200000}); }));
    QCOMPARE(korvotest::readWholeFile(rom), toBytes(image));

    // The 2 Mbit save as it is.
    const QString save = dir.filePath(QStringLiteral("game.sav"));
    QVERIFY(runOk([&] { korvo::readRam(rig.ctx, {save, 0x40000, korvo::SaveType::Sram}); }));
    QByteArray bytes = korvotest::readWholeFile(save);
    QCOMPARE(bytes, toBytes(rig.device.sramContent()));

    // Changed in three banks, written back with the check.
    bytes[0] = char(~bytes[0]);
    // Offset 0x1FFFF is the last byte of bank 1 and 0x3FFFF the last of bank 3, so together with
    // byte 0 the changes reach both ends of the save, while bank 2 stays as read.
    bytes[0x1FFFF] = char(bytes[0x1FFFF] ^ 0x40);
    bytes[0x3FFFF] = char(bytes[0x3FFFF] + 1);
    QVERIFY(korvotest::writeFile(save, bytes));
    korvo::SaveWriteRequest write{save, int(bytes.size())};
    write.verifyAfterWrite = true;
    QVERIFY(runOk([&] { korvo::writeRam(rig.ctx, write); }));
    QVERIFY(rig.reporter.logs().filter(QStringLiteral("Check error")).isEmpty());

    // Read again: the device holds the changed save.
    const QString again = dir.filePath(QStringLiteral("again.sav"));
    QVERIFY(runOk([&] { korvo::readRam(rig.ctx, {again, 0x40000, korvo::SaveType::Sram}); }));
    QCOMPARE(korvotest::readWholeFile(again), bytes);
    QCOMPARE(toBytes(rig.device.sramContent()), bytes);
    QCOMPARE(rig.device.protocolErrors(), 0u);
}

QTEST_GUILESS_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
