// What a fault leaves behind: for each transfer into a file and each fault
// (the device pulled out at the first, a middle or the last bank, a short
// answer, a device file replaced by a FIFO, a full disk, a cancel, another
// program holding the device), the message, the result, the earlier file
// (untouched) and FILE.part (the whole banks read before the fault). The save
// write gets the same faults, checked against the SRAM.

#include "cart/InfoReport.h"
#include "operations/FirmwareUpdate.h"
#include "operations/FlashWrite.h"
#include "operations/RomDump.h"
#include "operations/SaveRead.h"
#include "operations/SaveWrite.h"

#include "support/SimFixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using korvotest::SimRig;
using korvotest::toBytes;

namespace {

constexpr int kBank = 0x10000;
const QByteArray kEarlier("the earlier backup, which must survive any failed run");

enum class Op { Dump, SaveRead };

enum class Fault {
    Unplug,      // the volume goes: every device file is missing from now on
    ShortRead,   // the bank's read delivers half
    Fifo,        // the bus and answer files are replaced by FIFOs
    DiskFull,    // the output file's disk fills up during the bank
    Cancel,      // Cancel while the bank is read
};

// The transfer of each operation: 8 ROM banks (0xF8..0xFF) of a 4 MB
// cartridge, or the 4 banks of 256 KB of SRAM.
struct Transfer {
    int banks;
    uint32_t port;
    int firstBank;
    const char* context;
};

Transfer transferOf(Op op)
{
    return op == Op::Dump ? Transfer{8, 0xC0002, 0xF8, "dump"} : Transfer{4, 0xC0001, 0, "save"};
}

korvosim::DeviceConfig cartridge()
{
    return korvotest::maskRomWithSram(0x400000, 0x06, 0x40000, 0x04);
}

void run(Op op, SimRig& rig, const QString& file)
{
    if (op == Op::Dump)
        korvo::readRom(rig.ctx, file, 8 * kBank);
    else
        korvo::readRam(rig.ctx, file, 4 * kBank, 1);
}

// What the transfer's first `bytes` bytes must be.
QByteArray expectedPrefix(Op op, SimRig& rig, qint64 bytes)
{
    if (op == Op::Dump) {
        const std::vector<uint8_t> rom = rig.device.romContent();
        return toBytes(rom, rom.size() - 8 * kBank, size_t(bytes));
    }
    return toBytes(rig.device.sramContent(), 0, size_t(bytes));
}

// Arms `fault` to strike while bank `index` of the transfer is being read.
void arm(SimRig& rig, const Transfer& transfer, Fault fault, int index)
{
    if (fault == Fault::DiskFull) {
        rig.spy.outputByteLimit = qint64(index) * kBank + 100;
        return;
    }
    rig.spy.onCommand = [&rig, transfer, fault, index](const korvotest::SentCommand& c) {
        if (c.opcode != 0x09 || c.address != transfer.port || c.value != transfer.firstBank + index)
            return;
        switch (fault) {
        case Fault::Unplug:
            for (auto file : {korvosim::DeviceFile::Command, korvosim::DeviceFile::Answer, korvosim::DeviceFile::Bus})
                rig.volume.setFileState(file, korvosim::FileState::Missing);
            break;
        case Fault::ShortRead: rig.spy.shortenNextDeviceRead = true; break;
        case Fault::Fifo:
            rig.volume.setFileState(korvosim::DeviceFile::Answer, korvosim::FileState::Fifo);
            rig.volume.setFileState(korvosim::DeviceFile::Bus, korvosim::FileState::Fifo);
            break;
        case Fault::Cancel: rig.cancel.store(1); break;
        case Fault::DiskFull: break;
        }
    };
}

} // namespace

