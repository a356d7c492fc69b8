// `korvo-cli devices` as a user runs it: its report and exit code. The survey
// behind it is held against the device searches in tests/device.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestCliDevices : public QObject {
    Q_OBJECT

private slots:
    void binary_data();
    void binary();
};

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
