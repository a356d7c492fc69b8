/*
 * Tests how the cartridge link moves raw bytes through the device's files and how it picks the
 * device among the mounted volumes. Most tests plant volumes or files in a recording platform,
 * call the link and compare what reached the platform with what came back to the caller. Blocks go
 * to CMD.CMD, answers come from K-DRIVER.DMP and bus data from DUMP.ROM, all under the root path,
 * which must be set by hand or by findDevice before a transfer. Two tests use the real system
 * instead: one writes real files, the other captures standard output.
 */
#include "BlockCheck.h"
#include "support/RecordingPlatform.h"
#include "device/CartridgeLink.h"
#include "device/CommandBlock.h"
#include "platform/SystemPlatform.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using namespace korvo;
using namespace korvo::test;

namespace {

const QString kRoot = QStringLiteral("/media/user/ZIR");

QByteArray pattern(int size, int seed = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed + i / 256) & 0xFF);
    return bytes;
}

// A volume description in a table cell: "root|label|removable|explicit|identity";
// identity "-" means the volume has no K-DRIVER.DMP.
void addVolumes(RecordingPlatform& platform, const QStringList& rows)
{
    for (const QString& row : rows) {
        // Every row needs all five fields, since f[4] is read without a length check. Write 0 for
        // a flag that is off, as any text but "1" counts as false.
        const QStringList f = row.split(QLatin1Char('|'));
        const QByteArray identity = f[4] == QLatin1String("-") ? QByteArray() : f[4].toLatin1();
        // The order changes here: the explicit flag stands before the identity in a row but is the
        // last argument of addVolume.
        platform.addVolume(f[0], f[1], f[2] == QLatin1String("1"), identity, f[3] == QLatin1String("1"));
    }
}

} // namespace

class TestCartridgeLink : public QObject {
    Q_OBJECT

private slots:
    void sendBlocksOneWrite();
    void sendBlocksReplacesLongerFile();
    void sendBlocksFailure();
    void reads_data();
    void reads();
    void readFailureCopiesNothing();
    void findDevice_data();
    void findDevice();
    void noIdentityLineByDefault();
};

void TestCartridgeLink::sendBlocksOneWrite()
{
    RecordingPlatform platform;
    CartridgeLink link(platform);
    link.setRootPath(kRoot);
    QByteArray buffer = pattern(3 * kBlockSize);
    QCOMPARE(link.sendBlocks(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size()), qint64(1536));

    // All three blocks must arrive in a single write. The programming commands rely on this too,
    // sending up to 137 blocks with one sendBlocks call's worth of data.
    QCOMPARE(platform.writes.size(), std::size_t(1));
    QCOMPARE(platform.writes[0].path, kRoot + QStringLiteral("/CMD.CMD"));
    QCOMPARE(platform.writes[0].data.size(), 1536);
    // The caller's buffer is stamped in place and is exactly what was written.
    QCOMPARE(platform.writes[0].data, buffer);
    for (int b = 0; b < 3; ++b)
        QVERIFY(blockIsStamped(buffer, b * kBlockSize));
}

void TestCartridgeLink::sendBlocksReplacesLongerFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The system's own platform (Linux or Windows) on a folder named as the device.
    const std::unique_ptr<Platform> system = makeSystemPlatform(dir.path());
    Platform& platform = *system;
    CartridgeLink link(platform);
    link.setRootPath(dir.path());
    QFile command(dir.filePath(QStringLiteral("CMD.CMD")));  // the device's file is always there
    QVERIFY(command.open(QIODevice::WriteOnly));
    command.close();

    // The first send leaves 67584 bytes in the file and the second writes 1536. If the file were
    // not cut to the new length, 66048 bytes of old blocks would remain behind the three new ones.
    QByteArray longer = pattern(132 * kBlockSize, 3);
    QCOMPARE(link.sendBlocks(reinterpret_cast<uint8_t*>(longer.data()), longer.size()), qint64(longer.size()));
    QByteArray three = pattern(3 * kBlockSize, 9);
    QCOMPARE(link.sendBlocks(reinterpret_cast<uint8_t*>(three.data()), three.size()), qint64(1536));

    QFile file(dir.filePath(QStringLiteral("CMD.CMD")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), three);
}

void TestCartridgeLink::sendBlocksFailure()
{
    RecordingPlatform platform;
    platform.failWrites = true;
    CartridgeLink link(platform);
    link.setRootPath(kRoot);
    QByteArray block(kBlockSize, '\0');
    // A failed send reports 0 bytes. The cause is only required to be non-zero, so the test does
    // not depend on which error the platform gives.
    QCOMPARE(link.sendBlocks(reinterpret_cast<uint8_t*>(block.data()), block.size()), qint64(0));
    QVERIFY(link.lastError() != 0);
}

