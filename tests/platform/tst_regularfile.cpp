// Opening only what is a regular file, without ever waiting on what is not.

#include "platform/RegularFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

// Qt Test runs initTestCase once, before the other slots, so the tests share the one folder it
// fills. Each kind of entry has a name of its own there, and the stamp test edits a file that no
// row of kinds reads.
class TestRegularFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void kinds_data();
    void kinds();
    void stampFollowsTheFile();

private:
    QTemporaryDir m_dir;
};

void TestRegularFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile file(m_dir.filePath(QStringLiteral("plain.ws")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("0123456789"), qint64(10));
    file.close();
    QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("plain.ws")), m_dir.filePath(QStringLiteral("link.ws"))));
    // The link's target is a relative name, so it resolves inside the folder to the link itself,
    // and following it never reaches a file.
    QVERIFY(QFile::link(QStringLiteral("loop.ws"), m_dir.filePath(QStringLiteral("loop.ws"))));
    QCOMPARE(::mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("fifo.ws"))).constData(), 0600), 0);
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.ws")));
}

void TestRegularFile::kinds_data()
{
    QTest::addColumn<QString>("path");     // under the test's folder, unless absolute
    QTest::addColumn<QString>("problem");  // empty: opened
    QTest::newRow("a regular file") << "plain.ws" << "";
    QTest::newRow("a link to one") << "link.ws" << "";
    // Opened for reading, a FIFO would wait for a writer for ever.
    QTest::newRow("a FIFO") << "fifo.ws" << "not a regular file (a FIFO)";
    QTest::newRow("a folder") << "folder.ws" << "not a regular file (a folder)";
    QTest::newRow("an endless device") << "/dev/zero" << "not a regular file (a character device)";
    // From here on the expected text is the system's own wording of the error, ELOOP in this row
    // and ENOENT in the next.
    QTest::newRow("a link loop") << "loop.ws" << "Too many levels of symbolic links";
    QTest::newRow("nothing") << "missing.ws" << "No such file or directory";
}

void TestRegularFile::kinds()
{
    QFETCH(QString, path);
    QFETCH(QString, problem);
    if (!path.startsWith(QLatin1Char('/')))
        path = m_dir.filePath(path);
    QFile file;
    korvo::FileStamp opened;
    QCOMPARE(korvo::openRegularFile(path, file, &opened), problem);
    QCOMPARE(file.isOpen(), problem.isEmpty());
    // Stamping by path alone must give the same problem text as opening, and for a good file the
    // same stamp as the one taken with the open file.
    korvo::FileStamp seen;
    QCOMPARE(korvo::stampRegularFile(path, seen), problem);
    if (problem.isEmpty()) {
        QCOMPARE(file.readAll(), QByteArray("0123456789"));
        QCOMPARE(opened.size, qint64(10));
        QVERIFY(opened == seen);
    }
}

// An edit that keeps the size and puts the modification time back still
// changes the stamp (the status change time moves).
void TestRegularFile::stampFollowsTheFile()
{
    const QString path = m_dir.filePath(QStringLiteral("edited.ws"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("abcd"), qint64(4));
    file.close();
    korvo::FileStamp before;
    QCOMPARE(korvo::stampRegularFile(path, before), QString());
    QTest::qSleep(20);  // beyond the file system's time step
    // ReadWrite, unlike WriteOnly, does not cut the file, so four bytes overwrite four and the
    // size stays 4.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QCOMPARE(file.write("abce"), qint64(4));
    file.close();
    // UTIME_OMIT leaves the access time alone. The modification time is split back into seconds
    // and the rest: 1700000000123456789 ns becomes 1700000000 s and 123456789 ns.
    const timespec times[2] = {{0, UTIME_OMIT},
                               {time_t(before.modifiedNs / 1000000000), long(before.modifiedNs % 1000000000)}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    korvo::FileStamp after;
    QCOMPARE(korvo::stampRegularFile(path, after), QString());
    // Size and modification time must first prove equal, or the last check could pass without the
    // status change time having any part in it.
    QCOMPARE(after.size, before.size);
    QCOMPARE(after.modifiedNs, before.modifiedNs);
    QVERIFY(after != before);
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
