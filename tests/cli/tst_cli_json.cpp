// `korvo-cli info --json`: the object for a mask ROM, a flash cartridge and an
// empty slot, written out and parsed back as a script would read it.

#include "cli/JsonReports.h"
#include "support/SimFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// What a script reads: the object after a round trip through its text.
QJsonObject parsed(const QJsonObject& object)
{
    return QJsonDocument::fromJson(QJsonDocument(object).toJson()).object();
}

// Info as `info --json` runs it: with the header checksum's sum.
korvo::CartridgeInfo infoWithChecksum(korvo::CartridgeLink& link)
{
    korvo::InfoRequest request;
    request.headerChecksum = true;
    return korvo::readCartridgeInfo(link, request);
}

// Header bytes 0..3 (publisher, colour flag, game id, revision) and the
// checksum: the right sum of the image, plus `delta`.
void setHeader(std::vector<uint8_t>& image, int delta)
{
    const size_t h = image.size() - 10;
    image[h + 0] = 0x01;
    image[h + 1] = 0x01;
    image[h + 2] = 0x23;
    image[h + 3] = 0x02;
    unsigned sum = 0;
    for (size_t i = 0; i < image.size() - 2; ++i)
        sum += image[i];
    const unsigned stored = (sum + unsigned(delta)) & 0xFFFF;
    image[h + 8] = uint8_t(stored);
    image[h + 9] = uint8_t(stored >> 8);
}

} // namespace

class TestCliJson : public QObject {
    Q_OBJECT
private slots:
    void maskRom_data();
    void maskRom();
    void flashCartridge();
    void emptySlot();
};

void TestCliJson::maskRom_data()
{
    QTest::addColumn<int>("delta");
    QTest::newRow("checksum right") << 0;
    QTest::newRow("checksum off by 0x100") << 0x100;
}

void TestCliJson::maskRom()
{
    QFETCH(int, delta);
    korvosim::DeviceConfig cfg = korvotest::maskRomWithSram(0x400000, 0x06, 0x8000, 0x02);
    setHeader(cfg.romImage, delta);
    const size_t h = cfg.romImage.size() - 10;
    const int stored = cfg.romImage[h + 8] | cfg.romImage[h + 9] << 8;
    korvotest::SimRig rig(cfg);
    const korvo::CartridgeInfo found = infoWithChecksum(rig.link);
    const QJsonObject info = parsed(korvo::cli::infoJson(found));

    QCOMPARE(int(found.outcome), int(korvo::InfoOutcome::Reported));
    QCOMPARE(info.value(QStringLiteral("result")).toString(), QStringLiteral("reported"));
    QVERIFY(info.value(QStringLiteral("error")).isNull());
    QVERIFY(info.value(QStringLiteral("flash")).isNull());
    QCOMPARE(info.value(QStringLiteral("rom_bytes")).toInt(), 0x400000);
    QCOMPARE(info.value(QStringLiteral("save_type")).toString(), QStringLiteral("SRAM"));
    QCOMPARE(info.value(QStringLiteral("save_bytes")).toInt(), 0x8000);
    QCOMPARE(info.value(QStringLiteral("publisher")).toInt(), 1);
    QCOMPARE(info.value(QStringLiteral("colour")).toBool(), true);
    QCOMPARE(info.value(QStringLiteral("game_id")).toInt(), 0x23);
    QCOMPARE(info.value(QStringLiteral("revision")).toInt(), 2);
    const QJsonObject checksum = info.value(QStringLiteral("header_checksum")).toObject();
    QCOMPARE(checksum.value(QStringLiteral("stored")).toInt(), stored);
    QCOMPARE(checksum.value(QStringLiteral("computed")).toInt(), (stored - delta) & 0xFFFF);
    QCOMPARE(checksum.value(QStringLiteral("ok")).toBool(), delta == 0);
}

// An erased flash cartridge: the chip's ids, size and speed; its header reads
// 0xFF: blank, which is no error.
void TestCliJson::flashCartridge()
{
    korvosim::DeviceConfig cfg;
    cfg.cartridge = korvosim::CartridgeKind::Flash;
    cfg.flashManufacturer = 0x01;
    cfg.flashDevice = 0x7E;
    cfg.flashSize = 0x800000;
    cfg.latencyMs = 0;
    korvotest::SimRig rig(cfg);
    const QJsonObject info = parsed(korvo::cli::infoJson(infoWithChecksum(rig.link)));

    QCOMPARE(info.value(QStringLiteral("result")).toString(), QStringLiteral("blank"));
    QCOMPARE(info.value(QStringLiteral("blank")), QJsonValue(true));
    QVERIFY(info.value(QStringLiteral("error")).isNull());
    const QJsonObject flash = info.value(QStringLiteral("flash")).toObject();
    QCOMPARE(flash.value(QStringLiteral("manufacturer_id")).toInt(), 0x01);
    QCOMPARE(flash.value(QStringLiteral("device_id")).toInt(), 0x7E);
    QCOMPARE(flash.value(QStringLiteral("size_bytes")).toInt(), 0x800000);
    QCOMPARE(flash.value(QStringLiteral("speed_class")).toString(), QStringLiteral("FAST"));
    QVERIFY(info.value(QStringLiteral("rom_bytes")).isNull());
    QVERIFY(info.value(QStringLiteral("header_checksum")).isNull());
}

void TestCliJson::emptySlot()
{
    korvosim::DeviceConfig cfg;
    cfg.cartridge = korvosim::CartridgeKind::None;
    cfg.latencyMs = 0;
    korvotest::SimRig rig(cfg);
    const QJsonObject info = parsed(korvo::cli::infoJson(infoWithChecksum(rig.link)));

    QCOMPARE(info.value(QStringLiteral("result")).toString(), QStringLiteral("rom_size_unknown"));
    QCOMPARE(info.value(QStringLiteral("blank")), QJsonValue(false));  // no flash chip answered: an empty slot
    QVERIFY(info.value(QStringLiteral("flash")).isNull());
    for (const char* key : {"rom_bytes", "save_type", "save_bytes", "publisher", "game_id", "revision", "colour",
                            "header_checksum"}) {
        QVERIFY2(info.contains(QLatin1String(key)), key);
        QVERIFY2(info.value(QLatin1String(key)).isNull(), key);
    }
}

QTEST_GUILESS_MAIN(TestCliJson)
#include "tst_cli_json.moc"