class TestDataSafety : public QObject {
    Q_OBJECT
private slots:
    // A folder of its own for every row: no file of another row is taken for this one's.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void faultKeepsEarlierFile_data();
    void faultKeepsEarlierFile();
    void successReplacesAfterSync_data();
    void successReplacesAfterSync();
    void commitFailureKeepsEarlierFile_data();
    void commitFailureKeepsEarlierFile();
    void deviceInUseRefusedBeforeAnyCommand_data();
    void deviceInUseRefusedBeforeAnyCommand();
    void claimHeldForTheWholeRun();
    void infoRefusedWhileDeviceInUse();
    void flashAndFirmwareRefusedWhileDeviceInUse();
    void saveWriteFault_data();
    void saveWriteFault();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDataSafety::faultKeepsEarlierFile_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("bank");          // index of the bank the fault strikes
    QTest::addColumn<QString>("message");   // %1: the bank number, %2: FILE.part
    QTest::addColumn<bool>("removed");      // "Device removed." follows
    QTest::addColumn<int>("partBytes");     // what FILE.part holds, a prefix of the transfer

    const QString readFailed = QStringLiteral("Can not read cartridge bank %1 (%3). The file %2 is incomplete.");
    const QString gone = QStringLiteral("No such file or directory");
    const QString fifo = QStringLiteral("No such device");
    const QString diskFull = QStringLiteral("Can not write file: %2 (No space left on device). The file is incomplete.");
    const QString cancelled = QStringLiteral("Cancelled. The file %2 is incomplete.");

    for (const Op op : {Op::Dump, Op::SaveRead}) {
        const Transfer t = transferOf(op);
        const int last = t.banks - 1;
        const int middle = t.banks / 2;
        auto row = [&](const char* what, Fault fault, int bank, const QString& message, bool removed, int partBytes) {
            QTest::addRow("%s: %s", t.context, what)
                << int(op) << int(fault) << bank << message << removed << partBytes;
        };
        row("unplugged at the first bank", Fault::Unplug, 0, readFailed.arg(QStringLiteral("%1"), QStringLiteral("%2"), gone), true, 0);
        row("unplugged at a middle bank", Fault::Unplug, middle, readFailed.arg(QStringLiteral("%1"), QStringLiteral("%2"), gone), true, middle * kBank);
        row("unplugged at the last bank", Fault::Unplug, last, readFailed.arg(QStringLiteral("%1"), QStringLiteral("%2"), gone), true, last * kBank);
        row("short answer", Fault::ShortRead, middle, readFailed.arg(QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("short transfer")), false, middle * kBank);
        row("device file is a FIFO", Fault::Fifo, middle, readFailed.arg(QStringLiteral("%1"), QStringLiteral("%2"), fifo), true, middle * kBank);
        row("disk full", Fault::DiskFull, middle, diskFull, false, middle * kBank + 100);
        row("cancelled", Fault::Cancel, middle, cancelled, false, (middle + 1) * kBank);
    }
}

void TestDataSafety::faultKeepsEarlierFile()
{
    QFETCH(int, op);
    QFETCH(int, fault);
    QFETCH(int, bank);
    QFETCH(QString, message);
    QFETCH(bool, removed);
    QFETCH(int, partBytes);

    SimRig rig(cartridge());
    const Transfer transfer = transferOf(Op(op));
    const QString file = path(QStringLiteral("backup.bin"));
    const QString part = file + QStringLiteral(".part");
    QVERIFY(korvotest::writeFile(file, kEarlier));
    arm(rig, transfer, Fault(fault), bank);

    run(Op(op), rig, file);

    const QStringList logs = rig.reporter.logs();
    QCOMPARE(rig.reporter.contractResult(), 0);
    const QString expected = QString(message)
                                 .replace(QLatin1String("%1"), QString::number(transfer.firstBank + bank))
                                 .replace(QLatin1String("%2"), part);
    QVERIFY2(logs.contains(expected), qPrintable(expected + QStringLiteral("\nnot in:\n") + logs.join('\n')));
    QCOMPARE(logs.contains(QStringLiteral("Device removed.")), removed);
    QVERIFY(!rig.reporter.hasLogStartingWith(QStringLiteral("Dump finished")));
    QVERIFY(!rig.reporter.hasLogStartingWith(QStringLiteral("Read finished")));
    QCOMPARE(korvotest::readWholeFile(file), kEarlier);
    QCOMPARE(korvotest::readWholeFile(part), expectedPrefix(Op(op), rig, partBytes));
    QCOMPARE(rig.spy.syncs, 0);  // nothing incomplete is made durable as if it were done
}

