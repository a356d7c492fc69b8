/*
 * Holds the command line of korvo-cli to its expected results on two levels. Table rows go
 * straight to parseArguments and to the size helpers, where each row pairs an input with the
 * fields or byte counts it must give. The later tests start the built program through runCli and
 * compare its exit code, standard output and standard error. The sizes expected there come from
 * the same tables of choices that the size helpers read, so a new size in those tables means new
 * expectations here. No device is needed: runs that would look for one are pointed at an empty
 * temporary directory.
 */
#include "cli/CliOptions.h"
#include "cli/TransferSize.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using korvo::cli::Command;
using korvo::cli::ParseResult;

// Both types are columns of the parse table. QTest carries column values in a QVariant, and QFETCH
// gets them back by their metatype.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(ParseResult::Kind)

class TestCliArguments : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: parse_data fills a table, then parse runs once for each of its
    // rows. Renaming one of a pair without the other breaks the link.
    void parse_data();
    void parse();
    void sizes_data();
    void sizes();
    void sizeNames();
    void binaryExitCodes_data();
    void binaryExitCodes();
    void helpListsEveryCommand();
    void commandHelp_data();
    void commandHelp();
};

// Each row gives an argument list and the whole result expected from it. Both lambdas below fill
// all seven columns in the order declared here, so a new column has to be added to both of them.
void TestCliArguments::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<ParseResult::Kind>("kind");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    // One string of letters stands for all the switches, so a row lists just those that are on.
    // The order of the letters is free, because parse() looks for each one with contains().
    QTest::addColumn<QString>("flags");   // letters: q quiet, v verify, f fast, y yes, F force, V verbose, j json,
                                          // B no-backup, c --erase=changed, L latest-backup
    QTest::addColumn<QString>("device");

    using K = ParseResult::Kind;
    // Builds a row that must parse to a runnable command. What a row leaves out gets the default
    // value and is still compared, so "devices" alone also demands no file, size 0, no switches
    // and no device.
    auto run = [](const char* name, QStringList args, Command c, QString file = {}, int size = 0,
                  QString flags = {}, QString device = {}) {
        QTest::newRow(name) << args << K::Run << c << file << size << flags << device;
    };
    run("devices", {"devices"}, Command::Devices);
    // --device and --quiet are accepted on either side of the command, and --device takes its
    // directory as the next argument or after an equals sign. Just the text is parsed here, so
    // /mnt/x need not exist.
    run("global options first", {"--device", "/mnt/x", "--quiet", "info"}, Command::Info, {}, 0, "q", "/mnt/x");
    run("global options after", {"info", "--device=/mnt/x"}, Command::Info, {}, 0, {}, "/mnt/x");
    // Size 0 stands for automatic. It results both from leaving --size out and from spelling it
    // AUTO, so this word may be in capitals although the unit letters are strict about case.
    run("dump auto by default", {"dump-rom", "a.ws"}, Command::DumpRom, "a.ws");
    run("dump auto spelled", {"dump-rom", "a.ws", "--size", "AUTO"}, Command::DumpRom, "a.ws");
    // A small b means bits: 32 * 1024 * 1024 / 8 = 4194304 bytes, which is 0x400000. In the next
    // row 16M has no b and so counts bytes, giving 0x1000000.
    run("dump 32Mb", {"dump-rom", "a.ws", "--size", "32Mb"}, Command::DumpRom, "a.ws", 0x400000);
    run("dump --size=16M first", {"dump-rom", "--size=16M", "a.ws"}, Command::DumpRom, "a.ws", 0x1000000);
    // 256 * 1024 bits / 8 = 32768 bytes, or 0x8000, while 512K is already in bytes and gives
    // 0x80000.
    run("save 256Kbit", {"read-save", "s.sav", "--size", "256Kbit"}, Command::ReadSave, "s.sav", 0x8000);
    run("save 512K", {"read-save", "s.sav", "--size", "512K"}, Command::ReadSave, "s.sav", 0x80000);
    // 4 megabits are 512 KB, the largest SRAM.
    run("save 4Mb", {"read-save", "a", "--size", "4Mb"}, Command::ReadSave, "a", 0x80000);
    run("write-save verify", {"write-save", "s.sav", "--verify"}, Command::WriteSave, "s.sav", 0, "v");
    run("write-save force", {"write-save", "--force", "s.sav"}, Command::WriteSave, "s.sav", 0, "F");
    run("write-save no backup", {"write-save", "s.sav", "--no-backup", "--verify"}, Command::WriteSave, "s.sav", 0,
        "Bv");
    run("dump force", {"dump-rom", "a.ws", "--force"}, Command::DumpRom, "a.ws", 0, "F");
    run("dump verify json force", {"dump-rom", "--verify", "a.ws", "--json", "--force"}, Command::DumpRom, "a.ws", 0,
        "vjF");
    run("read-save force", {"read-save", "--force", "s.sav"}, Command::ReadSave, "s.sav", 0, "F");
    run("flash fast verify", {"flash", "--fast", "f.ws", "--verify"}, Command::Flash, "f.ws", 0, "fv");
    run("flash yes", {"flash", "f.ws", "--yes"}, Command::Flash, "f.ws", 0, "y");
    run("flash erase changed", {"flash", "f.ws", "--erase=changed", "--yes"}, Command::Flash, "f.ws", 0, "cy");
    // Whole-chip erase is the default, so spelling it out leaves the c switch off. When the option
    // is repeated the last one decides, which is why changed followed by chip ends with c off as
    // well.
    run("flash erase chip spelled", {"flash", "--erase", "chip", "f.ws"}, Command::Flash, "f.ws");
    run("flash erase last one counts", {"flash", "--erase=changed", "f.ws", "--erase=chip"}, Command::Flash, "f.ws");
    run("update yes", {"update-firmware", "--yes"}, Command::UpdateFirmware, {}, 0, "y");
    // After a bare -- the next argument is a file name even if it starts with a dash. Without it,
    // -odd.ws would be open to being read as an option.
    run("file after --", {"dump-rom", "--", "-odd.ws"}, Command::DumpRom, "-odd.ws");
    run("info json verbose", {"--verbose", "info", "--json"}, Command::Info, {}, 0, "Vj");
    // --latest-backup takes the place of FILE, so the command is complete with an empty file name.
    // Giving both is refused further down.
    run("write-save latest backup", {"write-save", "--latest-backup"}, Command::WriteSave, {}, 0, "L");
    run("flash latest backup, no copy", {"flash", "--latest-backup", "--no-backup"}, Command::Flash, {}, 0, "LB");
    run("backups json", {"backups", "--json"}, Command::Backups, {}, 0, "j");
    run("devices json", {"devices", "--json"}, Command::Devices, {}, 0, "j");
    run("read-save json", {"read-save", "s.sav", "--json"}, Command::ReadSave, "s.sav", 0, "j");
    run("write-save json", {"write-save", "s.sav", "--json", "--yes"}, Command::WriteSave, "s.sav", 0, "jy");
    run("flash json", {"flash", "f.ws", "--json"}, Command::Flash, "f.ws", 0, "j");
    run("update json", {"update-firmware", "--json"}, Command::UpdateFirmware, {}, 0, "j");
    run("dump verbose after", {"dump-rom", "a.ws", "--verbose"}, Command::DumpRom, "a.ws", 0, "V");

    // Builds a row that ends in help, the version or a usage error. The values after the kind
    // merely fill the columns, as parse() returns before it compares them.
    auto other = [](const char* name, QStringList args, K kind) {
        QTest::newRow(name) << args << kind << Command::None << QString() << 0 << QString() << QString();
    };
    other("help", {"--help"}, K::Help);
    other("help after command", {"dump-rom", "--help"}, K::Help);
    other("version", {"--version"}, K::Version);
    // An empty command line is an error, not a request for help, so a script that loses its
    // arguments does not see success.
    other("nothing", {}, K::UsageError);
    other("unknown command", {"frobnicate"}, K::UsageError);
    other("unknown global option", {"--bogus", "devices"}, K::UsageError);
    other("extra argument", {"devices", "extra"}, K::UsageError);
    other("missing file", {"dump-rom"}, K::UsageError);
    other("two files", {"dump-rom", "a", "b"}, K::UsageError);
    other("size without value", {"dump-rom", "a", "--size"}, K::UsageError);
    other("size empty", {"dump-rom", "a", "--size="}, K::UsageError);
    // 3Mb is well formed but is no entry of the ROM table. The two rows after it show that each
    // command has its own table: 128K is an SRAM size below the smallest ROM size, and 4MB is a
    // ROM size above the largest SRAM.
    other("ROM size 3Mb", {"dump-rom", "a", "--size", "3Mb"}, K::UsageError);
    other("ROM size spelled as a save", {"dump-rom", "a", "--size", "128K"}, K::UsageError);
    other("save size of a ROM", {"read-save", "a", "--size", "4MB"}, K::UsageError);
    other("lower-case unit", {"dump-rom", "a", "--size", "32mb"}, K::UsageError);
    other("size not for write-save", {"write-save", "a", "--size", "8K"}, K::UsageError);
    other("verify not for info", {"info", "--verify"}, K::UsageError);
    // --force is known to dump-rom, read-save and write-save, as rows above show, yet flash must
    // refuse it. An option is checked against the command it comes with, not just against the
    // names that exist.
    other("force not for flash", {"flash", "f.ws", "--force"}, K::UsageError);
    other("force with value", {"write-save", "s.sav", "--force=1"}, K::UsageError);
    other("no-backup not for read-save", {"read-save", "s.sav", "--no-backup"}, K::UsageError);
    other("no-backup not for dump-rom", {"dump-rom", "f.ws", "--no-backup"}, K::UsageError);
    other("latest-backup not for read-save", {"read-save", "s.sav", "--latest-backup"}, K::UsageError);
    other("latest-backup and a file", {"write-save", "s.sav", "--latest-backup"}, K::UsageError);
    // Options that belong to a command count only after it, unlike --device or --quiet, which may
    // come first. The row with --erase=changed before flash holds the same rule for an option with
    // a value.
    other("no-backup before the command", {"--no-backup", "write-save", "s.sav"}, K::UsageError);
    other("device without dir", {"devices", "--device"}, K::UsageError);
    other("flag with value", {"devices", "--quiet=1"}, K::UsageError);
    // With - as FILE the data itself goes to standard output. A JSON report on the same stream
    // would mix with it, so the pair is refused.
    other("json with read-save to standard output", {"read-save", "-", "--json"}, K::UsageError);
    other("json with dump-rom to standard output", {"dump-rom", "-", "--json"}, K::UsageError);
    other("verify not for read-save", {"read-save", "a", "--verify"}, K::UsageError);
    other("database without file", {"identify", "a", "--database"}, K::UsageError);
    other("identify without file", {"identify"}, K::UsageError);
    other("quiet and verbose", {"--quiet", "--verbose", "info"}, K::UsageError);
    other("erase mode unknown", {"flash", "f.ws", "--erase=sectors"}, K::UsageError);
    // The erase modes must match in case, unlike AUTO for --size.
    other("erase mode in capitals", {"flash", "f.ws", "--erase=CHANGED"}, K::UsageError);
    other("erase without mode", {"flash", "f.ws", "--erase"}, K::UsageError);
    other("erase not for dump-rom", {"dump-rom", "a.ws", "--erase=changed"}, K::UsageError);
    other("erase before the command", {"--erase=changed", "flash", "f.ws"}, K::UsageError);
}