void TestCartridgeLink::reads_data()
{
    QTest::addColumn<bool>("bus");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<int>("length");
    QTest::addColumn<qint64>("readLength");  // what reaches the platform
    QTest::addColumn<qint64>("result");
    // Requests below 1024 bytes are read as 1024, and the result is the length read, not the
    // length asked for. A caller who wants 2 bytes gets 1024 back, so success must not be tested
    // by comparing the result with the request.
    QTest::newRow("answer of 2 bytes") << false << qint64(0) << 2 << qint64(1024) << qint64(1024);
    QTest::newRow("answer of 1023") << false << qint64(0) << 1023 << qint64(1024) << qint64(1024);
    QTest::newRow("answer of 1024, straight") << false << qint64(0) << 1024 << qint64(1024) << qint64(1024);
    QTest::newRow("answer of 8192") << false << qint64(0) << 8192 << qint64(8192) << qint64(8192);
    QTest::newRow("bus bank window") << true << qint64(0x20000) << 0x10000 << qint64(0x10000) << qint64(0x10000);
    // Even enlarged to 1024 bytes this read stays inside the file: 0xFFC00 + 0x400 is 0x100000,
    // exactly the end of the planted content.
    QTest::newRow("bus header") << true << qint64(0xFFC00) << 16 << qint64(1024) << qint64(1024);
}

void TestCartridgeLink::reads()
{
    QFETCH(bool, bus);
    QFETCH(qint64, offset);
    QFETCH(int, length);
    QFETCH(qint64, readLength);
    QFETCH(qint64, result);

    RecordingPlatform platform;
    const QString path = kRoot + (bus ? QStringLiteral("/DUMP.ROM") : QStringLiteral("/K-DRIVER.DMP"));
    const QByteArray content = pattern(0x100000, 5);
    platform.files.insert(path, content);
    CartridgeLink link(platform);
    link.setRootPath(kRoot);

    // The 16 extra bytes are a guard. A read of 2 bytes fetches 1024, and only the 2 may be copied
    // out.
    QByteArray dest(length + 16, '\x5A');
    const qint64 got = bus ? link.readBus(offset, dest.data(), length) : link.readResponse(offset, dest.data(), length);
    QCOMPARE(got, result);
    QCOMPARE(platform.reads.size(), std::size_t(1));
    QCOMPARE(platform.reads[0].path, path);
    // The content check alone cannot prove the offset. The pattern repeats every 64 KB, because
    // both i * 7 and i / 256 come round to the same low byte, so the bytes at 0x20000 equal those
    // at 0.
    QCOMPARE(platform.reads[0].offset, offset);
    QCOMPARE(platform.reads[0].length, readLength);
    QCOMPARE(dest.left(length), content.mid(int(offset), length));
    QCOMPARE(dest.mid(length), QByteArray(16, '\x5A'));
}

void TestCartridgeLink::readFailureCopiesNothing()
{
    RecordingPlatform platform;
    CartridgeLink link(platform);
    link.setRootPath(kRoot);
    QByteArray dest(2, '\x5A');
    // No file was planted, so the read fails with ENOENT. The destination must keep its old bytes
    // rather than be cleared or partly filled.
    QCOMPARE(link.readResponse(0, dest.data(), 2), qint64(0));
    QCOMPARE(dest, QByteArray(2, '\x5A'));
    QCOMPARE(link.lastError(), ENOENT);
}

