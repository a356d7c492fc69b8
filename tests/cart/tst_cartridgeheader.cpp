/*
 * Checks how the two code bytes of a cartridge header turn into ROM size, save type and save size.
 * Named code pairs are compared with values written in the data table, and a walk over the 256
 * byte values is compared with the two maps below. Both tests go through decode(), which places
 * the codes in a junk header and starts the result from junk too, so a field left unwritten shows
 * up as a wrong value.
 */
#include "cart/CartridgeHeader.h"

#include <QtTest>

#include <cstring>
#include <map>

using korvo::CartridgeHeader;
using korvo::decodeHeader;

namespace {

// The published meaning of the two header codes, written out independently of
// the program's tables.
const std::map<int, int32_t> kRomSizeByCode = {
    {0, 0x20000}, {1, 0x40000}, {2, 0x80000}, {3, 0x100000}, {4, 0x200000},
    {5, 0x300000}, {6, 0x400000}, {7, 0x600000}, {8, 0x800000}, {9, 0x1000000},
};
struct Save { int32_t type; int32_t size; };
// A code without an entry here is expected to decode to type 0 and size 0. The sizes are bytes, so
// 0x10 with 0x80 stands for 128 bytes.
const std::map<int, Save> kSaveByCode = {
    {0x01, {1, 0x2000}}, {0x02, {1, 0x8000}}, {0x03, {1, 0x20000}}, {0x04, {1, 0x40000}},
    {0x05, {1, 0x80000}}, {0x10, {2, 0x80}}, {0x20, {2, 0x800}}, {0x50, {2, 0x400}},
};

CartridgeHeader decode(uint8_t romCode, uint8_t saveCode)
{
    uint8_t header[10];
    std::memset(header, 0x5A, sizeof header);  // the other eight bytes must not matter
    header[4] = romCode;
    header[5] = saveCode;
    CartridgeHeader out;
    out.romSize = out.saveSize = -7;  // every field is written
    out.saveType = korvo::SaveType(-7);
    decodeHeader(header, out);
    return out;
}

} // namespace

class TestCartridgeHeader : public QObject {
    Q_OBJECT
private slots:
    void namedCodes_data();
    void namedCodes();
    void everyCodeWalked();
};

void TestCartridgeHeader::namedCodes_data()
{
    QTest::addColumn<int>("romCode");
    QTest::addColumn<int>("saveCode");
    QTest::addColumn<int>("romSize");
    QTest::addColumn<int>("saveSize");
    QTest::addColumn<int>("saveType");
    QTest::newRow("4 MB, 32 KB SRAM") << 0x06 << 0x02 << 0x400000 << 0x8000 << 1;
    QTest::newRow("8 MB, EEPROM 0x10") << 0x08 << 0x10 << 0x800000 << 128 << 2;
    QTest::newRow("0x50 is 1024 bytes EEPROM") << 0x03 << 0x50 << 0x100000 << 1024 << 2;
    QTest::newRow("0x20 is 2048 bytes EEPROM") << 0x03 << 0x20 << 0x100000 << 2048 << 2;
    QTest::newRow("16 MB, 512 KB SRAM") << 0x09 << 0x05 << 0x1000000 << 0x80000 << 1;
    QTest::newRow("code 0 is 128 KB, no save") << 0x00 << 0x00 << 0x20000 << 0 << 0;
    // An unknown ROM code clears the ROM size alone: save code 0x01 beside it must still give
    // 0x2000 bytes of type 1.
    QTest::newRow("ROM code 0x0A unknown") << 0x0A << 0x01 << 0 << 0x2000 << 1;
    QTest::newRow("all 0xFF") << 0xFF << 0xFF << 0 << 0 << 0;
    QTest::newRow("save code 0x06 unknown") << 0x04 << 0x06 << 0x200000 << 0 << 0;
}

void TestCartridgeHeader::namedCodes()
{
    QFETCH(int, romCode);
    QFETCH(int, saveCode);
    const CartridgeHeader h = decode(uint8_t(romCode), uint8_t(saveCode));
    QTEST(int(h.romSize), "romSize");
    QTEST(int(h.saveSize), "saveSize");
    QTEST(int(h.saveType), "saveType");
}

void TestCartridgeHeader::everyCodeWalked()
{
    // One value serves as both codes. Code 0x05, for example, expects 0x300000 bytes of ROM with
    // 0x80000 bytes of type 1, while 0x10 expects ROM size 0 with 0x80 bytes of type 2.
    for (int code = 0; code < 256; ++code) {
        const CartridgeHeader h = decode(uint8_t(code), uint8_t(code));
        const auto rom = kRomSizeByCode.find(code);
        QCOMPARE(h.romSize, rom == kRomSizeByCode.end() ? 0 : rom->second);
        const auto save = kSaveByCode.find(code);
        QCOMPARE(korvo::code(h.saveType), save == kSaveByCode.end() ? 0 : save->second.type);
        QCOMPARE(h.saveSize, save == kSaveByCode.end() ? 0 : save->second.size);
    }
}

QTEST_APPLESS_MAIN(TestCartridgeHeader)
#include "tst_cartridgeheader.moc"
