#include "support/RecordingPlatform.h"
#include "device/DeviceSurvey.h"

#include <QtTest>

using namespace korvo;
using namespace korvo::test;

class TestDeviceSurvey : public QObject {
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void orderKept();
};

void TestDeviceSurvey::verdicts_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("removable");
    QTest::addColumn<bool>("explicitChoice");
    QTest::addColumn<QByteArray>("identity");  // null: no K-DRIVER.DMP
    QTest::addColumn<bool>("identityRead");
    QTest::addColumn<bool>("cartridgeTakes");
    QTest::addColumn<QString>("cartridgeWhy");  // a word the reason must contain
    QTest::addColumn<bool>("systemTakes");

    QTest::newRow("fixed disk") << "ZIR" << false << false << QByteArray("ZIV_ADI02_ZU301") << false << false
                                << "removable" << false;
    QTest::newRow("device with firmware") << "ZIR" << true << false << QByteArray("ZIV_ADI02_ZU301") << true << true
                                          << "" << true;
    QTest::newRow("device in its bootloader") << "ZIR" << true << false << QByteArray("RIZA_RID300") << true
                                              << false << "bootloader" << true;
    QTest::newRow("bootloader, desktop label") << "NO NAME" << true << false << QByteArray("RIZA_RID300") << true
                                               << false << "label" << true;
    QTest::newRow("stick without the file") << "ZIR" << true << false << QByteArray() << false << false
                                            << "unreadable" << false;
    QTest::newRow("named by the user") << "sim" << true << true << QByteArray("ZIV_ADI02_ZU301") << true << true
                                       << "" << true;
    QTest::newRow("other identity") << "ZIR" << true << false << QByteArray("HELLO") << true << false
                                    << "identity" << true;
}

void TestDeviceSurvey::verdicts()
{
    QFETCH(QString, label);
    QFETCH(bool, removable);
    QFETCH(bool, explicitChoice);
    QFETCH(QByteArray, identity);
    QFETCH(bool, identityRead);
    QFETCH(bool, cartridgeTakes);
    QFETCH(QString, cartridgeWhy);
    QFETCH(bool, systemTakes);

    RecordingPlatform platform;
    platform.addVolume(QStringLiteral("/m/v"), label, removable, identity, explicitChoice);
    const auto verdicts = surveyVolumes(platform);
    QCOMPARE(verdicts.size(), std::size_t(1));
    const VolumeVerdict& v = verdicts[0];
    QCOMPARE(v.identityRead, identityRead);
    if (identityRead)
        QCOMPARE(v.identity, identity);
    else
        QVERIFY(!v.identityError.isEmpty());
    QCOMPARE(v.cartridgeTakes, cartridgeTakes);
    QVERIFY2(v.cartridgeWhyNot.contains(cartridgeWhy), qPrintable(v.cartridgeWhyNot));
    QCOMPARE(v.cartridgeWhyNot.isEmpty(), cartridgeTakes);
    QCOMPARE(v.systemTakes, systemTakes);
    QCOMPARE(v.systemWhyNot.isEmpty(), systemTakes);
    // The survey sends nothing, and never reads a fixed disk.
    QVERIFY(platform.writes.empty());
    if (!removable)
        QVERIFY(platform.reads.empty());
}

void TestDeviceSurvey::orderKept()
{
    RecordingPlatform platform;
    platform.addVolume(QStringLiteral("/"), QString(), false);
    platform.addVolume(QStringLiteral("/m/b"), QStringLiteral("ZIR"), true, "ZIV_ADI02_ZU301");
    platform.addVolume(QStringLiteral("/m/a"), QStringLiteral("ZIR"), true, "ZIV_ADI02_ZU301");
    const auto verdicts = surveyVolumes(platform);
    QCOMPARE(verdicts.size(), std::size_t(3));
    QCOMPARE(verdicts[0].volume.root, QStringLiteral("/"));
    QCOMPARE(verdicts[1].volume.root, QStringLiteral("/m/b"));
    QCOMPARE(verdicts[2].volume.root, QStringLiteral("/m/a"));
    QVERIFY(verdicts[1].cartridgeTakes && verdicts[2].cartridgeTakes);
}

QTEST_GUILESS_MAIN(TestDeviceSurvey)
#include "tst_devicesurvey.moc"
