#include "cli/CliOptions.h"
#include "cli/TransferSize.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using korvo::cli::Command;
using korvo::cli::ParseResult;

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(ParseResult::Kind)

class TestCliArguments : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void sizes_data();
    void sizes();
    void sizeNames();
    void binaryExitCodes_data();
    void binaryExitCodes();
    void helpListsEveryCommand();
};

void TestCliArguments::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<ParseResult::Kind>("kind");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("flags");   // letters: q quiet, v verify, f fast, y yes
    QTest::addColumn<QString>("device");

    using K = ParseResult::Kind;
    auto run = [](const char* name, QStringList args, Command c, QString file = {}, int size = 0,
                  QString flags = {}, QString device = {}) {
        QTest::newRow(name) << args << K::Run << c << file << size << flags << device;
    };
    run("devices", {"devices"}, Command::Devices);
    run("global options first", {"--device", "/mnt/x", "--quiet", "info"}, Command::Info, {}, 0, "q", "/mnt/x");
    run("global options after", {"info", "--device=/mnt/x"}, Command::Info, {}, 0, {}, "/mnt/x");
    run("dump auto by default", {"dump-rom", "a.ws"}, Command::DumpRom, "a.ws");
    run("dump auto spelled", {"dump-rom", "a.ws", "--size", "AUTO"}, Command::DumpRom, "a.ws");
    run("dump 32mb", {"dump-rom", "a.ws", "--size", "32mb"}, Command::DumpRom, "a.ws", 0x400000);
    run("dump --size=16M first", {"dump-rom", "--size=16M", "a.ws"}, Command::DumpRom, "a.ws", 0x1000000);
    run("save 256kbit", {"read-save", "s.sav", "--size", "256kbit"}, Command::ReadSave, "s.sav", 0x8000);
    run("save 512K", {"read-save", "s.sav", "--size", "512k"}, Command::ReadSave, "s.sav", 0x80000);
    run("write-save verify", {"write-save", "s.sav", "--verify"}, Command::WriteSave, "s.sav", 0, "v");
    run("flash fast verify", {"flash", "--fast", "f.ws", "--verify"}, Command::Flash, "f.ws", 0, "fv");
    run("update yes", {"update-firmware", "--yes"}, Command::UpdateFirmware, {}, 0, "y");
    run("file after --", {"dump-rom", "--", "-odd.ws"}, Command::DumpRom, "-odd.ws");

    auto other = [](const char* name, QStringList args, K kind) {
        QTest::newRow(name) << args << kind << Command::None << QString() << 0 << QString() << QString();
    };
    other("help", {"--help"}, K::Help);
    other("help after command", {"dump-rom", "--help"}, K::Help);
    other("version", {"--version"}, K::Version);
    other("nothing", {}, K::UsageError);
    other("unknown command", {"frobnicate"}, K::UsageError);
    other("unknown global option", {"--bogus", "devices"}, K::UsageError);
    other("extra argument", {"devices", "extra"}, K::UsageError);
    other("missing file", {"dump-rom"}, K::UsageError);
    other("two files", {"dump-rom", "a", "b"}, K::UsageError);
    other("size without value", {"dump-rom", "a", "--size"}, K::UsageError);
    other("size empty", {"dump-rom", "a", "--size="}, K::UsageError);
    other("ROM size 3Mb", {"dump-rom", "a", "--size", "3Mb"}, K::UsageError);
    other("ROM size spelled as a save", {"dump-rom", "a", "--size", "128K"}, K::UsageError);
    other("save size spelled as a ROM", {"read-save", "a", "--size", "4Mb"}, K::UsageError);
    other("size not for write-save", {"write-save", "a", "--size", "8K"}, K::UsageError);
    other("verify not for info", {"info", "--verify"}, K::UsageError);
    other("device without dir", {"devices", "--device"}, K::UsageError);
    other("flag with value", {"devices", "--quiet=1"}, K::UsageError);
}

