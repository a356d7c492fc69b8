// `korvo-cli devices` as a user runs it: its report and exit code. The survey
// behind it is held against the device searches in tests/device.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Gives the program a temporary directory dressed up as the device's volume. binary() checks the
// survey of `devices` as text and as JSON, and notFoundSaysWhereItLooked() checks what other
// commands say when they find no usable device.
class TestCliDevices : public QObject {
    Q_OBJECT

private slots:
    void binary_data();
    void binary();
    void notFoundSaysWhereItLooked_data();
    void notFoundSaysWhereItLooked();
};

namespace {

// A directory holding the identity record `identity` (none when empty).
bool makeVolume(const QTemporaryDir& dir, const QByteArray& identity)
{
    // An empty identity leaves the directory without the file, which is the case of an unreadable
    // record, and still counts as success.
    if (identity.isEmpty())
        return true;
    // The file is 32768 + 1024 = 33792 zero bytes, and the identity is laid over it from offset
    // 0x8000. Replacing as many bytes as are put in keeps the length, and the zeros left behind it
    // end the text.
    QByteArray dmp(0x8000 + 1024, '\0');
    dmp.replace(0x8000, identity.size(), identity);
    QFile file(dir.filePath(QStringLiteral("K-DRIVER.DMP")));
    return file.open(QIODevice::WriteOnly) && file.write(dmp) == dmp.size();
}

// Standard output stays in bytes for the JSON parser, while standard error is decoded, since it is
// compared with texts that contain paths. An exit code of -1 means that the run did not end
// normally.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

Run runCli(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without this, a KORVO_DEVICE set on the test machine would name a folder even in the row
    // that passes no --device.
    env.remove(QStringLiteral("KORVO_DEVICE"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KORVO_CLI_BINARY), arguments);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    // Text only here: a Windows console program ends its lines with CRLF.
    run.out = process.readAllStandardOutput().replace("\r\n", "\n");
    run.err = QString::fromLocal8Bit(process.readAllStandardError().replace("\r\n", "\n"));
    return run;
}

} // namespace

// The lines are the beginnings of the report lines for identity, cartridge link and system link,
// in that order. binary() relies on the order when it derives the JSON verdicts from them.
void TestCliDevices::binary_data()
{
    QTest::addColumn<QByteArray>("identity");  // empty: an empty directory
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("cartridge firmware")
        << QByteArray("ZIV_ADI02_ZU301") << 0
        << QStringList{"  identity: \"ZIV_ADI02_ZU301\"", "  cartridge link: would take it",
                       "  system link: would take it"};
    // In its bootloader the device is taken by the system link only, and the exit code is still 0.
    // It becomes 1 in the next row, where neither link would take the volume.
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
    QVERIFY(makeVolume(dir, identity));

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KORVO_DEVICE"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KORVO_CLI_BINARY), {QStringLiteral("--device"), dir.path(), QStringLiteral("devices")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);

    const QStringList out =
        QString::fromLocal8Bit(process.readAllStandardOutput().replace("\r\n", "\n")).split(QLatin1Char('\n'));
    // value() returns an empty string past the end of the list, so a report that is too short
    // fails the comparison instead of stopping the test with an index error.
    QCOMPARE(out.value(0), QStringLiteral("Volume 1: %1").arg(dir.path()));
    // The directory is an ordinary folder of the test machine, yet it has to be reported as
    // removable when it is named with --device.
    QVERIFY2(out.value(1).contains(QLatin1String("removable: yes")), qPrintable(out.value(1)));
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(out.value(2 + i).startsWith(lines.at(i)), qPrintable(out.value(2 + i)));
    // Nothing was written to the volume: no command is sent.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("CMD.CMD"))));

    // The same survey as JSON: one object, the same verdicts.
    const Run json = runCli({QStringLiteral("--device"), dir.path(), QStringLiteral("devices"), QStringLiteral("--json")});
    QCOMPARE(json.exitCode, exitCode);
    QJsonParseError error;
    const QJsonObject devices = QJsonDocument::fromJson(json.out, &error).object();
    // Parsing fails on text before or after the object, so this also shows that nothing else was
    // printed to standard output.
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray volumes = devices.value(QStringLiteral("volumes")).toArray();
    QCOMPARE(volumes.size(), 1);
    const QJsonObject volume = volumes.at(0).toObject();
    QCOMPARE(volume.value(QStringLiteral("root")).toString(), dir.path());
    QCOMPARE(volume.value(QStringLiteral("removable")).toBool(), true);
    QCOMPARE(volume.value(QStringLiteral("named_by_user")).toBool(), true);
    QCOMPARE(volume.value(QStringLiteral("identity")).toString(), QString::fromLatin1(identity));
    // toString() gives an empty string for null as well, so the line above cannot tell null from
    // "". An unreadable record has to be null, and a missing key would fail here because it is
    // undefined, not null.
    QCOMPARE(volume.value(QStringLiteral("identity")).isNull(), identity.isEmpty());
    // The expected verdicts come from the text lines, which ties both reports together. A refusal
    // reads "would not take it: ..." and so does not end in these words; for the bootloader this
    // gives false for the cartridge link and true for the system link.
    const bool cartridge = lines.value(1).endsWith(QLatin1String("would take it"));
    const bool system = lines.value(2).endsWith(QLatin1String("would take it"));
    QCOMPARE(volume.value(QStringLiteral("cartridge_link")).toObject().value(QStringLiteral("takes")).toBool(), cartridge);
    QCOMPARE(volume.value(QStringLiteral("system_link")).toObject().value(QStringLiteral("takes")).toBool(), system);
    // The volume a link would use is named by its path and reads as empty when the link takes
    // none.
    QCOMPARE(devices.value(QStringLiteral("cartridge_volume")).toString(), cartridge ? dir.path() : QString());
    QCOMPARE(devices.value(QStringLiteral("system_volume")).toString(), system ? dir.path() : QString());
}

