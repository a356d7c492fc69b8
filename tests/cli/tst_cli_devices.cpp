// `korvo-cli devices` and the volume survey behind it.

#include "device/CartridgeLink.h"
#include "device/DeviceSurvey.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <map>

namespace {

// A catalogue of volumes with an identity record per root (or none), which
// records every read.
class FakePlatform : public korvo::Platform {
public:
    std::vector<korvo::Volume> catalogue;
    std::map<QString, QByteArray> identities;  // root -> record
    QStringList reads;

    std::vector<korvo::Volume> volumes() override { return catalogue; }
    qint64 readFileAt(const QString& path, void* dest, qint64 length, qint64 offset) override
    {
        reads.append(path);
        const QString root = QFileInfo(path).path();
        const auto it = identities.find(root);
        if (it == identities.end() || offset != korvo::kIdentityOffset) {
            m_error = ENOENT;
            return 0;
        }
        std::memset(dest, 0, static_cast<size_t>(length));
        std::memcpy(dest, it->second.constData(), static_cast<size_t>(std::min<qint64>(length, it->second.size())));
        m_error = 0;
        return length;
    }
    qint64 writeWholeFile(const QString&, const void*, qint64) override { return fail(); }
    korvo::FileHandle createOutputFile(const QString&) override { fail(); return korvo::kNoFile; }
    qint64 writeToFile(korvo::FileHandle, const void*, qint64) override { return fail(); }
    bool closeFile(korvo::FileHandle) override { return false; }
    int lastError() const override { return m_error; }
    int writes = 0;

private:
    qint64 fail()
    {
        ++writes;  // the survey sends no command and writes nothing
        m_error = EROFS;
        return 0;
    }
    int m_error = 0;
};

korvo::Volume volume(const char* root, const char* label, bool removable, bool explicitChoice = false)
{
    korvo::Volume v;
    v.root = QString::fromLatin1(root);
    v.label = QString::fromLatin1(label);
    v.removable = removable;
    v.explicitChoice = explicitChoice;
    return v;
}

} // namespace

class TestCliDevices : public QObject {
    Q_OBJECT

private slots:
    void survey_data();
    void survey();
    void surveyKeepsCatalogueOrder();
    void binary_data();
    void binary();
};

void TestCliDevices::survey_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("removable");
    QTest::addColumn<bool>("explicitChoice");
    QTest::addColumn<QByteArray>("identity");  // empty: no K-DRIVER.DMP
    QTest::addColumn<bool>("cartridge");
    QTest::addColumn<QString>("cartridgeWhy");
    QTest::addColumn<bool>("system");
    QTest::addColumn<QString>("systemWhy");

    QTest::newRow("device") << "ZIR" << true << false << QByteArray("ZIV_ADI02_ZU301") << true << "" << true << "";
    QTest::newRow("longer label") << "ZIR_2" << true << false << QByteArray("ZIV_ADI02_ZU301") << true << ""
                                  << true << "";
    QTest::newRow("bootloader") << "ZIR" << true << false << QByteArray("RIZA_RID300") << false << "bootloader"
                                << true << "";
    QTest::newRow("other label") << "USBSTICK" << true << false << QByteArray("ZIV_ADI02_ZU301") << false
                                 << "label \"USBSTICK\"" << true << "";
    QTest::newRow("short label") << "ZI" << true << false << QByteArray("ZIV_ADI02_ZU301") << false << "label"
                                 << true << "";
    QTest::newRow("named by user, any label") << "mnt" << true << true << QByteArray("ZIV_ADI02_ZU301") << true
                                              << "" << true << "";
    QTest::newRow("no identity file") << "ZIR" << true << false << QByteArray() << false << "unreadable" << false
                                      << "unreadable";
    QTest::newRow("other firmware") << "ZIR" << true << false << QByteArray("ABC_123") << false
                                    << "identity \"ABC_123\"" << true << "";
    QTest::newRow("fixed disk") << "ZIR" << false << false << QByteArray("ZIV_ADI02_ZU301") << false
                                << "not removable" << false << "not removable";
}

