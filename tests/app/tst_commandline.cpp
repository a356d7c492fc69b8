// korvo's own arguments: --help and --version stop it before a window opens;
// anything else (Qt's options, a file name) leaves it to start as usual.

#include "app/CommandLine.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

#include <vector>

using namespace korvo;

// QtTest keeps each cell of a data table by its meta type, so the enum has to be declared before
// action_data can make a column of it.
Q_DECLARE_METATYPE(korvo::CommandLineAction)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs a slot once for each row its _data slot adds and pairs the two by name, so they
    // must be renamed together.
    void action_data();
    void action();
    void printsWithoutADisplay_data();
    void printsWithoutADisplay();
};

void TestCommandLine::action_data()
{
    QTest::addColumn<QStringList>("args");  // after the program's name
    QTest::addColumn<CommandLineAction>("action");

    QTest::newRow("none") << QStringList{} << CommandLineAction::Run;
    QTest::newRow("--help") << QStringList{"--help"} << CommandLineAction::Help;
    QTest::newRow("-h") << QStringList{"-h"} << CommandLineAction::Help;
    QTest::newRow("--version") << QStringList{"--version"} << CommandLineAction::Version;
    QTest::newRow("a file name") << QStringList{"game.wsc"} << CommandLineAction::Run;
    QTest::newRow("after a file name") << QStringList{"game.wsc", "--version"} << CommandLineAction::Version;
    // The value of -platform is passed over like a file name, and the search goes on to the third
    // argument.
    QTest::newRow("after Qt's options") << QStringList{"-platform", "offscreen", "--help"} << CommandLineAction::Help;
    QTest::newRow("the first one counts") << QStringList{"--version", "--help"} << CommandLineAction::Version;
    // A -- ends the options: what follows is an ordinary argument, even when it reads --help.
    QTest::newRow("after --") << QStringList{"--", "--help"} << CommandLineAction::Run;
    // The whole word has to match; a test for the beginning alone would take --helpful for --help.
    QTest::newRow("a longer word") << QStringList{"--helpful", "--versions"} << CommandLineAction::Run;
}

void TestCommandLine::action()
{
    QFETCH(QStringList, args);
    QFETCH(CommandLineAction, action);
    // Owns the bytes that argv points into, so it must outlive the call. The program's name comes
    // first, as in a real argv.
    std::vector<QByteArray> storage{QByteArrayLiteral("korvo")};
    for (const QString& arg : args)
        storage.push_back(arg.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& arg : storage)
        argv.push_back(arg.constData());
    // The closing null pointer is not counted in argc, which is why the count comes from storage:
    // for "game.wsc", "--version" argc is 3 and argv holds 4 pointers.
    argv.push_back(nullptr);
    QCOMPARE(commandLineAction(int(storage.size()), argv.data()), action);
}

void TestCommandLine::printsWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("lang");      // KORVO_LANG, or empty
    QTest::addColumn<QString>("first");     // the first line of standard output
    QTest::addColumn<QString>("contains");  // and a line it holds

    const QString version = QStringLiteral("korvo " KORVO_VERSION);
    QTest::newRow("--version") << QStringList{"--version"} << "" << version << version;
    QTest::newRow("--help") << QStringList{"--help"} << "" << "Usage: korvo [--help | --version]"
                            << "  KORVO_LANG=LANG    the window's language: en, chs (Chinese), jpn (Japanese) or source";
    QTest::newRow("-h after a file name") << QStringList{"game.wsc", "-h"} << "" << "Usage: korvo [--help | --version]"
                                          << "The same operations from a terminal: korvo-cli --help. The manual: man korvo.";
    // The build's Japanese catalogue, chosen by KORVO_LANG.
    QTest::newRow("--help in Japanese") << QStringList{"--help"} << "jpn" << "使い方：korvo [--help | --version]"
                                        << "オプション：";
    // The version line is not translated: the Japanese row expects the same text as the one
    // without KORVO_LANG.
    QTest::newRow("--version in Japanese") << QStringList{"--version"} << "jpn" << version << version;
}

// The built program, with the X11 platform and no display to open: had it
// made its QApplication it would have ended with an error instead.
void TestCommandLine::printsWithoutADisplay()
{
    QFETCH(QStringList, args);
    QFETCH(QString, lang);
    QFETCH(QString, first);
    QFETCH(QString, contains);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // An inherited value such as offscreen would let a QApplication start without a display, and
    // the test would then prove nothing.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // LC_ALL outranks the other locale variables, so the rows without KORVO_LANG do not depend on
    // the locale of the machine.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // A KORVO_LANG set in the shell that runs the test would otherwise reach the program.
    if (lang.isEmpty())
        env.remove(QStringLiteral("KORVO_LANG"));
    else
        env.insert(QStringLiteral("KORVO_LANG"), lang);
    QProcess korvo;
    korvo.setProcessEnvironment(env);
    korvo.start(QStringLiteral(KORVO_EXECUTABLE), args);
    // Also false when the program could not be started at all.
    QVERIFY(korvo.waitForFinished(60000));
    const QString out = QString::fromUtf8(korvo.readAllStandardOutput());
    const QString err = QString::fromUtf8(korvo.readAllStandardError());
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(korvo.exitStatus(), QProcess::NormalExit);
    QVERIFY2(korvo.exitCode() == 0, qPrintable(err));
    const QStringList lines = out.split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), first);
    // Compares whole lines, not parts of them, so the leading blanks in an expected line count.
    QVERIFY2(lines.contains(contains), qPrintable(out));
    QVERIFY2(out.endsWith(QLatin1Char('\n')), qPrintable(out));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
