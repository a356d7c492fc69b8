// What a fault leaves behind: for each transfer into a file and each fault
// (the device pulled out at the first, a middle or the last bank, a short
// answer, a device file replaced by a FIFO, a full disk, a cancel, another
// program holding the device), the message, the result, the earlier file
// (untouched) and the run's own FILE.XXXXXX.part (the whole banks read before
// the fault). The save write gets the same faults, checked against the SRAM.

#include "operations/CartridgeInfo.h"
#include "operations/FirmwareUpdate.h"
#include "operations/FlashWrite.h"
#include "operations/RomDump.h"
#include "operations/SaveRead.h"
#include "operations/SaveWrite.h"

#include "support/DataHome.h"
#include "support/SimFixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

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
        korvo::readRom(rig.ctx, {file, 8 * kBank});
    else
        korvo::readRam(rig.ctx, {file, 4 * kBank, korvo::SaveType::Sram});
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
        // The copies the save writes make of the save they overwrite.
        korvotest::useTestDataHome(m_dir->filePath(QStringLiteral("share")));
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
    void noCartridgeNoFile_data();
    void noCartridgeNoFile();
    void outputPathKinds_data();
    void outputPathKinds();
    void stopBeforeDestruction_data();
    void stopBeforeDestruction();
    void ownTemporaryFile_data();
    void ownTemporaryFile();
    void anotherWriterMeanwhile_data();
    void anotherWriterMeanwhile();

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
        // A dump names the ROM's bank once, counted from the file's start,
        // with its offset and what to do next; a save's banks are numbered
        // alike on the port and in the file.
        auto failed = [&](int bank, const QString& cause, bool removed) {
            if (op == Op::SaveRead)
                return readFailed.arg(QStringLiteral("%1"), QStringLiteral("%2"), cause);
            return QStringLiteral("Can not read the ROM's bank %1 of %2 (file offset 0x%3): %4. The file %5 is incomplete. %6")
                .arg(bank)
                .arg(t.banks)
                .arg(QString::number(bank * kBank, 16).toUpper(), cause, QStringLiteral("%2"),
                     removed ? QStringLiteral("Plug the device back in and dump again.")
                             : QStringLiteral("Clean the cartridge's contacts and dump again."));
        };
        row("unplugged at the first bank", Fault::Unplug, 0, failed(0, gone, true), true, 0);
        row("unplugged at a middle bank", Fault::Unplug, middle, failed(middle, gone, true), true, middle * kBank);
        row("unplugged at the last bank", Fault::Unplug, last, failed(last, gone, true), true, last * kBank);
        row("short answer", Fault::ShortRead, middle, failed(middle, QStringLiteral("short transfer"), false), false, middle * kBank);
        row("device file is a FIFO", Fault::Fifo, middle, failed(middle, fifo, true), true, middle * kBank);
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
    QVERIFY(korvotest::writeFile(file, kEarlier));
    arm(rig, transfer, Fault(fault), bank);

    run(Op(op), rig, file);

    const QString part = korvotest::partFile(file);
    QVERIFY2(!part.isEmpty(), qPrintable(korvotest::partFiles(file).join('\n')));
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
    QCOMPARE(korvotest::partFiles(file), QStringList());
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
    QVERIFY(korvotest::writeFile(file, kEarlier));
    run(Op(op), rig, file);

    const QString part = korvotest::partFile(file);
    QVERIFY(!part.isEmpty());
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
    if (op == 2) {
        korvo::SaveWriteRequest request{file, int32_t(kEarlier.size())};
        request.verifyAfterWrite = true;
        korvo::writeRam(rig.ctx, request);
    } else {
        run(Op(op), rig, file);
    }

    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(rig.reporter.logs(), QStringList{QStringLiteral("The device is in use by another program (process 4242).")});
    QVERIFY(rig.device.commandLog().empty());
    QVERIFY(rig.spy.commands.empty());
    QCOMPARE(korvotest::readWholeFile(file), kEarlier);
    QCOMPARE(korvotest::partFiles(file), QStringList());
    QCOMPARE(toBytes(rig.device.sramContent()), sramBefore);
}