void TestDataSafety::successReplacesAfterSync_data()
{
    QTest::addColumn<int>("op");
    QTest::newRow("dump") << int(Op::Dump);
    QTest::newRow("save read") << int(Op::SaveRead);
}

void TestDataSafety::successReplacesAfterSync()
{
    QFETCH(int, op);
    SimRig rig(cartridge());
    const QString file = path(QStringLiteral("backup.bin"));
    QVERIFY(korvotest::writeFile(file, kEarlier));
    // The earlier file is still whole while the last bank is being read.
    bool earlierWhole = false;
    const Transfer transfer = transferOf(Op(op));
    rig.spy.onCommand = [&](const korvotest::SentCommand& c) {
        if (c.opcode == 0x09 && c.address == transfer.port && c.value == transfer.firstBank + transfer.banks - 1)
            earlierWhole = korvotest::readWholeFile(file) == kEarlier;
    };
    run(Op(op), rig, file);

    QCOMPARE(rig.reporter.contractResult(), 1);
    QVERIFY(earlierWhole);
    QCOMPARE(rig.spy.fileSteps, (std::vector<QString>{QStringLiteral("sync"), QStringLiteral("replace")}));
    QCOMPARE(korvotest::readWholeFile(file), expectedPrefix(Op(op), rig, qint64(transfer.banks) * kBank));
    QVERIFY(!QFile::exists(file + QStringLiteral(".part")));
}

void TestDataSafety::commitFailureKeepsEarlierFile_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<bool>("failSync");
    QTest::addColumn<QString>("message");  // %1 FILE, %2 FILE.part
    for (const Op op : {Op::Dump, Op::SaveRead}) {
        const char* name = transferOf(op).context;
        QTest::addRow("%s: fsync fails", name)
            << int(op) << true << QStringLiteral("Can not write file: %2 (Input/output error). The file is incomplete.");
        QTest::addRow("%s: rename fails", name)
            << int(op) << false << QStringLiteral("Can not replace %1 with %2 (Invalid cross-device link). %1 is unchanged.");
    }
}

void TestDataSafety::commitFailureKeepsEarlierFile()
{
    QFETCH(int, op);
    QFETCH(bool, failSync);
    QFETCH(QString, message);
    SimRig rig(cartridge());
    rig.spy.failSync = failSync;
    rig.spy.failRename = !failSync;
    const QString file = path(QStringLiteral("backup.bin"));
    const QString part = file + QStringLiteral(".part");
    QVERIFY(korvotest::writeFile(file, kEarlier));
    run(Op(op), rig, file);

    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(rig.reporter.logs().last(), QString(message).replace(QLatin1String("%1"), file).replace(QLatin1String("%2"), part));
    QCOMPARE(korvotest::readWholeFile(file), kEarlier);
    QCOMPARE(korvotest::readWholeFile(part), expectedPrefix(Op(op), rig, qint64(transferOf(Op(op)).banks) * kBank));
}

void TestDataSafety::deviceInUseRefusedBeforeAnyCommand_data()
{
    QTest::addColumn<int>("op");  // 0 dump, 1 save read, 2 save write
    QTest::addColumn<QString>("context");
    QTest::newRow("dump") << 0 << QStringLiteral("ReadROMThread");
    QTest::newRow("save read") << 1 << QStringLiteral("ReadRamThread");
    QTest::newRow("save write") << 2 << QStringLiteral("WriteRamThread");
}