void TestCliArguments::parse()
{
    QFETCH(QStringList, args);
    QFETCH(ParseResult::Kind, kind);
    QFETCH(Command, command);
    QFETCH(QString, file);
    QFETCH(int, size);
    QFETCH(QString, flags);
    QFETCH(QString, device);

    const ParseResult result = korvo::cli::parseArguments(args);
    QCOMPARE(result.kind, kind);
    if (kind == ParseResult::Kind::UsageError) {
        QVERIFY(!result.error.isEmpty());
        QVERIFY(!result.error.contains(QLatin1Char('\n')));
        return;
    }
    if (kind != ParseResult::Kind::Run)
        return;
    const korvo::cli::CliOptions& o = result.options;
    QCOMPARE(o.command, command);
    QCOMPARE(o.file, file);
    QCOMPARE(o.size, size);
    QCOMPARE(o.quiet, flags.contains(QLatin1Char('q')));
    QCOMPARE(o.verify, flags.contains(QLatin1Char('v')));
    QCOMPARE(o.fast, flags.contains(QLatin1Char('f')));
    QCOMPARE(o.yes, flags.contains(QLatin1Char('y')));
    QCOMPARE(o.device, device);
}

void TestCliArguments::sizes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rom");   // 0: not a ROM size
    QTest::addColumn<int>("save");  // 0: not a save size

    // Megabits and bytes must not be confused: 4Mb is 512 KB, 4M is 32 Mb.
    QTest::newRow("4Mb") << "4Mb" << 0x80000 << 0;
    QTest::newRow("512K") << "512K" << 0x80000 << 0x80000;
    QTest::newRow("8MB any case") << "8MB" << 0x100000 << 0;
    QTest::newRow("1M") << "1M" << 0x100000 << 0;
    QTest::newRow("16Mb") << "16Mb" << 0x200000 << 0;
    QTest::newRow("2M") << "2M" << 0x200000 << 0;
    QTest::newRow("32Mb") << "32Mb" << 0x400000 << 0;
    QTest::newRow("4M") << "4M" << 0x400000 << 0;
    QTest::newRow("64mb") << "64mb" << 0x800000 << 0;
    QTest::newRow("8m") << "8m" << 0x800000 << 0;
    QTest::newRow("128Mb") << "128Mb" << 0x1000000 << 0;
    QTest::newRow("16M") << "16M" << 0x1000000 << 0;
    QTest::newRow("64Kbit") << "64Kbit" << 0 << 0x2000;
    QTest::newRow("8K") << "8K" << 0 << 0x2000;
    QTest::newRow("256KBIT") << "256KBIT" << 0 << 0x8000;
    QTest::newRow("32k") << "32k" << 0 << 0x8000;
    QTest::newRow("1Mbit") << "1Mbit" << 0 << 0x20000;
    QTest::newRow("128K") << "128K" << 0 << 0x20000;
    QTest::newRow("2Mbit") << "2Mbit" << 0 << 0x40000;
    QTest::newRow("256K") << "256K" << 0 << 0x40000;
    QTest::newRow("4Mbit") << "4Mbit" << 0 << 0x80000;
    QTest::newRow("3M (a header size, not dumpable)") << "3M" << 0 << 0;
    QTest::newRow("256K ROM (header size)") << "256KB" << 0 << 0;
    QTest::newRow("blank inside") << "4 Mb" << 0 << 0;
    QTest::newRow("bytes") << "524288" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
}

void TestCliArguments::sizes()
{
    QFETCH(QString, text);
    QFETCH(int, rom);
    QFETCH(int, save);
    QCOMPARE(korvo::cli::parseRomSize(text).value_or(0), rom);
    QCOMPARE(korvo::cli::parseSaveSize(text).value_or(0), save);
}

void TestCliArguments::sizeNames()
{
    // The names the auto choice prints are the settings panel's.
    QCOMPARE(korvo::cli::romSizeName(0x400000), QStringLiteral("32 Mb"));
    QCOMPARE(korvo::cli::romSizeName(0x80000), QStringLiteral("4 Mb"));
    QCOMPARE(korvo::cli::romSizeName(0x300000), QString());
    QCOMPARE(korvo::cli::saveSizeName(0x8000), QStringLiteral("256 Kbit"));
    QCOMPARE(korvo::cli::saveSizeName(0x400), QString());
    QVERIFY(!korvo::cli::isDumpableRomSize(0x20000));
    QVERIFY(!korvo::cli::isDumpableRomSize(0x600000));
    QVERIFY(korvo::cli::isReadableSaveSize(0x2000));
    QVERIFY(!korvo::cli::isReadableSaveSize(0x800));
}

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runCli(const QStringList& args, const QString& workDir = QString())
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KORVO_DEVICE"));
    process.setProcessEnvironment(env);
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.start(QStringLiteral(KORVO_CLI_BINARY), args);
    process.closeWriteChannel();
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