void TestDataSafety::claimHeldForTheWholeRun()
{
    SimRig rig(cartridge());
    int heldAtEveryCommand = 1;
    rig.spy.onCommand = [&](const korvotest::SentCommand&) { heldAtEveryCommand &= rig.volume.claimsHeld() == 1; };
    korvo::readRom(rig.ctx, {path(QStringLiteral("rom.ws")), 8 * kBank});
    QCOMPARE(rig.reporter.contractResult(), 1);
    QVERIFY(!rig.spy.commands.empty());
    QCOMPARE(heldAtEveryCommand, 1);
    QCOMPARE(rig.volume.claimsTaken(), 1u);
    QCOMPARE(rig.volume.claimsHeld(), 0);  // given up when the run ended
}

void TestDataSafety::infoRefusedWhileDeviceInUse()
{
    SimRig rig(cartridge());
    rig.volume.setForeignHolder(31337);
    const korvo::CartridgeInfo refused = korvo::readCartridgeInfo(rig.link);
    QCOMPARE(refused.outcome, korvo::InfoOutcome::DeviceInUse);
    const QList<korvo::InfoLine> lines = korvo::infoLines(refused);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].text, QStringLiteral("The device is in use by another program (process 31337)."));
    QVERIFY(lines[0].failure);
    QVERIFY(!korvo::infoEndsWithRule(refused));
    QVERIFY(rig.device.commandLog().empty());

    // Once the other program is gone the report runs, holding the device throughout.
    rig.volume.setForeignHolder(0);
    int heldAtEveryCommand = 1;
    rig.spy.onCommand = [&](const korvotest::SentCommand&) { heldAtEveryCommand &= rig.volume.claimsHeld() == 1; };
    QCOMPARE(korvo::readCartridgeInfo(rig.link).outcome, korvo::InfoOutcome::Reported);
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
        korvo::FlashWriteRequest request{image, 2 * kBank};
        request.verifyAfterWrite = true;
        korvo::writeFlash(rig.ctx, request);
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
    // The faults strike the write's bank selections; the copy made before it
    // (tst_savewrite) would meet them first.
    korvo::SaveWriteRequest request{file, 4 * kBank};
    request.backup = korvo::SaveBackup{false, QString()};
    korvo::writeRam(rig.ctx, request);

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

void TestDataSafety::noCartridgeNoFile_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<bool>("force");
    for (const Op op : {Op::Dump, Op::SaveRead}) {
        QTest::addRow("%s: refused", transferOf(op).context) << int(op) << false;
        QTest::addRow("%s: --force", transferOf(op).context) << int(op) << true;
    }
}

// An empty slot reads 0xFF everywhere: with an explicit size the run still
// reads the header first and ends before any file is made, unless forced.
void TestDataSafety::noCartridgeNoFile()
{
    QFETCH(int, op);
    QFETCH(bool, force);
    korvosim::DeviceConfig empty;
    empty.cartridge = korvosim::CartridgeKind::None;
    empty.latencyMs = 0;
    SimRig rig(empty);
    const QString file = path(QStringLiteral("backup.bin"));
    QVERIFY(korvotest::writeFile(file, kEarlier));
    const Transfer transfer = transferOf(Op(op));
    if (Op(op) == Op::Dump) {
        korvo::RomDumpRequest request{file, 8 * kBank};
        request.evenWithoutCartridge = force;
        korvo::readRom(rig.ctx, request);
    } else {
        korvo::SaveReadRequest request{file, 4 * kBank, korvo::SaveType::Sram};
        request.evenWithoutCartridge = force;
        korvo::readRam(rig.ctx, request);
    }

    const QStringList logs = rig.reporter.logs();
    if (!force) {
        QCOMPARE(rig.reporter.contractResult(), 0);
        QCOMPARE(logs, QStringList{QStringLiteral(
                           "No cartridge answers (ROM size code 255 in the header). Nothing was read; no file was written.")});
        QCOMPARE(korvotest::readWholeFile(file), kEarlier);
        QCOMPARE(korvotest::partFiles(file), QStringList());
        QVERIFY(rig.spy.portValues(transfer.port).empty());  // no bank was selected
        return;
    }
    QCOMPARE(rig.reporter.contractResult(), 1);
    QCOMPARE(logs.first(), QStringLiteral("No cartridge answers (ROM size code 255 in the header); reading anyway, as asked."));
    // Complete, but not to be trusted: a dump by its verdict, a save read by itself.
    QCOMPARE(rig.reporter.outcome->ending, korvo::Ending::Doubtful);
    QCOMPARE(korvotest::readWholeFile(file), QByteArray(transfer.banks * kBank, char(0xFF)));
}