// Compares one parsed argument list with its row. The checks narrow by kind: errors need a
// message, help and version need nothing more, and runs have every column compared.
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
    // The message has to be a single line, because the program prints it as one line followed by a
    // usage line, and binaryExitCodes counts exactly those two.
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
    // Each switch is compared with the presence of its letter, so a switch that is on without
    // being asked for fails just like one that is missing.
    QCOMPARE(o.quiet, flags.contains(QLatin1Char('q')));
    QCOMPARE(o.latestBackup, flags.contains(QLatin1Char('L')));
    QCOMPARE(o.verify, flags.contains(QLatin1Char('v')));
    QCOMPARE(o.fast, flags.contains(QLatin1Char('f')));
    QCOMPARE(o.yes, flags.contains(QLatin1Char('y')));
    QCOMPARE(o.force, flags.contains(QLatin1Char('F')));
    QCOMPARE(o.verbose, flags.contains(QLatin1Char('V')));
    QCOMPARE(o.json, flags.contains(QLatin1Char('j')));
    QCOMPARE(o.noBackup, flags.contains(QLatin1Char('B')));
    QCOMPARE(o.eraseChanged, flags.contains(QLatin1Char('c')));
    QCOMPARE(o.device, device);
}

// One text is read in three ways: as a plain byte count, as a ROM size and as an SRAM size. A text
// can be a valid count and still be 0 in both of the other columns.
void TestCliArguments::sizes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("bytes");  // -1: no size
    QTest::addColumn<int>("rom");       // 0: not a ROM dump size
    QTest::addColumn<int>("save");      // 0: not an SRAM size

    // Case says what is meant: B or no letter bytes, b or bit bits.
    QTest::newRow("16MB is bytes") << "16MB" << qint64(0x1000000) << 0x1000000 << 0;
    // 16 * 1024 * 1024 bits / 8 = 0x200000 bytes, an eighth of the 16MB in the row above. The two
    // texts differ only in the case of one letter, and both are valid ROM sizes.
    QTest::newRow("16Mb is bits") << "16Mb" << qint64(0x200000) << 0x200000 << 0;
    QTest::newRow("16M") << "16M" << qint64(0x1000000) << 0x1000000 << 0;
    QTest::newRow("16Mbit") << "16Mbit" << qint64(0x200000) << 0x200000 << 0;
    // 512 KB is the smallest ROM entry and also the largest SRAM entry, so both columns hold it.
    // The next two rows spell the same size in bytes.
    QTest::newRow("4Mb") << "4Mb" << qint64(0x80000) << 0x80000 << 0x80000;
    QTest::newRow("512KB") << "512KB" << qint64(0x80000) << 0x80000 << 0x80000;
    QTest::newRow("512K") << "512K" << qint64(0x80000) << 0x80000 << 0x80000;
    QTest::newRow("4M is 32 Mb") << "4M" << qint64(0x400000) << 0x400000 << 0;
    QTest::newRow("256Kbit") << "256Kbit" << qint64(0x8000) << 0 << 0x8000;
    QTest::newRow("256Kb") << "256Kb" << qint64(0x8000) << 0 << 0x8000;
    QTest::newRow("32KB") << "32KB" << qint64(0x8000) << 0 << 0x8000;
    QTest::newRow("64Kbit") << "64Kbit" << qint64(0x2000) << 0 << 0x2000;
    QTest::newRow("128Mb") << "128Mb" << qint64(0x1000000) << 0x1000000 << 0;
    // 1024 bits / 8 = 128 bytes. The general parser accepts the amount, but neither the ROM nor
    // the SRAM table holds it, so a caller that needs a table entry must not rely on parseSizeText
    // alone.
    QTest::newRow("1Kbit, an EEPROM size") << "1Kbit" << qint64(0x80) << 0 << 0;
    QTest::newRow("3MB, a header size") << "3MB" << qint64(0x300000) << 0 << 0;
    QTest::newRow("256KB ROM, a header size") << "256KB" << qint64(0x40000) << 0 << 0x40000;
    QTest::newRow("lower-case mb") << "16mb" << qint64(-1) << 0 << 0;
    QTest::newRow("lower-case k") << "512k" << qint64(-1) << 0 << 0;
    QTest::newRow("capital BIT") << "256KBIT" << qint64(-1) << 0 << 0;
    QTest::newRow("blank inside") << "4 Mb" << qint64(-1) << 0 << 0;
    // A bare number is refused even though 524288 is the byte count of a valid entry, because
    // without a unit letter it could mean bits or bytes.
    QTest::newRow("no unit") << "524288" << qint64(-1) << 0 << 0;
    QTest::newRow("binary prefix") << "4MiB" << qint64(-1) << 0 << 0;
    QTest::newRow("leading zero") << "04Mb" << qint64(-1) << 0 << 0;
    QTest::newRow("empty") << "" << qint64(-1) << 0 << 0;
    // In a regular expression $ also matches just before a final newline, so a pattern anchored
    // that way would let this text through. The row keeps the match tied to the very end.
    QTest::newRow("trailing newline") << "16MB\n" << qint64(-1) << 0 << 0;
}

