// The line that follows a failure whose own words leave the user guessing:
// what it means and what to do, in the words of the run, in both front ends
// (they show the same operation logs and the same information report).
#include "operations/CartridgeInfo.h"
#include "operations/FlashWrite.h"
#include "operations/RomDump.h"
#include "operations/SaveRead.h"

#include "support/SimFixture.h"

#include <QTemporaryDir>
#include <QtTest>

using korvotest::SentCommand;
using korvotest::SimRig;

namespace {

constexpr int kBank = 0x10000;

enum class Case { FlashOnMaskRom, InfoEmptySlot, NoSaveSize, DumpBankUnreadable, FlashBankRefused };

} // namespace

class TestFailureLines : public QObject {
    Q_OBJECT
private slots:
    void secondLine_data();
    void secondLine();
};

void TestFailureLines::secondLine_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("first");   // %P: the incomplete file
    QTest::addColumn<QString>("second");

    QTest::newRow("flash on a mask ROM")
        << int(Case::FlashOnMaskRom) << "Can not flash rewriteable wsc cartridge."
        << "No flash chip answered: this cartridge is not rewritable.";
    QTest::newRow("Info on an empty slot")
        << int(Case::InfoEmptySlot) << "Can not detect cartridge infomation.255"
        << "No cartridge answers: the header reads 0xFF.";
    QTest::newRow("Read RAM with no save size")
        << int(Case::NoSaveSize) << "Error save size."
        << "Choose the save size, or press Info to read it from the cartridge header.";
    // A 4 MB ROM fills port banks 192..255: port bank 214 is its bank 22,
    // named once in the file's numbering, with what to do next; no second
    // line names it again.
    QTest::newRow("dump: a bank of a 4 MB ROM unreadable")
        << int(Case::DumpBankUnreadable)
        << "Can not read the ROM's bank 22 of 64 (file offset 0x160000): short transfer. The file %P is incomplete. "
           "Clean the cartridge's contacts and dump again."
        << QString();
    // Three banks fill port banks 253..255; the second cannot be selected.
    QTest::newRow("flash: a bank of the file refused")
        << int(Case::FlashBankRefused)
        << "Can not select the file's bank 1 of 3 (file offset 0x10000) on the cartridge: Permission denied. The flash "
           "cartridge holds only part of the file. Flash again."
        << QString();
}

void TestFailureLines::secondLine()
{
    QFETCH(int, which);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.bin"));

    korvosim::DeviceConfig config = korvotest::maskRomWithSram(0x400000, 0x06, 0x8000, 0x02);
    if (which == int(Case::InfoEmptySlot)) {
        config.cartridge = korvosim::CartridgeKind::None;
    } else if (which == int(Case::FlashBankRefused)) {
        config = korvotest::flashCart(0x01, 0x7E, 0x800000, std::vector<uint8_t>(0x800000, 0xFF));
    }
    SimRig rig(config);

    QStringList lines;
    switch (Case(which)) {
    case Case::InfoEmptySlot: {
        const korvo::CartridgeInfo info = korvo::readCartridgeInfo(rig.link);
        QCOMPARE(int(info.outcome), int(korvo::InfoOutcome::RomSizeUnknown));
        for (const korvo::InfoLine& line : korvo::infoLines(info))
            lines << line.text;
        break;
    }
    case Case::NoSaveSize:
        korvo::readRam(rig.ctx, {out, 0, korvo::SaveType::None});
        break;
    case Case::FlashOnMaskRom:
    case Case::FlashBankRefused: {
        const QString rom = dir.filePath(QStringLiteral("in.ws"));
        QVERIFY(korvotest::writeFile(rom, korvotest::toBytes(korvotest::makePattern(3 * kBank, 77))));
        rig.spy.onCommand = [&](const SentCommand& c) {
            // The command file refuses writes after the first bank's program command.
            const bool program = (c.cls == 0x0A || c.cls == 0x00) && c.opcode >= 0x0A && c.opcode <= 0x0C;
            if (which == int(Case::FlashBankRefused) && program)
                rig.spy.failCommands = true;
        };
        korvo::FlashWriteRequest request{rom, 3 * kBank};
        request.verifyAfterWrite = true;
        request.burnType = korvo::BurnType::Fast;
        korvo::writeFlash(rig.ctx, request);
        break;
    }
    case Case::DumpBankUnreadable:
        rig.spy.onCommand = [&](const SentCommand& c) {
            if (c.opcode == 0x09 && c.address == 0xC0002 && c.value == 214)
                rig.spy.shortenNextDeviceRead = true;
        };
        korvo::readRom(rig.ctx, {out, 0x400000});
        break;
    }
    if (which != int(Case::InfoEmptySlot)) {
        lines = rig.reporter.logs();
        QCOMPARE(rig.reporter.contractResult(), 0);
    }

    first.replace(QStringLiteral("%P"), korvotest::partFile(out));
    // The first line as it always was, the second right after it.
    const int at = int(lines.indexOf(first));
    QVERIFY2(at >= 0, qPrintable(first + QStringLiteral("\nnot in:\n") + lines.join(QLatin1Char('\n'))));
    QCOMPARE(lines.value(at + 1), second);
    if (!second.isEmpty())
        QCOMPARE(lines.count(second), 1);
    // The bank is named in one numbering only: the port's number is not there.
    if (which == int(Case::DumpBankUnreadable) || which == int(Case::FlashBankRefused))
        QVERIFY2(!lines.join(QLatin1Char('\n')).contains(QLatin1String(which == int(Case::DumpBankUnreadable) ? "214" : "254")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestFailureLines)
#include "tst_failurelines.moc"