enum class PathKind {
    LinkToFile,
    LinkToDescriptor,
    LinkToCharDevice,
    Fifo,
    Empty,
    Directory,
    LinkToDirectory,
    NoFolder,
    FileAsFolder,
};

void TestDataSafety::outputPathKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("refusal");  // empty: the run succeeds
#ifndef _WIN32
    // Symbolic links to files, descriptors and devices (Windows makes a
    // shortcut of QFile::link, a file of its own).
    QTest::newRow("link to a regular file") << int(PathKind::LinkToFile) << QString();
    QTest::newRow("link to a descriptor under /proc/self/fd") << int(PathKind::LinkToDescriptor) << QString();
    QTest::newRow("link to a character device") << int(PathKind::LinkToCharDevice) << QString();
#endif
    QTest::newRow("a FIFO") << int(PathKind::Fifo) << QString();
    QTest::newRow("empty name") << int(PathKind::Empty) << QStringLiteral("Can not create file:  (No such file or directory)");
    QTest::newRow("a directory") << int(PathKind::Directory) << QStringLiteral("Can not create file: %F (Is a directory)");
    QTest::newRow("its folder does not exist") << int(PathKind::NoFolder)
                                               << QStringLiteral("Can not create file: %F (No such file or directory)");
#ifdef _WIN32
    // Windows looks for the name inside the file and does not find it.
    QTest::newRow("its folder is a file") << int(PathKind::FileAsFolder)
                                          << QStringLiteral("Can not create file: %F (No such file or directory)");
#else
    QTest::newRow("its folder is a file") << int(PathKind::FileAsFolder)
                                          << QStringLiteral("Can not create file: %F (Not a directory)");
#endif
#ifndef _WIN32
    QTest::newRow("link to a directory") << int(PathKind::LinkToDirectory)
                                         << QStringLiteral("Can not create file: %F (Is a directory)");
#endif
}

// Where the dump goes for each kind of name: a link is never renamed over; a
// link to a regular file has that file replaced; a name that can never be
// written is refused before the device is touched, with no FILE.part.
void TestDataSafety::outputPathKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, refusal);
    SimRig rig(cartridge());
    const QString target = path(QStringLiteral("target.bin"));
    const QString link = path(QStringLiteral("link.bin"));
    QVERIFY(korvotest::writeFile(target, kEarlier));
    QString file = link;
#ifndef _WIN32
    int descriptor = -1;
    const auto closeDescriptor = qScopeGuard([&] {
        if (descriptor >= 0)
            ::close(descriptor);
    });
#endif
    switch (PathKind(kind)) {
#ifndef _WIN32
    case PathKind::LinkToFile: QVERIFY(QFile::link(target, link)); break;
    case PathKind::LinkToDescriptor:
        // What /dev/stdout is when standard output was redirected to a file.
        descriptor = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CLOEXEC);
        QVERIFY(descriptor >= 0);
        QVERIFY(QFile::link(QStringLiteral("/proc/self/fd/%1").arg(descriptor), link));
        // What the platform says of a descriptor link.
        rig.volume.setOutputKind(link, korvo::OutputTarget::Kind::Stream);
        break;
    case PathKind::LinkToCharDevice: QVERIFY(QFile::link(QStringLiteral("/dev/null"), link)); break;
    case PathKind::LinkToDirectory: QVERIFY(QFile::link(m_dir->path(), link)); break;
#else
    case PathKind::LinkToFile:
    case PathKind::LinkToDescriptor:
    case PathKind::LinkToCharDevice:
    case PathKind::LinkToDirectory: QFAIL("no such row on Windows"); break;