void TestCliArguments::sizes()
{
    QFETCH(QString, text);
    QFETCH(qint64, bytes);
    QFETCH(int, rom);
    QFETCH(int, save);
    // The three parsers return an empty optional for a refused text. value_or turns that into the
    // number the table uses for refusal: -1 for the byte count and 0 for the other two.
    QCOMPARE(korvo::cli::parseSizeText(text).value_or(-1), bytes);
    QCOMPARE(korvo::cli::parseRomSize(text).value_or(0), rom);
    QCOMPARE(korvo::cli::parseSaveSize(text).value_or(0), save);
}

// The forms the usage texts list and the size a transfer announces come from
// the table.
void TestCliArguments::sizeNames()
{
    // The forms follow the order of the table and have no blank inside, since the parser refuses
    // "4 Mb". That leaves the blank free to separate one form from the next.
    QCOMPARE(korvo::cli::bitForms(korvo::romSizeChoices), QStringLiteral("4Mb 8Mb 16Mb 32Mb 64Mb 128Mb"));
    QCOMPARE(korvo::cli::byteForms(korvo::romSizeChoices), QStringLiteral("512KB 1MB 2MB 4MB 8MB 16MB"));
    QCOMPARE(korvo::cli::bitForms(korvo::sramSizeChoices), QStringLiteral("64Kbit 256Kbit 1Mbit 2Mbit 4Mbit"));
    QCOMPARE(korvo::cli::byteForms(korvo::sramSizeChoices), QStringLiteral("8KB 32KB 128KB 256KB 512KB"));
    // Entry 3 of the ROM table is 32 Mb, and 32 / 8 = 4 MB. Entry 1 of the SRAM table is 256 Kbit,
    // or 32 KB. The bits are written with "bit" here, also for ROM sizes.
    QCOMPARE(korvo::cli::bytesAndBits(korvo::romSizeChoices[3]), QStringLiteral("4 MB (32 Mbit)"));
    QCOMPARE(korvo::cli::bytesAndBits(korvo::sramSizeChoices[1]), QStringLiteral("32 KB (256 Kbit)"));
    // Every accepted form parses back to its entry.
    for (int i = 0; i < korvo::romSizeChoices.size(); ++i) {
        // Word i of either list belongs to table entry i, so splitting at blanks and taking word i
        // must give back the value of that entry, in bits and in bytes alike.
        for (const QString& form : {korvo::cli::bitForms(korvo::romSizeChoices),
                                    korvo::cli::byteForms(korvo::romSizeChoices)})
            QCOMPARE(korvo::cli::parseRomSize(form.split(QLatin1Char(' ')).at(i)).value_or(0),
                     korvo::romSizeChoices[i].value);
    }
}

