// The user's data and cache folders as the environment names them (the XDG
// rule: a variable that is unset, empty or relative is ignored).

#include "platform/UserFolders.h"

#include <QtTest>

// Both folders are tested from one table: a row sets the two XDG variables to the same value, so
// the data and cache columns differ just where the fallback under HOME is taken.
class TestUserFolders : public QObject {
    Q_OBJECT
private slots:
    void fromTheEnvironment_data();
    void fromTheEnvironment();
};

void TestUserFolders::fromTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("xdg");    // XDG_DATA_HOME and XDG_CACHE_HOME; "<unset>": not set
    QTest::addColumn<QByteArray>("home");   // "<unset>": not set
    QTest::addColumn<QString>("data");      // empty: no folder
    QTest::addColumn<QString>("cache");

    QTest::newRow("absolute") << QByteArray("/srv/u/x") << QByteArray("/home/u") << "/srv/u/x" << "/srv/u/x";
    // The trailing slash is dropped from the result, and an absolute XDG value needs no HOME at
    // all.
    QTest::newRow("absolute, no HOME") << QByteArray("/srv/u/x/") << QByteArray("<unset>") << "/srv/u/x" << "/srv/u/x";
    QTest::newRow("unset") << QByteArray("<unset>") << QByteArray("/home/u") << "/home/u/.local/share"
                           << "/home/u/.cache";
    QTest::newRow("empty") << QByteArray("") << QByteArray("/home/u") << "/home/u/.local/share" << "/home/u/.cache";
    QTest::newRow("relative is ignored") << QByteArray("share") << QByteArray("/home/u") << "/home/u/.local/share"
                                         << "/home/u/.cache";
    // HOME ends in a slash here, which must not be doubled when the fallback is appended.
    QTest::newRow("dot-relative is ignored") << QByteArray("./x") << QByteArray("/home/u/") << "/home/u/.local/share"
                                             << "/home/u/.cache";
    QTest::newRow("neither") << QByteArray("<unset>") << QByteArray("<unset>") << "" << "";
    QTest::newRow("relative, no HOME") << QByteArray("share") << QByteArray("<unset>") << "" << "";
    // HOME is held to the same rule as the XDG variables: a relative one names no folder, so
    // nothing is left to fall back on.
    QTest::newRow("relative, relative HOME") << QByteArray("share") << QByteArray("home/u") << "" << "";
    QTest::newRow("empty HOME") << QByteArray("<unset>") << QByteArray("") << "" << "";
    // Never "//.local/share".
    QTest::newRow("HOME is /") << QByteArray("<unset>") << QByteArray("/") << "/.local/share" << "/.cache";
}

void TestUserFolders::fromTheEnvironment()
{
#ifdef Q_OS_WIN
    QSKIP("Windows takes Qt's AppData folders");
#else
    QFETCH(QByteArray, xdg);
    QFETCH(QByteArray, home);
    QFETCH(QString, data);
    QFETCH(QString, cache);
    // Unset and empty are different states of a variable, so the table marks the first with a text
    // of its own. The environment outlives a row, which is why each row sets or clears all three
    // variables.
    const auto set = [](const char* name, const QByteArray& value) {
        if (value == "<unset>")
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("XDG_DATA_HOME", xdg);
    set("XDG_CACHE_HOME", xdg);
    set("HOME", home);
    const korvo::UserFolder dataFolder = korvo::userDataFolder();
    const korvo::UserFolder cacheFolder = korvo::userCacheFolder();
    QCOMPARE(dataFolder.path, data);
    // exists() says that the environment names a folder, not that one is on the disk: the row
    // "absolute" expects true for /srv/u/x, which the test never makes.
    QCOMPARE(dataFolder.exists(), !data.isEmpty());
    // The variable's name is reported even when its value was ignored or no folder came out.
    QCOMPARE(QByteArray(dataFolder.variable), QByteArray("XDG_DATA_HOME"));
    QCOMPARE(cacheFolder.path, cache);
    QCOMPARE(cacheFolder.exists(), !cache.isEmpty());
    QCOMPARE(QByteArray(cacheFolder.variable), QByteArray("XDG_CACHE_HOME"));
#endif
}

QTEST_GUILESS_MAIN(TestUserFolders)
#include "tst_userfolders.moc"
