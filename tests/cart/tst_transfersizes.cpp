// The table of transfer sizes and codes that the settings panel, korvo-cli
// and the operations read: every entry checked against itself.

#include "cart/TransferSizes.h"
#include "device/CartridgeCommands.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <cstring>

using namespace korvo;

Q_DECLARE_METATYPE(korvo::ChoiceList)
Q_DECLARE_METATYPE(korvo::CodeNames)

namespace {

// The bits a list text names: "4 Mb" and "4 Mbit" are megabits, "64 Kbit" kilobits.
qint64 bitsOfText(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^([1-9][0-9]*) (K|M)(b|bit)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return -1;
    return match.captured(1).toLongLong() * (match.captured(2) == QLatin1String("K") ? 1024 : 1024 * 1024);
}

} // namespace

class TestTransferSizes : public QObject {
    Q_OBJECT

private slots:
    void sizeLists_data();
    void sizeLists();
    void codeLists_data();
    void codeLists();
    void codeNames_data();
    void codeNames();
    void largestSizes();
    void saveSizesByType();
    void bytesText_data();
    void bytesText();
};

void TestTransferSizes::sizeLists_data()
{
    QTest::addColumn<ChoiceList>("list");
    QTest::addColumn<QString>("unit");  // the bit unit every text of the list uses
    QTest::addColumn<int>("count");
    QTest::newRow("ROM") << romSizeChoices << "Mb" << 6;
    QTest::newRow("SRAM") << sramSizeChoices << "bit" << 5;
    QTest::newRow("EEPROM") << eepromSizeChoices << "Kbit" << 3;
}

// The text names the value in bits; sorted, no size or text twice; a value
// is found at its position.
void TestTransferSizes::sizeLists()
{
    QFETCH(ChoiceList, list);
    QFETCH(QString, unit);
    QFETCH(int, count);
    QCOMPARE(list.size(), count);
    QSet<QString> texts;
    for (int i = 0; i < list.size(); ++i) {
        const ChoiceEntry& e = list[i];
        QVERIFY(e.text != nullptr);
        const QString text = QString::fromLatin1(e.text);
        QVERIFY2(text.endsWith(unit), e.text);
        QCOMPARE(bitsOfText(text), qint64(e.value) * 8);
        if (i > 0)
            QVERIFY2(e.value > list[i - 1].value, e.text);
        texts.insert(text);
        QCOMPARE(list.indexOf(e.value), i);
    }
    QCOMPARE(texts.size(), list.size());
    QCOMPARE(list.indexOf(list[0].value - 1), -1);
    QCOMPARE(list.indexOf(0), -1);
    QVERIFY(!list.holds(-1));
    QVERIFY(!list.holds(list.size()));
}

void TestTransferSizes::codeLists_data()
{
    QTest::addColumn<ChoiceList>("list");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("save types") << ramTypeChoices << QStringList{"NONE", "SRAM", "EEP"}
                                << QList<int>{code(SaveType::None), code(SaveType::Sram), code(SaveType::Eeprom)};
    QTest::newRow("burn types") << burnTypeChoices << QStringList{"STABLE", "FAST"}
                                << QList<int>{code(BurnType::Stable), code(BurnType::Fast)};
}

// A code list's value is the enum's code, and the code is the list position:
// the panel stores the position it shows as the code.
void TestTransferSizes::codeLists()
{
    QFETCH(ChoiceList, list);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, codes);
    QCOMPARE(list.size(), int(texts.size()));
    for (int i = 0; i < list.size(); ++i) {
        QCOMPARE(list[i].value, codes.at(i));
        QCOMPARE(list[i].value, i);
        QCOMPARE(list.indexOf(codes.at(i)), i);
        QCOMPARE(QString::fromLatin1(list[i].text), texts.at(i));
    }
}

// Every code's two names: the log's and the lists' (the same words the
// code lists show) and the JSON reports'. A code outside its enum reads as
// the first one, as the header decoding and the panel never produce one.
void TestTransferSizes::codeNames_data()
{
    QTest::addColumn<CodeNames>("names");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("json");
    QTest::newRow("save none") << korvo::codeNames(SaveType::None) << "NONE" << "none";
    QTest::newRow("save SRAM") << korvo::codeNames(SaveType::Sram) << "SRAM" << "SRAM";
    QTest::newRow("save EEPROM") << korvo::codeNames(SaveType::Eeprom) << "EEP" << "EEPROM";
    QTest::newRow("save 7") << korvo::codeNames(SaveType(7)) << "NONE" << "none";
    QTest::newRow("burn stable") << korvo::codeNames(BurnType::Stable) << "STABLE" << "STABLE";
    QTest::newRow("burn fast") << korvo::codeNames(BurnType::Fast) << "FAST" << "FAST";
    QTest::newRow("speed low") << korvo::codeNames(SpeedClass::Low) << "LOW SPEED" << "LOW";
    QTest::newRow("speed high") << korvo::codeNames(SpeedClass::High) << "HIGH SPEED" << "HIGH";
    QTest::newRow("speed fast") << korvo::codeNames(SpeedClass::Fast) << "FAST SPEED" << "FAST";
    QTest::newRow("speed 9") << korvo::codeNames(SpeedClass(9)) << "LOW SPEED" << "LOW";
}

void TestTransferSizes::codeNames()
{
    QFETCH(CodeNames, names);
    QTEST(QString::fromLatin1(names.shown), "shown");
    QTEST(QString::fromLatin1(names.json), "json");
}

// The operations' limits are the largest entries: the ROM bank port's 256
// banks, and the largest SRAM.
void TestTransferSizes::largestSizes()
{
    const ChoiceList roms = romSizeChoices;
    const ChoiceList srams = sramSizeChoices;
    QCOMPARE(roms[roms.size() - 1].value, kLargestRom);
    QCOMPARE(roms[roms.size() - 1].value / kBankSize, 256);
    QCOMPARE(srams[srams.size() - 1].value, kLargestSave);
    QCOMPARE(code(SpeedClass::Low), 0);
    QCOMPARE(code(SpeedClass::High), 1);
    QCOMPARE(code(SpeedClass::Fast), 2);
}

void TestTransferSizes::saveSizesByType()
{
    QCOMPARE(saveSizeChoices(SaveType::Sram).begin(), sramSizeChoices.begin());
    QCOMPARE(saveSizeChoices(SaveType::Eeprom).begin(), eepromSizeChoices.begin());
    QCOMPARE(saveSizeChoices(SaveType::None).size(), 0);
    QCOMPARE(saveSizeChoices(SaveType(7)).size(), 0);  // a code no list has
}

void TestTransferSizes::bytesText_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("16 MB") << 0x1000000 << "16 MB";
    QTest::newRow("512 KB") << 0x80000 << "512 KB";
    QTest::newRow("1.5 MB stays in KB") << 0x180000 << "1536 KB";
    QTest::newRow("128 B") << 0x80 << "128 B";
    QTest::newRow("1 KB") << 0x400 << "1 KB";
}

void TestTransferSizes::bytesText()
{
    QFETCH(int, bytes);
    QTEST(korvo::bytesText(bytes), "text");
}

QTEST_APPLESS_MAIN(TestTransferSizes)
#include "tst_transfersizes.moc"