namespace {

// What one run of the program left behind. The exit code stays -1 if the run did not end normally,
// which matches none of the codes the tests expect.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the program, waits for its end and collects both streams. An empty workDir keeps the
// working directory of the test; otherwise relative file names in the arguments resolve inside
// workDir.
Run runCli(const QStringList& args, const QString& workDir = QString())
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // KORVO_DEVICE names a device folder just as --device does. A value set on the machine running
    // the tests would change what the program finds, so it is taken out of the child's
    // environment.
    env.remove(QStringLiteral("KORVO_DEVICE"));
    process.setProcessEnvironment(env);
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.start(QStringLiteral(KORVO_CLI_BINARY), args);
    // Closes the child's standard input, so a program that asks a question reads the end of input
    // instead of waiting until the timeout.
    process.closeWriteChannel();
    Run run;
    // waitForFinished also returns false if the program could not be started, so a wrong path, a
    // crash and a run of over a minute all come back as the untouched Run.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    // Text only here: a Windows console program ends its lines with CRLF.
    run.out = process.readAllStandardOutput().replace("\r\n", "\n");
    run.err = process.readAllStandardError().replace("\r\n", "\n");
    return run;
}

} // namespace

// Exit code 0 is success, 1 a command that was understood but failed, and 2 a command line that
// was refused. An empty stdoutHas or stderrHas means that the stream's text is not searched.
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
    // The message quotes the refused text and lists the SRAM forms, since the command is
    // read-save. 32kb fails on its lower-case k, although 32 KB is an entry.
    QTest::newRow("bad size lists the forms")
        << QStringList{"read-save", "x.sav", "--size", "32kb"} << 2 << QByteArray()
        << QByteArray("\"32kb\" (auto, 64Kbit 256Kbit 1Mbit 2Mbit 4Mbit in bits, or 8KB 32KB 128KB 256KB 512KB in bytes")
        << true;
    QTest::newRow("dump finds no device") << QStringList{"--device", "@", "dump-rom", "x.ws", "--size", "4Mb"} << 1
                                          << QByteArray() << QByteArray("Can not found ZIR Driver.\n") << true;
    QTest::newRow("auto size finds no device") << QStringList{"--device", "@", "read-save", "x.sav"} << 1
                                               << QByteArray() << QByteArray("Can not found ZIR Driver.\n") << true;
    QTest::newRow("info finds no device") << QStringList{"--device", "@", "info"} << 1
                                          << QByteArray() << QByteArray("Can not found ZIR Driver.\n") << true;
    // --yes gets past the confirmation. The message must then name the missing input file, even
    // though no device answers either.
    QTest::newRow("write-save of a missing file") << QStringList{"--device", "@", "write-save", "none.sav", "--yes"} << 1
                                                  << QByteArray() << QByteArray("none.sav") << true;
    // No terminal on standard input (the test's) and no --yes: refused before anything else.
    QTest::newRow("write-save unattended") << QStringList{"--device", "@", "write-save", "none.sav"} << 2 << QByteArray()
                                           << QByteArray("write-save overwrites the cartridge's save; pass --yes")
                                           << true;
    QTest::newRow("flash unattended") << QStringList{"--device", "@", "flash", "none.ws"} << 2 << QByteArray()
                                      << QByteArray("flash erases the cartridge; pass --yes") << true;
    // Updating the firmware reports a missing device in words of its own, so this text differs
    // from the one in the rows above.
    QTest::newRow("update-firmware finds no device") << QStringList{"--device", "@", "update-firmware", "--yes"} << 1
                                                     << QByteArray() << QByteArray("Can not found device Driver.\n")
                                                     << true;
}

