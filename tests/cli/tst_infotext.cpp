/*
 * Checks the text lines that korvo-cli prints for a cartridge, without any device. A data row
 * describes a cartridge; report() fills a CartridgeInfo from it, passes that through infoLines()
 * and then infoReportText(), and compares the resulting list line by line. Rows marked as English
 * load a translation catalogue first, so the same input can be checked with the source texts and
 * with the translated ones. No row expects failure lines in the result.
 */
#include "cli/InfoText.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

using namespace korvo;

// korvo-cli info's report as the terminal shows it: no leading blank line,
// sizes as the rest of korvo-cli writes them, the window's labels (mended by
// the English catalogue where it is loaded).
class TestInfoText : public QObject {
    Q_OBJECT

private slots:
    void report_data();
    void report();
};

void TestInfoText::report_data()
{
    QTest::addColumn<bool>("english");  // the English catalogue installed
    QTest::addColumn<bool>("withFlash");
    QTest::addColumn<int>("flashBytes");  // 0: ids not in the table
    QTest::addColumn<bool>("withHeader");
    QTest::addColumn<int>("romBytes");
    QTest::addColumn<int>("saveBytes");
    QTest::addColumn<int>("saveType");
    QTest::addColumn<bool>("blank");  // without a header: the flash chip reads erased
    QTest::addColumn<QStringList>("expected");

    const int mb = 1024 * 1024;
    // Sizes are given in bytes and again in bits: 4 MB times 8 is 32 Mbit, and 32 KB times 8 is
    // 256 Kbit.
    QTest::newRow("mask ROM, SRAM") << false << false << 0 << true << 4 * mb << 32 * 1024 << int(SaveType::Sram)
                                    << false << QStringList{"--Game information--", "ROM SIZE: 4 MB (32 Mbit)",
                                                   "RAM SIZE: 32 KB (256 Kbit)", "RAM TYPE: SRAM"};
    // Below 1 KB the size is written in plain bytes: 128 B times 8 is 1024 bits, shown as 1 Kbit.
    QTest::newRow("mask ROM, EEPROM of 128 bytes")
        << false << false << 0 << true << 16 * mb << 128 << int(SaveType::Eeprom)
        << false << QStringList{"--Game information--", "ROM SIZE: 16 MB (128 Mbit)", "RAM SIZE: 128 B (1 Kbit)",
                       "RAM TYPE: EEP"};
    // A save size of zero is written as a bare 0, with neither unit nor bit count.
    QTest::newRow("no save memory") << false << false << 0 << true << 512 * 1024 << 0 << int(SaveType::None)
                                    << false << QStringList{"--Game information--", "ROM SIZE: 512 KB (4 Mbit)",
                                                   "RAM SIZE: 0", "RAM TYPE: NONE"};
    // The zeros after the false for withHeader are fillers. The outcome becomes RomSizeUnknown,
    // yet the flash part alone is expected.
    QTest::newRow("flash cartridge, erased: no header")
        << false << true << 8 * mb << false << 0 << 0 << 0
        << false << QStringList{"--Flash cart information--", "FLASH SIZE: 8 MB (64 Mbit)", "FLASH TYPE: FAST SPEED"};
    // The empty string is the separating line; it appears when both parts are present, not after a
    // flash part that stands alone.
    QTest::newRow("flash cartridge holding a ROM: one blank line between the parts")
        << false << true << 4 * mb << true << 4 * mb << 0 << int(SaveType::None)
        << false << QStringList{"--Flash cart information--", "FLASH SIZE: 4 MB (32 Mbit)", "FLASH TYPE: FAST SPEED", "",
                       "--Game information--", "ROM SIZE: 4 MB (32 Mbit)", "RAM SIZE: 0", "RAM TYPE: NONE"};
    // Without the catalogue the source text appears exactly as written. In 1.126 the two numbers
    // are the manufacturer and device ids that report() sets.
    QTest::newRow("unknown flash ids") << false << true << 0 << false << 0 << 0 << 0
                                       << false << QStringList{"--Flash cart information--", "Unknow FLASH SIZE: 1.126"};
    // Same input as the row before, so the differences in heading, wording and id format come from
    // the catalogue.
    QTest::newRow("English: unknown flash ids")
        << true << true << 0 << false << 0 << 0 << 0
        << false << QStringList{"--Flash cartridge information--", "Unknown FLASH SIZE: chip IDs 1/126"};
    QTest::newRow("English: flash cartridge holding a ROM")
        << true << true << 4 * mb << true << 4 * mb << 0 << int(SaveType::None)
        << false << QStringList{"--Flash cartridge information--", "FLASH SIZE: 4 MB (32 Mbit)", "FLASH TYPE: FAST SPEED",
                       "", "--Game information--", "ROM SIZE: 4 MB (32 Mbit)", "RAM SIZE: 0", "RAM TYPE: NONE"};
    // The last flag selects InfoOutcome::Blank, which adds a closing line, unlike the otherwise
    // equal erased row above.
    QTest::newRow("blank flash cartridge: its line after the flash part")
        << false << true << 8 * mb << false << 0 << 0 << 0 << true
        << QStringList{"--Flash cart information--", "FLASH SIZE: 8 MB (64 Mbit)", "FLASH TYPE: FAST SPEED",
                       "Blank flash cartridge (erased): no game on it yet."};
}

void TestInfoText::report()
{
    QFETCH(bool, english);
    QFETCH(bool, withFlash);
    QFETCH(int, flashBytes);
    QFETCH(bool, withHeader);
    QFETCH(int, romBytes);
    QFETCH(int, saveBytes);
    QFETCH(int, saveType);
    QFETCH(bool, blank);
    QFETCH(QStringList, expected);

    // Declared at function level because an installed translator must stay alive while texts are
    // looked up.
    QTranslator translator;
    if (english) {
        // KORVO_CATALOGUE_DIR has to be a string literal, since it is joined to the file name at
        // compile time. A missing catalogue fails the row here instead of in the comparison.
        QVERIFY(translator.load(QStringLiteral(KORVO_CATALOGUE_DIR "/rurevur_en.qm")));
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    CartridgeInfo info;
    // The ids and speed class are the same for all rows with flash; a size of 0 stands for a chip
    // that was detected but whose ids are not in the table.
    if (withFlash) {
        FlashChipInfo flash;
        flash.detected = true;
        flash.sizeBytes = flashBytes;
        flash.speedClass = SpeedClass::Fast;
        flash.manufacturerId = 1;
        flash.deviceId = 126;
        info.flash = flash;
    }
    // Without a header the report ends with failure lines (an empty slot's
    // code 255), which korvo-cli writes to standard error instead.
    info.outcome = withHeader ? InfoOutcome::Reported : blank ? InfoOutcome::Blank : InfoOutcome::RomSizeUnknown;
    // The raw bytes read as erased even in rows with a header, so the expected sizes depend on the
    // header fields set below.
    info.headerBytes.fill(0xFF);
    info.header.romSize = romBytes;
    info.header.saveSize = saveBytes;
    info.header.saveType = SaveType(saveType);
    // The lines are finished strings from here on, so the translator can be removed before they
    // are compared. It must go before QCOMPARE, which returns from the function on a mismatch, and
    // before later rows that expect source texts.
    const QStringList lines = cli::infoReportText(infoLines(info));
    if (english)
        QCoreApplication::removeTranslator(&translator);
    QCOMPARE(lines, expected);
}

QTEST_GUILESS_MAIN(TestInfoText)
#include "tst_infotext.moc"