#endif
    case PathKind::Fifo:
        file = path(QStringLiteral("fifo.bin"));
        rig.volume.setOutputKind(file, korvo::OutputTarget::Kind::Stream);
        break;
    case PathKind::Empty: file = QString(); break;
    case PathKind::Directory: file = m_dir->path(); break;
    case PathKind::NoFolder: file = path(QStringLiteral("no/such/folder/dump.ws")); break;
    case PathKind::FileAsFolder: file = target + QStringLiteral("/dump.ws"); break;
    }
    korvo::readRom(rig.ctx, {file, 8 * kBank});

    const QStringList logs = rig.reporter.logs();
    if (!refusal.isEmpty()) {
        QCOMPARE(rig.reporter.contractResult(), 0);
        QCOMPARE(logs, QStringList{QString(refusal).replace(QLatin1String("%F"), file)});
        QCOMPARE(rig.volume.deviceContacts(), 0u);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::System).filter(QStringLiteral(".part")),
                 QStringList());
        return;
    }
    QVERIFY2(rig.reporter.contractResult() == 1, qPrintable(logs.join('\n')));
    const QByteArray dump = expectedPrefix(Op::Dump, rig, 8 * kBank);
    if (PathKind(kind) == PathKind::Fifo) {
        // Written straight into: no file of the run's own beside it, nothing renamed.
        QCOMPARE(korvotest::readWholeFile(file), dump);
        QVERIFY(std::find(rig.spy.fileSteps.begin(), rig.spy.fileSteps.end(), QStringLiteral("replace"))
                == rig.spy.fileSteps.end());
        QCOMPARE(korvotest::partFiles(file), QStringList());
        QCOMPARE(korvotest::readWholeFile(target), kEarlier);
        return;
    }
    // The link is still the link, nothing is left beside it or its target.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(korvotest::partFiles(link), QStringList());
    QCOMPARE(korvotest::partFiles(target), QStringList());
    if (PathKind(kind) == PathKind::LinkToCharDevice)
        QCOMPARE(korvotest::readWholeFile(target), kEarlier);
    else
        QCOMPARE(korvotest::readWholeFile(target), dump);
}

// Where a stop arrives before anything is erased or written.
enum class StopAt { DeviceSearch, BusPreparation, FlashIdentification, Question, HeaderRead };
enum class Run { Flash, SaveWriteSmall, SaveWriteBanks };

void TestDataSafety::stopBeforeDestruction_data()
{
    QTest::addColumn<int>("run");
    QTest::addColumn<int>("stopAt");
    const QString flashStop = QStringLiteral("Stopped before erasing: the cartridge is unchanged.");
    QTest::newRow("flash: during the device search") << int(Run::Flash) << int(StopAt::DeviceSearch);
    QTest::newRow("flash: while the bus is prepared") << int(Run::Flash) << int(StopAt::BusPreparation);
    QTest::newRow("flash: during identification") << int(Run::Flash) << int(StopAt::FlashIdentification);
    QTest::newRow("flash: at the question, then yes") << int(Run::Flash) << int(StopAt::Question);
    for (const Run run : {Run::SaveWriteSmall, Run::SaveWriteBanks}) {
        const char* name = run == Run::SaveWriteSmall ? "32 KB save" : "256 KB save";
        QTest::addRow("%s: during the device search", name) << int(run) << int(StopAt::DeviceSearch);
        QTest::addRow("%s: while the bus is prepared", name) << int(run) << int(StopAt::BusPreparation);
        QTest::addRow("%s: during the header read", name) << int(run) << int(StopAt::HeaderRead);
    }
}