void TestCliArguments::binaryExitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, stdoutHas);
    QFETCH(QByteArray, stderrHas);
    QFETCH(bool, stdoutEmpty);

    QTemporaryDir device;
    // Kept apart from the device directory, so that the check for leftover files at the end sees
    // nothing but what the program wrote under a relative name such as x.ws.
    QTemporaryDir work;
    QVERIFY(device.isValid() && work.isValid());
    // The directory is created anew for each row, so the table cannot know its path. The anchors
    // limit the replacement to arguments that are exactly "@".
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
        // One line naming the fault; after a fault of the command line, the usage line.
        const QList<QByteArray> lines = run.err.trimmed().split('\n');
        // A refusal for want of --yes also ends with code 2, but its command line was well formed,
        // so no usage line follows and one line is expected instead of two.
        const bool unattended = run.err.contains("pass --yes to confirm");
        QCOMPARE(lines.size(), unattended ? 1 : 2);
        QVERIFY(lines.at(0).startsWith("korvo-cli: "));
        if (!unattended)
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
    // The entries with FILE pin down the placeholder along with the name, so a command whose
    // argument vanished from the list would fail too.
    for (const char* command :
         {"devices", "info", "dump-rom FILE", "read-save FILE", "write-save FILE", "flash FILE", "update-firmware", "backups",
          "--device DIR", "--quiet", "--verbose", "--json", "--version"})
        QVERIFY2(run.out.contains(command), command);
    // Every operation is built: none says it is not available.
    QCOMPARE(run.out.count("not available"), 0);
    // The bar between FILE and --latest-backup states the same either-or rule that the parse table
    // holds. Both synopses are matched whole, so adding or reordering an option means changing
    // these texts.
    QVERIFY(run.out.contains("flash FILE|--latest-backup [--fast] [--verify] [--yes]"));
    QVERIFY(run.out.contains("write-save FILE|--latest-backup [--verify] [--force] [--yes] [--no-backup]"));
}

