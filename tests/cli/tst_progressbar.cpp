/*
 * Tests the progress bar in two ways. The static functions format() and formatWait() are pure text
 * builders, checked from tables of input and expected line. Drawing is checked with a real bar
 * that writes to a temporary file and takes its time from a variable the test advances, so
 * throttling and speed come out the same on any machine. The file is then read back and split into
 * its separate draws.
 */
#include "cli/ProgressBar.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

class TestProgressBar : public QObject {
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void formatWait_data();
    void formatWait();
    void throttledAndCleared();
};

void TestProgressBar::format_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("expected");

    // Held as qint64 so that the products have the column's type; QTest requires a row's values to
    // match their column types exactly.
    const qint64 mb = 1024 * 1024;
    // A negative rate means unknown: both the speed and the time left are then omitted.
    QTest::newRow("start, rate unknown")
        << qint64(0) << 16 * mb << -1.0 << "[------------------------]   0%  0 B / 16.0 MB";
    // Half of the 24 cells is 12; the 8 MB remaining at 1 MB/s take 8 seconds.
    QTest::newRow("half at 1 MB/s")
        << 8 * mb << 16 * mb << double(mb) << "[############------------]  50%  8.0 MB / 16.0 MB  1.0 MB/s  0:08 left";
    // 65536 of 524288 is 12.5 %, shown rounded down as 12, and fills 3 of 24 cells. The remaining
    // 458752 bytes at 512 B/s take 896 s, which is 14:56.
    QTest::newRow("small save, minutes left")
        << qint64(65536) << qint64(524288) << 512.0
        << "[###---------------------]  12%  64.0 KB / 512.0 KB  512 B/s  14:56 left";
    QTest::newRow("done") << 16 * mb << 16 * mb << double(4 * mb)
                          << "[########################] 100%  16.0 MB / 16.0 MB  4.0 MB/s  0:00 left";
}

void TestProgressBar::format()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(double, rate);
    QFETCH(QString, expected);
    QCOMPARE(korvo::cli::ProgressBar::format(done, total, rate), expected);
}

// The flash chip's erase: elapsed time, in whole seconds, against the chip's
// typical erase time, or against the time limit when the chip's is unknown.
void TestProgressBar::formatWait_data()
{
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<qint64>("estimateMs");
    QTest::addColumn<QString>("expected");
    QTest::newRow("start") << qint64(0) << qint64(0) << "[------------------------]  erasing 0:00 (time limit 1:20)";
    // 23.9 s of the 80 s limit gives 7.17 of 24 cells, drawn as 7; the seconds are cut to 23.
    QTest::newRow("23.9 s") << qint64(23900) << qint64(0) << "[#######-----------------]  erasing 0:23 (time limit 1:20)";
    // The bar stops at full width while the elapsed time keeps counting.
    QTest::newRow("past the limit") << qint64(95000) << qint64(0)
                                    << "[########################]  erasing 1:35 (time limit 1:20)";
    // Elapsed time rounds down (25.6 s to 0:25), but the typical time rounds up (51.2 s to 0:52).
    QTest::newRow("half the typical 51.2 s") << qint64(25600) << qint64(51200)
                                             << "[############------------]  erasing 0:25 of about 0:52";
    QTest::newRow("past the typical time") << qint64(60000) << qint64(51200)
                                           << "[########################]  erasing 1:00 of about 0:52";
}

void TestProgressBar::formatWait()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(qint64, estimateMs);
    QFETCH(QString, expected);
    // 80000 ms is the time limit, the 1:20 in the rows without an estimate.
    QCOMPARE(korvo::cli::ProgressBar::formatWait(elapsedMs, estimateMs, 80000), expected);
}

void TestProgressBar::throttledAndCleared()
{
    // A real file (binary, so every '\r' stays as written), read back at the end.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::FILE* out = std::fopen(QFile::encodeName(dir.filePath(QStringLiteral("bar"))).constData(), "wb+");
    QVERIFY(out);
    qint64 now = 1000;
    {
        // The clock captures now by reference, so changing the variable moves the bar's time. The
        // inner scope destroys the bar before the file is measured, so anything written on
        // destruction would be noticed too.
        korvo::cli::ProgressBar bar(out, [&now]() { return now; });
        bar.clear();  // nothing shown: nothing written
        std::fflush(out);
        QCOMPARE(std::ftell(out), 0L);

        // Starts the timing before the clock moves; the speed checked at the end counts 500 ms
        // from here.
        bar.startPhase();
        now += 500;
        bar.update(65536, 262144);  // drawn
        now += 50;
        bar.update(131072, 262144);  // within 100 ms of the last: skipped
        now += 60;
        // 110 ms after the last draw, but 60 ms after the skipped call: the interval must be
        // measured from the last draw.
        bar.update(196608, 262144);  // drawn
        now += 1;
        bar.update(262144, 262144);  // the last step is always drawn
        bar.clear();
    }
    std::fflush(out);
    const long size = std::ftell(out);
    QVERIFY(size > 0);
    std::rewind(out);
    QByteArray text(int(size), '\0');
    QCOMPARE(std::fread(text.data(), 1, size_t(size), out), size_t(size));
    std::fclose(out);

    // A draw begins with a carriage return, so splitting there separates them.
    const QList<QByteArray> draws = text.split('\r');
    // "" before the first \r, then three drawn bars and the clear.
    QCOMPARE(draws.size(), 5);
    QVERIFY(draws.at(1).contains(" 25%"));
    QVERIFY(draws.at(2).contains(" 75%"));
    QVERIFY(draws.at(3).contains("100%"));
    QVERIFY(!text.contains(" 50%"));
    // The clear is a carriage return followed by the terminal sequence that erases to the end of
    // the line.
    QCOMPARE(draws.at(4), QByteArray("\033[K"));
    // 64 KB in 500 ms: 128 KB/s.
    QVERIFY2(draws.at(1).contains("128.0 KB/s"), draws.at(1).constData());
}

QTEST_GUILESS_MAIN(TestProgressBar)
#include "tst_progressbar.moc"