void TestDataSafety::deviceInUseRefusedBeforeAnyCommand()
{
    QFETCH(int, op);
    SimRig rig(cartridge());
    rig.volume.setForeignHolder(4242);
    const QString file = path(QStringLiteral("backup.bin"));
    QVERIFY(korvotest::writeFile(file, kEarlier));
    const QByteArray sramBefore = toBytes(rig.device.sramContent());
    if (op == 2)
        korvo::writeRam(rig.ctx, file, true, int32_t(kEarlier.size()));
    else
        run(Op(op), rig, file);

    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(rig.reporter.logs(), QStringList{QStringLiteral("The device is in use by another program (process 4242).")});
    QVERIFY(rig.device.commandLog().empty());
    QVERIFY(rig.spy.commands.empty());
    QCOMPARE(korvotest::readWholeFile(file), kEarlier);
    QVERIFY(!QFile::exists(file + QStringLiteral(".part")));
    QCOMPARE(toBytes(rig.device.sramContent()), sramBefore);
}

void TestDataSafety::claimHeldForTheWholeRun()
{
    SimRig rig(cartridge());
    int heldAtEveryCommand = 1;
    rig.spy.onCommand = [&](const korvotest::SentCommand&) { heldAtEveryCommand &= rig.volume.claimsHeld() == 1; };
    korvo::readRom(rig.ctx, path(QStringLiteral("rom.ws")), 8 * kBank);
    QCOMPARE(rig.reporter.contractResult(), 1);
    QVERIFY(!rig.spy.commands.empty());
    QCOMPARE(heldAtEveryCommand, 1);
    QCOMPARE(rig.volume.claimsTaken(), 1u);
    QCOMPARE(rig.volume.claimsHeld(), 0);  // given up when the run ended
}

void TestDataSafety::infoRefusedWhileDeviceInUse()
{
    struct Lines : korvo::InfoReportSink {
        QStringList lines;
        bool applied = false;
        void line(const QString& text) override { lines << text; }
        void separator() override {}
        void applyHeader(const korvo::CartridgeHeader&) override { applied = true; }
    } sink;
    SimRig rig(cartridge());
    rig.volume.setForeignHolder(31337);
    QCOMPARE(korvo::runInfoReport(rig.link, sink), korvo::InfoOutcome::DeviceInUse);
    QCOMPARE(sink.lines, QStringList{QStringLiteral("The device is in use by another program (process 31337).")});
    QVERIFY(!sink.applied);
    QVERIFY(rig.device.commandLog().empty());

    // Once the other program is gone the report runs, holding the device throughout.
    rig.volume.setForeignHolder(0);
    int heldAtEveryCommand = 1;
    rig.spy.onCommand = [&](const korvotest::SentCommand&) { heldAtEveryCommand &= rig.volume.claimsHeld() == 1; };
    QCOMPARE(korvo::runInfoReport(rig.link, sink), korvo::InfoOutcome::Reported);
    QCOMPARE(heldAtEveryCommand, 1);
    QCOMPARE(rig.volume.claimsHeld(), 0);
}

// The two runs that erase: a flash write and a firmware update on a device
// another program holds send nothing at all.
void TestDataSafety::flashAndFirmwareRefusedWhileDeviceInUse()
{
    const QString refusal = QStringLiteral("The device is in use by another program (process 4242).");
    {
        korvosim::DeviceConfig config;
        config.cartridge = korvosim::CartridgeKind::Flash;
        config.flashManufacturer = 0x20;
        config.flashDevice = 0xCB;
        config.flashSize = 0x400000;
        SimRig rig(config);
        rig.volume.setForeignHolder(4242);
        const QString image = path(QStringLiteral("image.wsc"));
        QVERIFY(korvotest::writeFile(image, QByteArray(2 * kBank, '\x5A')));
        korvo::writeFlash(rig.ctx, image, true, true, 2 * kBank);
        QCOMPARE(rig.reporter.contractResult(), 0);
        QCOMPARE(rig.reporter.logs(), QStringList{refusal});
        QVERIFY(rig.device.commandLog().empty());
    }
    {
        korvosim::DeviceConfig config;
        config.identity = "ZIV_ADI02_ZU300";
        SimRig rig(config);
        rig.volume.setForeignHolder(4242);
        korvo::updateFirmware(rig.links.system, rig.reporter, rig.clock);
        QCOMPARE(rig.reporter.contractResult(), 0);
        QCOMPARE(rig.reporter.logs(), (QStringList{QStringLiteral("Start Update firmware."), refusal}));
        QVERIFY(rig.device.commandLog().empty());
        QCOMPARE(rig.device.identity(), std::string("ZIV_ADI02_ZU300"));
    }
}