void TestCliDevices::survey()
{
    QFETCH(QString, label);
    QFETCH(bool, removable);
    QFETCH(bool, explicitChoice);
    QFETCH(QByteArray, identity);
    QFETCH(bool, cartridge);
    QFETCH(QString, cartridgeWhy);
    QFETCH(bool, system);
    QFETCH(QString, systemWhy);

    FakePlatform platform;
    platform.catalogue.push_back(volume("/media/v", label.toLatin1().constData(), removable, explicitChoice));
    if (!identity.isEmpty())
        platform.identities[QStringLiteral("/media/v")] = identity;

    const std::vector<korvo::VolumeVerdict> verdicts = korvo::surveyVolumes(platform);
    QCOMPARE(verdicts.size(), size_t(1));
    const korvo::VolumeVerdict& v = verdicts.front();
    QCOMPARE(v.cartridgeTakes, cartridge);
    QCOMPARE(v.systemTakes, system);
    QVERIFY2(v.cartridgeWhyNot.contains(cartridgeWhy), qPrintable(v.cartridgeWhyNot));
    QVERIFY2(v.systemWhyNot.contains(systemWhy), qPrintable(v.systemWhyNot));
    QCOMPARE(v.cartridgeWhyNot.isEmpty(), cartridge);
    QCOMPARE(v.systemWhyNot.isEmpty(), system);
    QCOMPARE(platform.writes, 0);

    if (!removable) {
        // Neither link reads a fixed disk; the survey does not either.
        QVERIFY(platform.reads.isEmpty());
        QVERIFY(!v.identityRead);
        QVERIFY(!v.identityError.isEmpty());
    } else if (identity.isEmpty()) {
        QVERIFY(!v.identityRead);
        QVERIFY2(v.identityError.contains(QLatin1String("No such file")), qPrintable(v.identityError));
    } else {
        QVERIFY(v.identityRead);
        QCOMPARE(v.identity, identity);
    }
}

void TestCliDevices::surveyKeepsCatalogueOrder()
{
    // The record is cut at 16 characters, as the links read it.
    FakePlatform platform;
    platform.catalogue = {volume("/a", "DATA", false), volume("/b", "ZIR", true), volume("/c", "ZIR", true)};
    platform.identities[QStringLiteral("/b")] = QByteArray("RIZA_RID300");
    platform.identities[QStringLiteral("/c")] = QByteArray("ZIV_ADI02_ZU301_AND_MORE");
    const std::vector<korvo::VolumeVerdict> verdicts = korvo::surveyVolumes(platform);
    QCOMPARE(verdicts.size(), size_t(3));
    QCOMPARE(verdicts[0].volume.root, QStringLiteral("/a"));
    QCOMPARE(verdicts[1].volume.root, QStringLiteral("/b"));
    QCOMPARE(verdicts[2].volume.root, QStringLiteral("/c"));
    QCOMPARE(verdicts[2].identity, QByteArray("ZIV_ADI02_ZU301_"));
    QCOMPARE(platform.reads, QStringList({"/b/K-DRIVER.DMP", "/c/K-DRIVER.DMP"}));
}

void TestCliDevices::binary_data()
{
    QTest::addColumn<QByteArray>("identity");  // empty: an empty directory
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("cartridge firmware")
        << QByteArray("ZIV_ADI02_ZU301") << 0
        << QStringList{"  identity: \"ZIV_ADI02_ZU301\"", "  cartridge link: would take it",
                       "  system link: would take it"};
    QTest::newRow("bootloader")
        << QByteArray("RIZA_RID300") << 0
        << QStringList{"  identity: \"RIZA_RID300\"", "  cartridge link: would not take it: identity \"RIZA_RID300\"",
                       "  system link: would take it"};
    QTest::newRow("empty directory")
        << QByteArray() << 1
        << QStringList{"  identity: none (K-DRIVER.DMP could not be read: No such file or directory)",
                       "  cartridge link: would not take it: identity record unreadable",
                       "  system link: would not take it: identity record unreadable"};
}

void TestCliDevices::binary()
{
    QFETCH(QByteArray, identity);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!identity.isEmpty()) {
        QByteArray dmp(0x8000 + 1024, '\0');
        dmp.replace(0x8000, identity.size(), identity);
        QFile file(dir.filePath(QStringLiteral("K-DRIVER.DMP")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(dmp), qint64(dmp.size()));
    }

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KORVO_DEVICE"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KORVO_CLI_BINARY), {QStringLiteral("--device"), dir.path(), QStringLiteral("devices")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);

    const QStringList out = QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    QCOMPARE(out.value(0), QStringLiteral("Volume 1: %1").arg(dir.path()));
    QVERIFY2(out.value(1).contains(QLatin1String("removable: yes")), qPrintable(out.value(1)));
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(out.value(2 + i).startsWith(lines.at(i)), qPrintable(out.value(2 + i)));
    // Nothing was written to the volume: no command is sent.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("CMD.CMD"))));
}

QTEST_GUILESS_MAIN(TestCliDevices)
#include "tst_cli_devices.moc"