void TestCliDevices::notFoundSaysWhereItLooked_data()
{
    QTest::addColumn<QString>("folder");        // "bootloader", "empty", "missing"; "" for no --device
    QTest::addColumn<QStringList>("command");
    // Each text must appear somewhere on standard error. The folder replaces every %1 in it, and a
    // text without %1 is searched for as it stands.
    QTest::addColumn<QStringList>("said");      // on standard error, %1 the folder
    QTest::addColumn<QString>("notSaid");
    const QStringList info{QStringLiteral("info")};
    const QStringList dump{QStringLiteral("dump-rom"), QStringLiteral("x.ws")};
    const QString bootloader = QStringLiteral("korvo-cli: The device is in its bootloader, so its last firmware "
                                              "update did not finish: press Update (`korvo-cli update-firmware`) to "
                                              "finish it.");
    // The one thing not to say to a device in its bootloader: that it is not there.
    QTest::newRow("info, --device, the bootloader")
        << "bootloader" << info << QStringList{bootloader} << "Looked in";
    QTest::newRow("dump-rom, --device, the bootloader")
        << "bootloader" << dump << QStringList{bootloader} << "Looked in";
    QTest::newRow("info, --device, an empty folder")
        << "empty" << info
        << QStringList{"korvo-cli: Looked in %1 only (named with --device or KORVO_DEVICE): No volume holds the "
                       "device: %1 (identity record unreadable).",
                       "\"korvo-cli --device %1 devices\" tells more."}
        << "KORVO_DEVICE to its folder";
    // A folder that does not exist gets a message of its own, as opposed to one that exists but
    // holds no identity record.
    QTest::newRow("info, --device, no such folder")
        << "missing" << info
        << QStringList{"korvo-cli: The folder %1 does not exist. It was named with --device or KORVO_DEVICE."}
        << "Looked in";
    // What the machine has mounted is its own; the words around it are ours.
    QTest::newRow("info, no --device")
        << QString() << info
        << QStringList{"korvo-cli: Looked at every mounted volume: ", "\"korvo-cli devices\""} << "Looked in";
}

// No device: the program says what it saw instead and what to run next.
void TestCliDevices::notFoundSaysWhereItLooked()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, command);
    QFETCH(QStringList, said);
    QFETCH(QString, notSaid);
    QTemporaryDir dir;
    // Only the bootloader row gets a record. The other rows leave the directory empty, and the
    // missing folder is a path below it that was never created.
    QVERIFY(makeVolume(dir, folder == QLatin1String("bootloader") ? QByteArray("RIZA_RID300") : QByteArray()));
    const QString path = folder == QLatin1String("missing") ? dir.filePath(QStringLiteral("no/such/folder")) : dir.path();
    QStringList arguments = command;
    // Without --device the program looks at the volumes really mounted on the machine, so that row
    // holds only where no device is connected.
    if (!folder.isEmpty())
        arguments = QStringList{QStringLiteral("--device"), path} + command;
    // This runCli sets no working directory, so the output file is given a full path inside the
    // temporary directory, which is removed at the end along with its contents.
    for (QString& argument : arguments) {
        if (argument == QLatin1String("x.ws"))
            argument = dir.filePath(argument);
    }
    const Run run = runCli(arguments);
    QCOMPARE(run.exitCode, 1);
    // The general message may come on either stream, while the explanation that follows is
    // expected on standard error.
    QVERIFY2(run.err.contains(QLatin1String("Can not found ZIR Driver.")) || run.out.contains("Can not found ZIR Driver."),
             qPrintable(run.err));
    // The folder as the user's system writes it (backslashes on Windows).
    for (const QString& text : said)
        QVERIFY2(run.err.contains(text.arg(QDir::toNativeSeparators(path))), qPrintable(run.err));
    QVERIFY2(!run.err.contains(notSaid), qPrintable(run.err));
    QVERIFY(!run.err.contains(QLatin1String("FW:")));
}

QTEST_GUILESS_MAIN(TestCliDevices)
#include "tst_cli_devices.moc"