void TestCartridgeLink::findDevice_data()
{
    QTest::addColumn<QStringList>("volumes");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("printed");    // identity lines handed to the sink
    QTest::addColumn<QStringList>("neverRead");  // roots whose K-DRIVER.DMP must not be read

    QTest::newRow("label prefix, firmware identity")
        << QStringList{"/m/ZIR2000|ZIR2000|1|0|ZIV_ADI02_ZU301"} << true << "/m/ZIR2000"
        << QStringList{"ZIV_ADI02_ZU301"} << QStringList{};
    // Only the first three characters, ZIV, decide; the rest of the identity may be anything.
    QTest::newRow("identity prefix is enough")
        << QStringList{"/m/ZIR|ZIR|1|0|ZIVXX"} << true << "/m/ZIR" << QStringList{"ZIVXX"} << QStringList{};
    QTest::newRow("bootloader not taken, still printed")
        << QStringList{"/m/ZIR|ZIR|1|0|RIZA_RID300"} << false << "" << QStringList{"RIZA_RID300"} << QStringList{};
    QTest::newRow("fixed disk never read")
        << QStringList{"/|ZIR|0|0|ZIV_ADI02_ZU301"} << false << "" << QStringList{} << QStringList{"/"};
    QTest::newRow("wrong label never read")
        << QStringList{"/m/STICK|STICK|1|0|ZIV_ADI02_ZU301"} << false << "" << QStringList{}
        << QStringList{"/m/STICK"};
    QTest::newRow("label too short") << QStringList{"/m/ZI|ZI|1|0|ZIV_ADI02_ZU301"} << false << "" << QStringList{}
                                     << QStringList{"/m/ZI"};
    // A volume whose record cannot be read does not end the search, and nothing is printed for it.
    QTest::newRow("unreadable record skipped")
        << QStringList{"/m/ZIR|ZIR|1|0|-", "/m/ZIR1|ZIR|1|0|ZIV_ADI02_ZU301"} << true << "/m/ZIR1"
        << QStringList{"ZIV_ADI02_ZU301"} << QStringList{};
    // The search stops at the first volume it accepts, so the second one's record is neither read
    // nor printed. The order of the volumes therefore decides.
    QTest::newRow("first of two matching")
        << QStringList{"/m/ZIR_A|ZIR|1|0|ZIV_ADI02_ZU301", "/m/ZIR_B|ZIR|1|0|ZIV_ADI02_ZU301"} << true << "/m/ZIR_A"
        << QStringList{"ZIV_ADI02_ZU301"} << QStringList{"/m/ZIR_B"};
    QTest::newRow("bootloader then firmware")
        << QStringList{"/m/A|ZIR|1|0|RIZA_RID300", "/m/B|ZIR|1|0|ZIV_ADI02_ZU301"} << true << "/m/B"
        << QStringList{"RIZA_RID300", "ZIV_ADI02_ZU301"} << QStringList{};
    // The explicit flag, the fourth field, waives the label rule: "sim" does not begin with ZIR
    // and is still taken.
    QTest::newRow("explicit choice with another label")
        << QStringList{"/tmp/sim|sim|1|1|ZIV_ADI02_ZU301"} << true << "/tmp/sim" << QStringList{"ZIV_ADI02_ZU301"}
        << QStringList{};
    // ZIV_ADI02_ZU301_ is exactly 16 characters, the most that is kept of a record.
    QTest::newRow("record longer than 16 characters printed cut")
        << QStringList{"/m/ZIR|ZIR|1|0|ZIV_ADI02_ZU301_EXTRA"} << true << "/m/ZIR"
        << QStringList{"ZIV_ADI02_ZU301_"} << QStringList{};
}

void TestCartridgeLink::findDevice()
{
    QFETCH(QStringList, volumes);
    QFETCH(bool, found);
    QFETCH(QString, root);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, neverRead);

    RecordingPlatform platform;
    addVolumes(platform, volumes);
    // A record that fills all 16 bytes has no NUL of its own: bytes after it
    // in the file must not leak into the printed line.
    for (auto it = platform.files.begin(); it != platform.files.end(); ++it)
        it->replace(0x8000 + 16, 4, "JUNK");

    CartridgeLink link(platform);
    QStringList lines;
    // The sink has to be in place before findDevice runs, as the identities are handed over during
    // the search.
    link.setIdentitySink([&](const QByteArray& identity) { lines << QString::fromLatin1(identity); });

    QCOMPARE(link.findDevice("ZIR"), found);
    if (found)
        QCOMPARE(link.rootPath(), root);
    QCOMPARE(lines, printed);
    for (const QString& r : neverRead)
        QVERIFY2(platform.readsOf(r + QStringLiteral("/K-DRIVER.DMP")).empty(), qPrintable(r));
    // Every identity read takes 1024 bytes at 0x8000.
    for (const auto& read : platform.reads) {
        // The record is only 16 bytes long, but the read is still a full 1024, the same minimum as
        // for answers.
        QCOMPARE(read.offset, qint64(0x8000));
        QCOMPARE(read.length, qint64(1024));
    }
}

// A link nobody gave an identity sink prints nothing: standard output is
// korvo-cli's product, and the window turns its "FW:" line on itself.
void TestCartridgeLink::noIdentityLineByDefault()
{
    RecordingPlatform platform;
    addVolumes(platform, {QStringLiteral("/m/ZIR|ZIR|1|0|ZIV_ADI02_ZU301")});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray captured = QFile::encodeName(dir.filePath(QStringLiteral("stdout")));

    // Text already buffered must go to the real output now; otherwise it would be flushed into the
    // capture file and look like something the link printed.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    QVERIFY(saved >= 0);
    FILE* file = std::fopen(captured.constData(), "w");
    QVERIFY(file);
    ::dup2(::fileno(file), STDOUT_FILENO);
    CartridgeLink link(platform);
    const bool found = link.findDevice();
    // Flush while the descriptor still points at the capture file, or text the link had buffered
    // would escape to the real output and the test would pass wrongly.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::fclose(file);

    // The result is checked only now because QVERIFY returns from the function on failure. Between
    // the two dup2 calls that would leave standard output redirected for the tests that follow.
    QVERIFY(found);  // the record was read, so a default printer would have printed
    QFile out(QString::fromLocal8Bit(captured));
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), QByteArray());
}

QTEST_GUILESS_MAIN(TestCartridgeLink)
#include "tst_cartridgelink.moc"
