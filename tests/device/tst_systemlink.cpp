/*
 * Checks how SystemLink finds the device's volume, reads from its files and writes command blocks
 * to it, all against a platform that records each access. The search goes by the identity record
 * in K-DRIVER.DMP, not by the volume label, and leaves the chosen root in driveRoot(). Reads are
 * widened to an aligned window, from which the wanted bytes are copied out. Writes go to CMD.CMD
 * under the drive root, so a root has to be set or found first.
 */
#include "BlockCheck.h"
#include "support/RecordingPlatform.h"
#include "device/CommandBlock.h"
#include "device/SystemLink.h"

#include <QtTest>

using namespace korvo;
using namespace korvo::test;

namespace {

// The i / 256 term keeps the 256-byte chunks of the 0x9000-byte file apart, since i * 5 alone
// repeats every 256 bytes. A read from the wrong offset therefore shows: the byte at 0x8000 is
// 0x80, the one at 0x8010 is 0xD0.
QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 5 + i / 256) & 0xFF);
    return bytes;
}

} // namespace

class TestSystemLink : public QObject {
    Q_OBJECT

private slots:
    void readAligned_data();
    void readAligned();
    void readAlignedFailures();
    void findsBootloaderWhateverLabel();
    void explicitRootProbedAlone();
    void prefixAndOrder_data();
    void prefixAndOrder();
    void sendSystemBlocks();
};

void TestSystemLink::readAligned_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<int>("length");
    // position and readLength are what the platform must be asked for; result is what the caller
    // gets back.
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("readLength");
    QTest::addColumn<qint64>("result");
    QTest::newRow("16 at 0x8000") << qint64(0x8000) << 16 << qint64(0x8000) << qint64(2048) << qint64(16);
    // The start is moved down to 0x8000, and the wanted bytes are then taken from 16 bytes into
    // the window.
    QTest::newRow("16 at 0x8010") << qint64(0x8010) << 16 << qint64(0x8000) << qint64(2048) << qint64(16);
    QTest::newRow("2 at 0") << qint64(0) << 2 << qint64(0) << qint64(2048) << qint64(2);
    // 0x3F0 is 1008, so the wanted bytes end at 2008: past the first 1 KB, but still inside the
    // one 2048-byte window that starts at 0.
    QTest::newRow("1000 at 0x3F0, across 1 KB") << qint64(0x3F0) << 1000 << qint64(0) << qint64(2048) << qint64(1000);
    // An aligned request of a full 1 KB is passed on with its own offset and length, without
    // widening.
    QTest::newRow("1024 straight") << qint64(0x400) << 1024 << qint64(0x400) << qint64(1024) << qint64(1024);
}

void TestSystemLink::readAligned()
{
    QFETCH(qint64, offset);
    QFETCH(int, length);
    QFETCH(qint64, position);
    QFETCH(qint64, readLength);
    QFETCH(qint64, result);

    RecordingPlatform platform;
    const QString path = QStringLiteral("/m/dev/K-DRIVER.DMP");
    const QByteArray content = pattern(0x9000);
    platform.files.insert(path, content);
    SystemLink link(platform);

    // The 8 extra bytes are a guard: the platform reads up to 2048 bytes for a 16-byte request,
    // and the surplus must not spill past the caller's buffer.
    QByteArray dest(length + 8, '\x5A');
    QCOMPARE(link.readAligned(path, dest.data(), length, offset), result);
    QCOMPARE(platform.reads.size(), std::size_t(1));
    QCOMPARE(platform.reads[0].offset, position);
    QCOMPARE(platform.reads[0].length, readLength);
    QCOMPARE(dest.left(length), content.mid(int(offset), length));
    QCOMPARE(dest.mid(length), QByteArray(8, '\x5A'));
}

void TestSystemLink::readAlignedFailures()
{
    RecordingPlatform platform;
    SystemLink link(platform);
    char dest[16];
    QCOMPARE(link.readAligned(QStringLiteral("/m/missing"), dest, 16, 0x8000), qint64(0));
    QCOMPARE(link.readAligned(QStringLiteral("/m/missing"), nullptr, 16, 0x8000), qint64(0));
    // The one read is the attempt on the missing file, which is recorded although it fails.
    QCOMPARE(platform.reads.size(), std::size_t(1));  // a null destination reads nothing

    // A file that ends before the wanted bytes does not count as a good read.
    platform.files.insert(QStringLiteral("/m/short"), QByteArray(0x8008, 'x'));
    // The file ends at 0x8008, so 8 of the 16 bytes exist. The result is 0, not 8: a partial read
    // counts as none.
    QCOMPARE(link.readAligned(QStringLiteral("/m/short"), dest, 16, 0x8000), qint64(0));
}

