/*
 * Checks the parts a list of volumes is made from: what sysfs says of a block device, which file
 * systems hold no files of a user, the label in a desktop's mount path, and the order of the list.
 * All tests but the last are tables, where a method ending in _data fills the rows and its
 * namesake runs once for each. The sysfs test builds a small copy of the tree in a temporary
 * folder and hands that over as the root, so no real device is needed. The last test sorts whole
 * volumes, where the natural order tested before it applies to the device and then to the root.
 */
#include "platform/SysfsBlockDevice.h"
#include "platform/VolumeRules.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace korvo;

namespace {

// Makes the missing parent folders first. The result of mkpath is not looked at, since without the
// folder the open fails and gives false anyway.
bool writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

class TestVolumeCatalogue : public QObject {
    Q_OBJECT

private slots:
    void sysfsProbe_data();
    void sysfsProbe();
    void pseudoFileSystems_data();
    void pseudoFileSystems();
    void desktopLabel_data();
    void desktopLabel();
    void naturalOrder_data();
    void naturalOrder();
    void volumeOrder();
};

void TestVolumeCatalogue::sysfsProbe_data()
{
    QTest::addColumn<QString>("diskPath");   // under devices/, the disk's directory
    QTest::addColumn<QString>("partition");  // partition directory name, or empty for the whole disk
    QTest::addColumn<QByteArray>("removableFlag");
    QTest::addColumn<QByteArray>("blockSize");
    QTest::addColumn<bool>("usb");
    QTest::addColumn<bool>("removable");
    QTest::addColumn<int>("expectedBlockSize");

    // USB sticks and card readers often say removable 0: the USB bus decides.
    QTest::newRow("USB stick partition")
        << "pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb" << "sdb1"
        << QByteArray("0\n") << QByteArray("512\n") << true << true << 512;
    // An empty partition makes the device link lead to the disk itself, so the attributes are
    // found without a step up.
    QTest::newRow("USB disk with 4096-byte sectors, no partition")
        << "pci0000:00/0000:00:14.0/usb3/3-2/3-2:1.0/host7/target7:0:0/7:0:0:0/block/sdc" << ""
        << QByteArray("0\n") << QByteArray("4096\n") << true << true << 4096;
    QTest::newRow("internal card reader, removable flag")
        << "platform/fe320000.mmc/mmc_host/mmc0/mmc0:0001/block/mmcblk0" << "mmcblk0p1"
        << QByteArray("1\n") << QByteArray("512\n") << false << true << 512;
    QTest::newRow("fixed disk")
        << "pci0000:00/0000:00:02.0/virtio1/block/vda" << ""
        << QByteArray("0\n") << QByteArray("512\n") << false << false << 512;
    // The path holds a directory usbfoo, which starts like a bus directory such as usb2 but is
    // none, so the disk must not count as USB.
    QTest::newRow("NVMe partition, name with usb inside")
        << "pci0000:00/0000:00:1d.0/nvme/nvme0/usbfoo/nvme0n1" << "nvme0n1p2"
        << QByteArray("0\n") << QByteArray("4096\n") << false << false << 4096;
    // A size that is no number is reported as 0 rather than replaced by a usual one such as 512.
    QTest::newRow("unreadable block size")
        << "pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host2/target2:0:0/2:0:0:0/block/sdd" << "sdd1"
        << QByteArray("1\n") << QByteArray("garbage") << true << true << 0;
}

void TestVolumeCatalogue::sysfsProbe()
{
    QFETCH(QString, diskPath);
    QFETCH(QString, partition);
    QFETCH(QByteArray, removableFlag);
    QFETCH(QByteArray, blockSize);
    QFETCH(bool, usb);
    QFETCH(bool, removable);
    QFETCH(int, expectedBlockSize);

    QTemporaryDir sys;
    QVERIFY(sys.isValid());
    const QString disk = sys.filePath(QStringLiteral("devices/") + diskPath);
    QVERIFY(writeText(disk + QStringLiteral("/removable"), removableFlag));
    QVERIFY(writeText(disk + QStringLiteral("/queue/logical_block_size"), blockSize));
    QString target = disk;
    if (!partition.isEmpty()) {
        target = disk + QLatin1Char('/') + partition;
        // As in sysfs, a partition's directory lies inside its disk's and holds a file named
        // partition. The queue folder is made for the disk alone, so the block size has to be
        // found one level up.
        QVERIFY(writeText(target + QStringLiteral("/partition"), "1\n"));
        // A partition's own attributes must not be taken for the disk's.
        QVERIFY(writeText(target + QStringLiteral("/removable"), removableFlag == "1\n" ? "0\n" : "1\n"));
    }
    QVERIFY(QDir().mkpath(sys.filePath(QStringLiteral("dev/block"))));
    // Sysfs names devices by major:minor under dev/block, each a link to the device's directory.
    // All rows use 8:17, even the NVMe and MMC ones, so the answer must come from the link's
    // target and not from the number.
    QVERIFY(QFile::link(target, sys.filePath(QStringLiteral("dev/block/8:17"))));

    const BlockDeviceInfo info = probeBlockDevice(8, 17, sys.path());
    QVERIFY(info.found);
    QCOMPARE(info.usb, usb);
    // removable() joins the two signs: the USB stick has flag 0 and is removable by its bus, the
    // internal card reader has no USB and is removable by its flag, the fixed disk has neither.
    QCOMPARE(info.removable(), removable);
    QCOMPARE(info.logicalBlockSize, expectedBlockSize);

    // Another device number is not there.
    QVERIFY(!probeBlockDevice(8, 18, sys.path()).found);
    // A device that was not found must not pass for a removable one.
    QVERIFY(!probeBlockDevice(8, 18, sys.path()).removable());
}

void TestVolumeCatalogue::pseudoFileSystems_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("pseudo");
    for (const char* t : {"proc", "sysfs", "cgroup", "cgroup2", "devpts", "securityfs", "debugfs", "fusectl"})
        QTest::newRow(t) << QString::fromLatin1(t) << true;
    // Types that store files are not pseudo, even without a disk behind them: tmpfs lives in
    // memory, nfs4 on another machine.
    for (const char* t : {"vfat", "exfat", "ext4", "fuse.korvo-devsim", "fuseblk", "tmpfs", "nfs4"})
        QTest::newRow(t) << QString::fromLatin1(t) << false;
}

