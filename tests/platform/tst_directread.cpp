/*
 * Checks reads that must obey O_DIRECT's alignment rules, from the plain arithmetic up to real
 * files. alignedWindow widens a byte range to whole sectors, AlignedBuffer supplies memory at a
 * matching address, and readThroughWindow uses both to deliver just the bytes asked for. The tests
 * that need a real file get it from directFile, which writes a known pattern and probes whether
 * the file system takes O_DIRECT; where it doesn't, they skip instead of failing.
 */
#include "platform/AlignedBuffer.h"
#include "platform/DirectRead.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace korvo;

namespace {

// Each byte differs from its neighbours, so a copy from the wrong place shows.
QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // Without the i / 251 term the bytes would repeat every 256, and a read that is off by a whole
    // sector would go unnoticed. With it, byte 0 is 0 but byte 4096 is (28672 + 16) & 0xFF = 16.
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

} // namespace

// QtTest runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. directFile is under plain private, so it isn't run as a test.
class TestDirectRead : public QObject {
    Q_OBJECT

private slots:
    void window_data();
    void window();
    void bufferAlignment_data();
    void bufferAlignment();
    void direct4096_data();
    void direct4096();
    void windowMeetsKernelRule();
    void rejectsBadArguments();

private:
    // A file on a file system that accepts O_DIRECT, or an empty string.
    QString directFile(QTemporaryDir& dir, const QByteArray& content);
};

void TestDirectRead::window_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("length");
    // The window expected has its start rounded down and its end rounded up to a multiple of this.
    QTest::addColumn<qint64>("alignment");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("size");

    // The protocol's 1024-aligned offsets on a 4096-byte-sector disk.
    QTest::newRow("answer on 4096 sectors") << qint64(0) << qint64(1024) << qint64(4096) << qint64(0) << qint64(4096);
    QTest::newRow("1024 inside a sector") << qint64(1024) << qint64(1024) << qint64(4096) << qint64(0) << qint64(4096);
    QTest::newRow("identity at 0x8000") << qint64(0x8000) << qint64(16) << qint64(4096) << qint64(0x8000) << qint64(4096);
    // Bytes 4095 and 4096 lie in different sectors: the start goes down to 0 and the end, 4097, up
    // to 8192.
    QTest::newRow("two bytes across a boundary") << qint64(4095) << qint64(2) << qint64(4096) << qint64(0) << qint64(8192);
    QTest::newRow("bank already aligned") << qint64(0x20000) << qint64(0x10000) << qint64(4096) << qint64(0x20000) << qint64(0x10000);
    QTest::newRow("512-byte sectors") << qint64(1024) << qint64(1024) << qint64(512) << qint64(1024) << qint64(1024);
    // 3000 bytes end inside the sixth 512-byte sector, so the window ends at 6 * 512 = 3072.
    QTest::newRow("odd save length") << qint64(0) << qint64(3000) << qint64(512) << qint64(0) << qint64(3072);
    // An empty range stays empty; it isn't widened to one sector.
    QTest::newRow("nothing wanted") << qint64(4096) << qint64(0) << qint64(4096) << qint64(4096) << qint64(0);
    QTest::newRow("no alignment") << qint64(100) << qint64(1) << qint64(1) << qint64(100) << qint64(1);
}

void TestDirectRead::window()
{
    QFETCH(qint64, offset);
    QFETCH(qint64, length);
    QFETCH(qint64, alignment);
    QFETCH(qint64, start);
    QFETCH(qint64, size);
    const ReadWindow w = alignedWindow(offset, length, alignment);
    QCOMPARE(w.start, start);
    QCOMPARE(w.size, size);
}

void TestDirectRead::bufferAlignment_data()
{
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QList<int>>("alignments");
    QTest::newRow("grows") << QList<int>{1024, 65536, 200000} << QList<int>{4096, 4096, 4096};
    QTest::newRow("shrinks in place") << QList<int>{65536, 1024} << QList<int>{4096, 4096};
    // The size stays the same here, so a reserve that compared only sizes would keep a block
    // aligned to 512 where 65536 is now needed.
    QTest::newRow("stricter alignment") << QList<int>{1024, 1024} << QList<int>{512, 65536};
}

void TestDirectRead::bufferAlignment()
{
    QFETCH(QList<int>, sizes);
    QFETCH(QList<int>, alignments);
    // One buffer serves all steps of a row, so each reserve starts from what the previous one
    // left.
    AlignedBuffer buffer;
    for (int i = 0; i < sizes.size(); ++i) {
        QVERIFY(buffer.reserve(sizes[i], alignments[i]));
        QVERIFY(buffer.data());
        QVERIFY(buffer.size() >= std::size_t(sizes[i]));
        QCOMPARE(reinterpret_cast<quintptr>(buffer.data()) % quintptr(alignments[i]), quintptr(0));
        // The whole size is writable (AddressSanitizer checks the bounds).
        memset(buffer.data(), 0xA5, std::size_t(sizes[i]));
    }
}