// Each row pairs a command with words its own help must contain, so that the help of another
// command shown by mistake is likely to be noticed.
void TestCliArguments::commandHelp_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("mentions");
    QTest::newRow("devices") << "devices" << QByteArray("system link");
    QTest::newRow("info") << "info" << QByteArray("information report");
    QTest::newRow("dump-rom") << "dump-rom" << QByteArray("--verify");
    QTest::newRow("read-save") << "read-save" << QByteArray("SRAM");
    QTest::newRow("write-save") << "write-save" << QByteArray("--no-backup");
    QTest::newRow("flash") << "flash" << QByteArray("--erase=chip|changed");
    QTest::newRow("update-firmware") << "update-firmware" << QByteArray("--yes");
    QTest::newRow("identify") << "identify" << QByteArray("SHA-1");
    QTest::newRow("backups") << "backups" << QByteArray("newest first");
}

// `COMMAND --help` gives that command's usage, not the list of every command,
// and does nothing else (no device is looked for).
void TestCliArguments::commandHelp()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, mentions);
    QTemporaryDir device;
    QVERIFY(device.isValid());
    // The device directory is empty, so a command that went on to look for a device would fail
    // there. Exit code 0 and an empty standard error show that --help ended the run first.
    const Run run = runCli({QStringLiteral("--device"), device.path(), command, QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    // The blank after the command makes sure that its whole name is matched and not just the
    // beginning of a longer one.
    QVERIFY2(run.out.startsWith("Usage: korvo-cli " + command.toUtf8() + ' '), run.out.constData());
    QVERIFY2(run.out.contains(mentions), run.out.constData());
    QVERIFY2(!run.out.contains("Commands:"), run.out.constData());
    QVERIFY2(run.out.contains("--json"), run.out.constData());
}

// Runs the tests with a QCoreApplication and no GUI, so they need no display.
QTEST_GUILESS_MAIN(TestCliArguments)
#include "tst_cli_arguments.moc"