void TestVolumeCatalogue::pseudoFileSystems()
{
    QFETCH(QString, type);
    QFETCH(bool, pseudo);
    QCOMPARE(isPseudoFileSystem(type), pseudo);
}

void TestVolumeCatalogue::desktopLabel_data()
{
    QTest::addColumn<QString>("mountPoint");
    QTest::addColumn<QString>("label");
    // A label is the level right below the user's: /media/USER/LABEL or /run/media/USER/LABEL. One
    // level fewer or more, or another parent, gives an empty text.
    QTest::newRow("udisks /media") << "/media/alice/ZIR" << "ZIR";
    QTest::newRow("udisks /run/media, space") << "/run/media/bob/ZIR 2" << "ZIR 2";
    QTest::newRow("trailing slash") << "/media/alice/ZIR/" << "ZIR";
    QTest::newRow("no user level") << "/media/ZIR" << "";
    QTest::newRow("below the label") << "/media/alice/ZIR/sub" << "";
    QTest::newRow("elsewhere") << "/mnt/ZIR" << "";
    QTest::newRow("run without media") << "/run/user/ZIR" << "";
}

void TestVolumeCatalogue::desktopLabel()
{
    QFETCH(QString, mountPoint);
    QFETCH(QString, label);
    QCOMPARE(desktopMountLabel(mountPoint), label);
}

void TestVolumeCatalogue::naturalOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("less");
    QTest::newRow("2 before 10") << "/dev/sdb2" << "/dev/sdb10" << true;
    QTest::newRow("10 after 2") << "/dev/sdb10" << "/dev/sdb2" << false;
    QTest::newRow("letters first") << "/dev/sda9" << "/dev/sdb1" << true;
    QTest::newRow("prefix first") << "/dev/sdb" << "/dev/sdb1" << true;
    QTest::newRow("equal") << "/dev/sdb1" << "/dev/sdb1" << false;
    // The first number that differs decides: 1 against 10 settles it, and the later p2 against p1
    // is not reached.
    QTest::newRow("inner numbers") << "/dev/nvme0n1p2" << "/dev/nvme0n10p1" << true;
    // Equal values still need an order, or two different names would count as the same; the one
    // with fewer zeros goes first.
    QTest::newRow("leading zeros, same value") << "disk1" << "disk01" << true;
    QTest::newRow("leading zeros, larger value") << "disk009" << "disk10" << true;
    // These numbers have 21 digits, more than a 64-bit integer holds, so they cannot be compared
    // by converting them to one.
    QTest::newRow("long numbers") << "x123456789012345678901" << "x123456789012345678902" << true;
    QTest::newRow("empty first") << "" << "/dev/sda" << true;
}

void TestVolumeCatalogue::naturalOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, less);
    QCOMPARE(naturalLess(a, b), less);
    // A strict order: never both ways.
    if (less)
        QVERIFY(!naturalLess(b, a));
}

void TestVolumeCatalogue::volumeOrder()
{
    const auto vol = [](const char* device, const char* root) {
        Volume v;
        v.device = QString::fromLatin1(device);
        v.root = QString::fromLatin1(root);
        return v;
    };
    // Three entries share /dev/sdb2, so their place among each other rests on the root alone.
    std::vector<Volume> list = {
        vol("/dev/sdb10", "/media/a/ZIR"), vol("/dev/sdb2", "/mnt/z"), vol("/dev/sdb2", "/mnt/b10"),
        vol("/dev/sda1", "/"), vol("/dev/sdb2", "/mnt/b9"), vol("korvo-devsim", "/tmp/sim"),
    };
    sortVolumes(list);
    QStringList order;
    for (const Volume& v : list)
        order << v.device + QLatin1Char(' ') + v.root;
    // The device decides first, with sdb2 before sdb10, then the root, with b9 before b10. The
    // simulator's name has no leading slash and sorts after the paths, because '/' comes before
    // 'k'. The extra parentheses keep the list's commas from splitting the macro's arguments.
    QCOMPARE(order, (QStringList{
                        "/dev/sda1 /", "/dev/sdb2 /mnt/b9", "/dev/sdb2 /mnt/b10", "/dev/sdb2 /mnt/z",
                        "/dev/sdb10 /media/a/ZIR", "korvo-devsim /tmp/sim",
                    }));
}

QTEST_GUILESS_MAIN(TestVolumeCatalogue)
#include "tst_volumecatalogue.moc"