// The probe opens the file exactly as the tests do later, because support for O_DIRECT depends on
// the file system behind the temporary directory.
QString TestDirectRead::directFile(QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath(QStringLiteral("direct.bin"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    // QFile may still hold the bytes in its own buffer; closing hands them to the kernel before
    // another descriptor reads the file.
    file.close();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECT | O_CLOEXEC);
    if (fd < 0)
        return QString();
    ::close(fd);
    return path;
}

void TestDirectRead::direct4096_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<bool>("pageAlignedDest");
    // File of 10000 bytes, read as if its disk had 4096-byte sectors.
    QTest::newRow("1024 at 1024") << qint64(1024) << qint64(1024) << qint64(1024) << false;
    QTest::newRow("2048 across a sector boundary") << qint64(3072) << qint64(2048) << qint64(2048) << false;
    // The file ends at 10000, so the sector at 8192 delivers 10000 - 8192 = 1808 bytes.
    QTest::newRow("last sector, short file") << qint64(8192) << qint64(4096) << qint64(1808) << false;
    QTest::newRow("1024 ending past EOF") << qint64(9216) << qint64(1024) << qint64(784) << false;
    QTest::newRow("unaligned few bytes") << qint64(5001) << qint64(3) << qint64(3) << false;
    QTest::newRow("beyond EOF") << qint64(12288) << qint64(1024) << qint64(0) << false;
    // Whole sectors into a page-aligned buffer are read straight into it.
    QTest::newRow("whole sectors, straight") << qint64(0) << qint64(8192) << qint64(8192) << true;
    QTest::newRow("whole sectors, short file, straight") << qint64(4096) << qint64(8192) << qint64(5904) << true;
    // The buffer's address would allow a straight read, but the range from 1024 to 5120 neither
    // starts nor ends on a sector, so the window from 0 to 8192 is needed.
    QTest::newRow("unaligned range, page-aligned buffer") << qint64(1024) << qint64(4096) << qint64(4096) << true;
}

void TestDirectRead::direct4096()
{
    QFETCH(qint64, offset);
    QFETCH(qint64, length);
    QFETCH(qint64, expected);
    QFETCH(bool, pageAlignedDest);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray content = pattern(10000);
    const QString path = directFile(dir, content);
    if (path.isEmpty())
        QSKIP("the temporary directory's file system refuses O_DIRECT");

    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECT | O_CLOEXEC);
    QVERIFY(fd >= 0);
    AlignedBuffer buffer;
    AlignedBuffer pageAligned;
    QVERIFY(pageAligned.reserve(std::size_t(length) + 1, 4096));
    // A QByteArray's data is never page-aligned, so it takes the window.
    char* to = pageAlignedDest ? reinterpret_cast<char*>(pageAligned.data()) : nullptr;
    QByteArray owned(int(length), '\x5A');
    if (to)
        memset(to, 0x5A, std::size_t(length));
    else
        to = owned.data();
    // Starts at a value no success reports, so the check for 0 shows that the call stored it.
    int error = -1;
    const qint64 got = readThroughWindow(fd, to, length, offset, 4096, buffer, &error);
    ::close(fd);
    const QByteArray dest(to, int(length));

    QCOMPARE(error, 0);
    QCOMPARE(got, expected);
    QCOMPARE(dest.left(int(got)), content.mid(int(offset), int(got)));
    // Through the window, bytes beyond what the file delivered are left as
    // they were (a straight read may have filled them from the last sector).
    if (!pageAlignedDest)
        QCOMPARE(dest.mid(int(got)), QByteArray(int(length - got), '\x5A'));
}

void TestDirectRead::windowMeetsKernelRule()
{
    // Where the kernel refuses an unaligned O_DIRECT read, the window read
    // of the same bytes must still succeed.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray content = pattern(10000);
    const QString path = directFile(dir, content);
    if (path.isEmpty())
        QSKIP("the temporary directory's file system refuses O_DIRECT");
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECT | O_CLOEXEC);
    QVERIFY(fd >= 0);

    AlignedBuffer raw;
    QVERIFY(raw.reserve(4096, 4096));
    errno = 0;
    // The buffer is page-aligned, so only the offset 1000 and the length 100 break the kernel's
    // rule.
    const ssize_t n = ::pread(fd, raw.data(), 100, 1000);
    // Saved at once, since a later call such as close may overwrite errno.
    const int rawError = errno;
    if (n >= 0) {
        ::close(fd);
        QSKIP("this file system does not enforce O_DIRECT alignment");
    }
    QCOMPARE(rawError, EINVAL);

    AlignedBuffer buffer;
    QByteArray dest(100, '\0');
    int error = -1;
    // The same 100 bytes at 1000, now read by way of the sector from 0 to 4096.
    const qint64 got = readThroughWindow(fd, dest.data(), 100, 1000, 4096, buffer, &error);
    ::close(fd);
    QCOMPARE(error, 0);
    QCOMPARE(got, qint64(100));
    QCOMPARE(dest, content.mid(1000, 100));
}

void TestDirectRead::rejectsBadArguments()
{
    AlignedBuffer buffer;
    char dest[16];
    int error = 0;
    QCOMPARE(readThroughWindow(0, dest, 16, -1, 4096, buffer, &error), qint64(-1));
    QCOMPARE(error, EINVAL);
    // Cleared so that the EINVAL of the first call can't stand in for the second call's result.
    error = 0;
    QCOMPARE(readThroughWindow(-1, dest, 16, 0, 4096, buffer, &error), qint64(-1));
    QCOMPARE(error, EBADF);
}

QTEST_GUILESS_MAIN(TestDirectRead)
#include "tst_directread.moc"
