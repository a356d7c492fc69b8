#include "operations/TransferRate.h"

#include <QtTest>

using korvo::TransferRate;

// The rate and time left that the terminal's bar and the window's label show.
class TestTransferRate : public QObject {
    Q_OBJECT

private slots:
    void rateAndTimeLeft_data();
    void rateAndTimeLeft();
    void measuredFromPhaseStart_data();
    void measuredFromPhaseStart();
};

void TestTransferRate::rateAndTimeLeft_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("expected");

    const qint64 kb = 1024;
    const qint64 mb = 1024 * kb;
    QTest::newRow("rate unknown") << qint64(0) << 16 * mb << -1.0 << QString();
    QTest::newRow("no time passed") << qint64(65536) << 4 * mb << 0.0 << QString();
    QTest::newRow("4 MB dump at 403.8 KB/s")
        << 2 * mb << 4 * mb << 403.8 * kb << QStringLiteral("403.8 KB/s  0:06 left");
    // 2.5 s left is shown as 3 s: the time is rounded up, never down to 0:00 early.
    QTest::newRow("rounded up") << qint64(0) << 5 * mb << 2.0 * mb << QStringLiteral("2.0 MB/s  0:03 left");
    QTest::newRow("minutes") << qint64(65536) << 512 * kb << 512.0 << QStringLiteral("512 B/s  14:56 left");
    QTest::newRow("over an hour") << qint64(0) << 16 * mb << 4.0 * kb << QStringLiteral("4.0 KB/s  68:16 left");
    QTest::newRow("finished") << 16 * mb << 16 * mb << 4.0 * mb << QStringLiteral("4.0 MB/s  0:00 left");
    // A last report past the total (a rounding of the sender) never shows negative time.
    QTest::newRow("past the total") << 17 * mb << 16 * mb << 1.0 * mb << QStringLiteral("1.0 MB/s  0:00 left");
}

void TestTransferRate::rateAndTimeLeft()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(double, rate);
    QFETCH(QString, expected);
    QCOMPARE(TransferRate::rateAndTimeLeft(done, total, rate), expected);
}

// The rate counts from the phase's start; before a start, or with no time
// passed, it is unknown.
void TestTransferRate::measuredFromPhaseStart_data()
{
    QTest::addColumn<qint64>("startMs");  // -1: no phase started
    QTest::addColumn<qint64>("nowMs");
    QTest::addColumn<qint64>("done");
    QTest::addColumn<double>("expected");

    QTest::newRow("no phase") << qint64(-1) << qint64(5000) << qint64(65536) << -1.0;
    QTest::newRow("no time passed") << qint64(5000) << qint64(5000) << qint64(65536) << -1.0;
    QTest::newRow("64 KB in 500 ms") << qint64(1000) << qint64(1500) << qint64(65536) << 131072.0;
    QTest::newRow("late start, 1 MB in 4 s") << qint64(100000) << qint64(104000) << qint64(1048576) << 262144.0;
}

void TestTransferRate::measuredFromPhaseStart()
{
    QFETCH(qint64, startMs);
    QFETCH(qint64, nowMs);
    QFETCH(qint64, done);
    QFETCH(double, expected);
    TransferRate rate;
    if (startMs >= 0)
        rate.start(startMs);
    QCOMPARE(rate.started(), startMs >= 0);
    QCOMPARE(rate.bytesPerSecond(done, nowMs), expected);
}

QTEST_GUILESS_MAIN(TestTransferRate)
#include "tst_transferrate.moc"