// A stop that arrives before the first destructive command ends the run with
// nothing erased, programmed or written, and says so.
void TestDataSafety::stopBeforeDestruction()
{
    QFETCH(int, run);
    QFETCH(int, stopAt);
    korvosim::DeviceConfig config = cartridge();
    if (Run(run) == Run::Flash) {
        config.cartridge = korvosim::CartridgeKind::Flash;
        config.flashManufacturer = 0x20;
        config.flashDevice = 0xCB;
        config.flashSize = 0x400000;
    }
    SimRig rig(config);
    const std::vector<uint8_t> romBefore = rig.device.romContent();
    const std::vector<uint8_t> sramBefore = rig.device.sramContent();
    rig.spy.beforeRead = [&](const QString& file, qint64 offset) {
        const bool identity = file.endsWith(QLatin1String("K-DRIVER.DMP")) && offset == 0x8000;
        const bool header = file.endsWith(QLatin1String("DUMP.ROM"));
        if ((StopAt(stopAt) == StopAt::DeviceSearch && identity) || (StopAt(stopAt) == StopAt::HeaderRead && header))
            rig.cancel.store(1);
    };
    rig.spy.onCommand = [&](const korvotest::SentCommand& c) {
        const bool init = rig.spy.commands.size() == 1;
        const bool idWord = c.cls == 0x0A && c.opcode == 0x07;
        if ((StopAt(stopAt) == StopAt::BusPreparation && init) || (StopAt(stopAt) == StopAt::FlashIdentification && idWord))
            rig.cancel.store(1);
    };
    QString stopLine;
    if (Run(run) == Run::Flash) {
        const QString image = path(QStringLiteral("image.wsc"));
        QVERIFY(korvotest::writeFile(image, QByteArray(2 * kBank, '\x5A')));
        korvo::FlashEraseConfirm confirm;
        if (StopAt(stopAt) == StopAt::Question)
            confirm = [&](const korvo::FlashWritePlan&) {
                rig.cancel.store(1);  // Ctrl-C, then "y"
                return true;
            };
        korvo::FlashWriteRequest request{image, 2 * kBank};
        request.verifyAfterWrite = true;
        request.confirmErase = confirm;
        korvo::writeFlash(rig.ctx, request);
        stopLine = QStringLiteral("Stopped before erasing: the cartridge is unchanged.");
    } else {
        const int size = Run(run) == Run::SaveWriteSmall ? 0x8000 : 4 * kBank;
        const QString save = path(QStringLiteral("new.sav"));
        QVERIFY(korvotest::writeFile(save, toBytes(korvotest::makePattern(uint32_t(size), 0x5EED))));
        korvo::SaveWriteRequest request{save, size};
        request.verifyAfterWrite = true;
        korvo::writeRam(rig.ctx, request);
        stopLine = QStringLiteral("Stopped before writing: the save memory is unchanged.");
    }

    QCOMPARE(rig.cancel.load(), 1);  // the stop did arrive where the row says
    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(rig.reporter.logs().last(), stopLine);
    for (const korvotest::SentCommand& c : rig.spy.commands) {
        const bool eraseWord = c.cls == 0x0A && c.opcode == 0x07 && (c.value == 0x80 || c.value == 0x10);
        const bool program = c.opcode >= 0x0A && c.opcode <= 0x0C;
        const bool saveBlock = c.cls == 0x0A && c.opcode == 0x06;
        QVERIFY2(!eraseWord && !program && !saveBlock, qPrintable(QString::number(c.opcode)));
    }
    QVERIFY(rig.device.romContent() == romBefore);
    QVERIFY(rig.device.sramContent() == sramBefore);
}

enum class Planted { SymlinkAtOldPart, HardlinkAtOldPart, StalePartOfEarlierRun };

void TestDataSafety::ownTemporaryFile_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("planted");
    for (const Op op : {Op::Dump, Op::SaveRead}) {
        const char* name = transferOf(op).context;
#ifndef _WIN32
        QTest::addRow("%s: symbolic link at FILE.part", name) << int(op) << int(Planted::SymlinkAtOldPart);
        QTest::addRow("%s: hard link at FILE.part", name) << int(op) << int(Planted::HardlinkAtOldPart);
#endif
        QTest::addRow("%s: an earlier run's FILE.XXXXXX.part", name) << int(op) << int(Planted::StalePartOfEarlierRun);
    }
}