void TestCliArguments::binaryExitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("stdoutHas");
    QTest::addColumn<QByteArray>("stderrHas");
    QTest::addColumn<bool>("stdoutEmpty");

    // "@" stands for an empty directory given as the device: nothing answers there.
    QTest::newRow("version") << QStringList{"--version"} << 0 << QByteArray("korvo-cli 1.0\n") << QByteArray() << false;
    QTest::newRow("unknown command") << QStringList{"bogus"} << 2 << QByteArray() << QByteArray("bogus") << true;
    QTest::newRow("unknown option") << QStringList{"devices", "--frob"} << 2 << QByteArray() << QByteArray("--frob") << true;
    QTest::newRow("missing file") << QStringList{"read-save"} << 2 << QByteArray() << QByteArray("FILE") << true;
    QTest::newRow("bad size") << QStringList{"dump-rom", "x.ws", "--size", "6M"} << 2 << QByteArray()
                              << QByteArray("6M") << true;
    QTest::newRow("dump finds no device") << QStringList{"--device", "@", "dump-rom", "x.ws", "--size", "4Mb"} << 1
                                          << QByteArray() << QByteArray("Can not found ZIR Driver.\n") << true;
    QTest::newRow("auto size finds no device") << QStringList{"--device", "@", "read-save", "x.sav"} << 1
                                               << QByteArray() << QByteArray("Can not found ZIR Driver.\n") << true;
    QTest::newRow("info finds no device") << QStringList{"--device", "@", "info"} << 1
                                          << QByteArray("Can not found ZIR Driver.\n") << QByteArray() << false;
    QTest::newRow("write-save of a missing file") << QStringList{"--device", "@", "write-save", "none.sav"} << 1
                                                  << QByteArray() << QByteArray("none.sav") << true;
    QTest::newRow("update-firmware not available") << QStringList{"--device", "@", "update-firmware", "--yes"} << 1
                                                   << QByteArray() << QByteArray("not available") << true;
}

void TestCliArguments::binaryExitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, stdoutHas);
    QFETCH(QByteArray, stderrHas);
    QFETCH(bool, stdoutEmpty);

    QTemporaryDir device;
    QTemporaryDir work;
    QVERIFY(device.isValid() && work.isValid());
    args.replaceInStrings(QRegularExpression(QStringLiteral("^@$")), device.path());

    const Run run = runCli(args, work.path());
    QCOMPARE(run.exitCode, exitCode);
    if (!stdoutHas.isEmpty())
        QVERIFY2(run.out.contains(stdoutHas), run.out.constData());
    if (!stderrHas.isEmpty())
        QVERIFY2(run.err.contains(stderrHas), run.err.constData());
    if (stdoutEmpty)
        QVERIFY2(run.out.isEmpty(), run.out.constData());
    if (exitCode == 2) {
        // One line naming the fault, then the usage line.
        const QList<QByteArray> lines = run.err.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).startsWith("korvo-cli: "));
        QVERIFY(lines.at(1).startsWith("Usage: korvo-cli"));
    }
    // A run that found no device leaves no output file behind.
    QVERIFY(QDir(work.path()).entryList(QDir::Files).isEmpty());
}

void TestCliArguments::helpListsEveryCommand()
{
    const Run run = runCli({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    for (const char* command :
         {"devices", "info", "dump-rom FILE", "read-save FILE", "write-save FILE", "flash FILE", "update-firmware",
          "--device DIR", "--quiet", "--version"})
        QVERIFY2(run.out.contains(command), command);
    // Only the two operations that are not built yet say so.
    QCOMPARE(run.out.count("not available"), 2);
}

QTEST_GUILESS_MAIN(TestCliArguments)
#include "tst_cli_arguments.moc"