void TestDataSafety::saveWriteFault_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("bank");
    QTest::addColumn<QString>("message");  // %1 the bank
    QTest::addColumn<bool>("removed");
    QTest::addColumn<int>("banksWritten");  // the SRAM holds the file's first banks, the rest its old content

    const QString sendFailed =
        QStringLiteral("Can not write save bank %1 (%2). The save memory is only partly written.");
    const QString gone = QStringLiteral("No such file or directory");
    QTest::newRow("unplugged at the first bank") << int(Fault::Unplug) << 0 << sendFailed.arg(QStringLiteral("%1"), gone) << true << 0;
    QTest::newRow("unplugged at a middle bank") << int(Fault::Unplug) << 2 << sendFailed.arg(QStringLiteral("%1"), gone) << true << 2;
    QTest::newRow("unplugged at the last bank") << int(Fault::Unplug) << 3 << sendFailed.arg(QStringLiteral("%1"), gone) << true << 3;
    QTest::newRow("command file is a FIFO")
        << int(Fault::Fifo) << 2 << sendFailed.arg(QStringLiteral("%1"), QStringLiteral("No such device")) << true << 2;
    QTest::newRow("cancelled") << int(Fault::Cancel) << 1 << QString() << false << 2;
}

void TestDataSafety::saveWriteFault()
{
    QFETCH(int, fault);
    QFETCH(int, bank);
    QFETCH(QString, message);
    QFETCH(bool, removed);
    QFETCH(int, banksWritten);

    SimRig rig(cartridge());
    const std::vector<uint8_t> before = rig.device.sramContent();
    const std::vector<uint8_t> save = korvotest::makePattern(4 * kBank, 0x5EED);
    const QString file = path(QStringLiteral("new.sav"));
    QVERIFY(korvotest::writeFile(file, toBytes(save)));
    rig.spy.onCommand = [&rig, fault, bank](const korvotest::SentCommand& c) {
        if (c.opcode != 0x09 || c.address != 0xC0001 || c.value != bank)
            return;
        if (fault == int(Fault::Cancel)) {
            rig.cancel.store(1);
            return;
        }
        const auto state = fault == int(Fault::Fifo) ? korvosim::FileState::Fifo : korvosim::FileState::Missing;
        rig.volume.setFileState(korvosim::DeviceFile::Command, state);
    };
    korvo::writeRam(rig.ctx, file, false, 4 * kBank);

    const QStringList logs = rig.reporter.logs();
    QCOMPARE(rig.reporter.contractResult(), 0);
    if (!message.isEmpty())
        QVERIFY2(logs.contains(message.arg(bank)), qPrintable(logs.join('\n')));
    QCOMPARE(logs.contains(QStringLiteral("Device removed.")), removed);
    QVERIFY(!rig.reporter.hasLogStartingWith(QStringLiteral("Writing finished")));
    const size_t written = size_t(banksWritten) * kBank;
    const std::vector<uint8_t> sram = rig.device.sramContent();
    QCOMPARE(toBytes(sram, 0, written), toBytes(save, 0, written));
    QCOMPARE(toBytes(sram, written), toBytes(before, written));
}

QTEST_GUILESS_MAIN(TestDataSafety)
#include "tst_datasafety.moc"