// Whatever stands beside the target under a temporary-looking name belongs
// to someone else: the run writes into a file it made itself, never through
// a link, and leaves the other entry and what it leads to as they were.
void TestDataSafety::ownTemporaryFile()
{
    QFETCH(int, op);
    QFETCH(int, planted);
    SimRig rig(cartridge());
    const QString file = path(QStringLiteral("dump.ws"));
    const QString victim = path(QStringLiteral("notes.txt"));
    const QByteArray notes("a user's notes, which a dump must never overwrite");
    QVERIFY(korvotest::writeFile(file, kEarlier));
    QVERIFY(korvotest::writeFile(victim, notes));
    QString other;
    switch (Planted(planted)) {
    case Planted::SymlinkAtOldPart:
        other = file + QStringLiteral(".part");
        QVERIFY(QFile::link(victim, other));
        break;
    case Planted::HardlinkAtOldPart:
#ifndef _WIN32
        other = file + QStringLiteral(".part");
        QVERIFY(::link(QFile::encodeName(victim).constData(), QFile::encodeName(other).constData()) == 0);
#endif
        break;
    case Planted::StalePartOfEarlierRun:
        other = file + QStringLiteral(".Ab12Cd.part");
        QVERIFY(korvotest::writeFile(other, notes));
        break;
    }
    run(Op(op), rig, file);

    QVERIFY2(rig.reporter.contractResult() == 1, qPrintable(rig.reporter.logs().join('\n')));
    QCOMPARE(korvotest::readWholeFile(file), expectedPrefix(Op(op), rig, qint64(transferOf(Op(op)).banks) * kBank));
    QVERIFY(!QFileInfo(file).isSymLink());
    QCOMPARE(korvotest::readWholeFile(victim), notes);
    QCOMPARE(korvotest::readWholeFile(other), notes);
    QCOMPARE(QFileInfo(other).isSymLink(), Planted(planted) == Planted::SymlinkAtOldPart);
    // Only the planted entry is left beside the target: the run's own is gone.
    const QStringList left = korvotest::partFiles(file);
    QCOMPARE(left, Planted(planted) == Planted::StalePartOfEarlierRun ? QStringList{other} : QStringList());
}

void TestDataSafety::anotherWriterMeanwhile_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<bool>("earlierFile");  // FILE existed when the run began
    QTest::addColumn<bool>("atRename");     // the other writer finishes just before the rename, not before the sync
    for (const Op op : {Op::Dump, Op::SaveRead}) {
        const char* name = transferOf(op).context;
        QTest::addRow("%s: another run of the same name finishes first", name) << int(op) << false << false;
        QTest::addRow("%s: another run finishes between the check and the rename", name) << int(op) << false << true;
        QTest::addRow("%s: another program rewrites the earlier file", name) << int(op) << true << false;
    }
}

// Two runs writing one name: the one that finds FILE no longer what it was
// when it began does not replace it. Its complete result stays under its own
// name, which the message gives, and FILE holds the other's whole result.
void TestDataSafety::anotherWriterMeanwhile()
{
    QFETCH(int, op);
    QFETCH(bool, earlierFile);
    QFETCH(bool, atRename);
    SimRig rig(cartridge());
    const QString file = path(QStringLiteral("same.ws"));
    if (earlierFile)
        QVERIFY(korvotest::writeFile(file, kEarlier));
    // The other writer: a second device with other data, dumped to the same
    // name while this run puts its file in place; or another program.
    korvosim::DeviceConfig otherCartridge = cartridge();
    otherCartridge.romImage = korvotest::makeRomImage(0x400000, 0x06, 0x04, 0xB0B);
    otherCartridge.sramImage = korvotest::makePattern(0x40000, 0xB0B);
    SimRig otherRig(otherCartridge);
    QByteArray otherResult;
    const auto otherWriter = [&] {
        if (!otherResult.isEmpty())
            return;
        if (earlierFile) {
            otherResult = QByteArray("another program's new content");
            QVERIFY(korvotest::writeFile(file, otherResult));
            return;
        }
        run(Op(op), otherRig, file);
        otherResult = expectedPrefix(Op(op), otherRig, qint64(transferOf(Op(op)).banks) * kBank);
    };
    if (atRename)
        rig.spy.beforeReplace = [&](const QString&) { otherWriter(); };
    else
        rig.spy.beforeSync = otherWriter;
    run(Op(op), rig, file);

    const QByteArray ours = expectedPrefix(Op(op), rig, qint64(transferOf(Op(op)).banks) * kBank);
    QVERIFY(ours != otherResult);
    if (!earlierFile)
        QCOMPARE(otherRig.reporter.contractResult(), 1);
    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(korvotest::readWholeFile(file), otherResult);
    const QString part = korvotest::partFile(file);
    QVERIFY(!part.isEmpty());
    QCOMPARE(korvotest::readWholeFile(part), ours);
    QCOMPARE(rig.reporter.logs().last(),
             QStringLiteral("%1 was written by another program while this run wrote its data, so it was not "
                            "replaced. The complete result is kept as %2.").arg(file, part));
}

QTEST_GUILESS_MAIN(TestDataSafety)
#include "tst_datasafety.moc"