void TestSystemLink::findsBootloaderWhateverLabel()
{
    RecordingPlatform platform;
    // This volume has an identity record as well and comes first, but it is added with false where
    // the others have true, so the search must pass it over without reading it.
    platform.addVolume(QStringLiteral("/"), QString(), false, "ZIV_ADI02_ZU301");
    platform.addVolume(QStringLiteral("/m/empty"), QStringLiteral("CAMERA"), true);
    platform.addVolume(QStringLiteral("/m/NO NAME"), QStringLiteral("NO NAME"), true, "RIZA_RID300");
    SystemLink link(platform);
    QVERIFY(link.findDeviceByIdentity());
    QCOMPARE(link.driveRoot(), QStringLiteral("/m/NO NAME"));
    QCOMPARE(link.identityText(), QStringLiteral("RIZA_RID300"));
    // The path is the root "/" followed by "/K-DRIVER.DMP", hence the two slashes.
    QVERIFY(platform.readsOf(QStringLiteral("//K-DRIVER.DMP")).empty());
}

void TestSystemLink::explicitRootProbedAlone()
{
    RecordingPlatform platform;
    // Listed first and readable, so a search that ignored the named root would stop here.
    platform.addVolume(QStringLiteral("/m/A"), QStringLiteral("ZIR"), true, "ZIV_ADI02_ZU301");
    platform.addVolume(QStringLiteral("/m/B"), QStringLiteral("ZIR"), true, "RIZA_RID300");
    SystemLink link(platform);
    QVERIFY(link.findDeviceByIdentity(QStringLiteral("/m/B")));
    QCOMPARE(link.driveRoot(), QStringLiteral("/m/B"));
    QCOMPARE(link.identityText(), QStringLiteral("RIZA_RID300"));
    QVERIFY(platform.readsOf(QStringLiteral("/m/A/K-DRIVER.DMP")).empty());

    // A named root whose record cannot be read fails; the others are not tried.
    platform.reads.clear();
    QVERIFY(!link.findDeviceByIdentity(QStringLiteral("/m/C")));
    // The named root is kept even though the probe failed, so driveRoot() alone does not tell that
    // a device was found.
    QCOMPARE(link.driveRoot(), QStringLiteral("/m/C"));
    QCOMPARE(platform.reads.size(), std::size_t(1));
}

void TestSystemLink::prefixAndOrder_data()
{
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QString>("root");
    // Both volumes are readable, so the order in which they were added decides.
    QTest::newRow("no prefix: first readable") << QByteArray() << "/m/A";
    // The first volume reads well but its identity starts with ZIV, so the search has to go on to
    // the second.
    QTest::newRow("bootloader prefix") << QByteArray("RIZA") << "/m/B";
    QTest::newRow("firmware prefix") << QByteArray("ZIV") << "/m/A";
    // An empty root stands for a search that must fail.
    QTest::newRow("nothing matches") << QByteArray("XYZ") << "";
}

void TestSystemLink::prefixAndOrder()
{
    QFETCH(QByteArray, prefix);
    QFETCH(QString, root);
    RecordingPlatform platform;
    platform.addVolume(QStringLiteral("/m/A"), QStringLiteral("ZIR"), true, "ZIV_ADI02_ZU301");
    platform.addVolume(QStringLiteral("/m/B"), QStringLiteral("X"), true, "RIZA_RID300");
    SystemLink link(platform);
    // constData() of a null QByteArray still points to an empty string, so the case without a
    // prefix has to be turned into nullptr by hand.
    const bool found = link.findDeviceByIdentity(QString(), prefix.isNull() ? nullptr : prefix.constData());
    QCOMPARE(found, !root.isEmpty());
    if (found)
        QCOMPARE(link.driveRoot(), root);
}

void TestSystemLink::sendSystemBlocks()
{
    RecordingPlatform platform;
    SystemLink link(platform);
    link.setDriveRoot(QStringLiteral("/m/dev"));
    QByteArray buffer = pattern(2 * kBlockSize);
    // The blocks are stamped in the caller's own buffer, which is why it is passed as writable and
    // why the checks below compare the recorded write with the buffer as it is after the call.
    // Both blocks leave in a single write, and each gets its own stamp.
    QCOMPARE(link.sendSystemBlocks(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size()), qint64(1024));
    QCOMPARE(platform.writes.size(), std::size_t(1));
    QCOMPARE(platform.writes[0].path, QStringLiteral("/m/dev/CMD.CMD"));
    QCOMPARE(platform.writes[0].data, buffer);
    QVERIFY(blockIsStamped(buffer, 0));
    QVERIFY(blockIsStamped(buffer, kBlockSize));

    platform.failWrites = true;
    // As with the single commands, a refused write is reported as 0 bytes.
    QCOMPARE(link.sendSystemBlocks(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size()), qint64(0));
}

QTEST_GUILESS_MAIN(TestSystemLink)
#include "tst_systemlink.moc"
