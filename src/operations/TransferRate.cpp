/*
 * Turns byte counts and clock readings into progress figures and their wording. Only the rate
 * depends on the stored start time; a negative rate, meaning unknown, passes through the time-left
 * figure and ends as an empty string.
 */
#include "operations/TransferRate.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace korvo {

double TransferRate::bytesPerSecond(qint64 done, qint64 nowMs) const
{
    const qint64 elapsed = nowMs - m_startMs;
    if (m_startMs < 0 || elapsed <= 0)
        return -1.0;
    return static_cast<double>(done) * 1000.0 / static_cast<double>(elapsed);
}

qint64 TransferRate::secondsLeft(qint64 done, qint64 total, double bytesPerSecond)
{
    if (bytesPerSecond <= 0.0)
        return -1;
    // A `done` beyond `total` gives a negative count here; the clamp below makes it 0, so it is
    // not taken for the unknown -1.
    const qint64 left = static_cast<qint64>(std::ceil(static_cast<double>(total - done) / bytesPerSecond));
    return std::max<qint64>(0, left);
}

QString TransferRate::rateAndTimeLeft(qint64 done, qint64 total, double bytesPerSecond)
{
    const qint64 left = secondsLeft(done, total, bytesPerSecond);
    if (left < 0)
        return QString();
    return QStringLiteral("%1/s  ").arg(amount(bytesPerSecond)) + timeLeft(left);
}

QString TransferRate::timeLeft(qint64 seconds)
{
    return QCoreApplication::translate("TransferRate", "%1 left").arg(duration(seconds));
}

QString TransferRate::amount(double bytes)
{
    // The unit is chosen before rounding, so 1048575 bytes reads "1024.0 KB".
    if (bytes >= 1024.0 * 1024.0)
        return QString::number(bytes / (1024.0 * 1024.0), 'f', 1) + QLatin1String(" MB");
    if (bytes >= 1024.0)
        return QString::number(bytes / 1024.0, 'f', 1) + QLatin1String(" KB");
    return QString::number(static_cast<qint64>(bytes)) + QLatin1String(" B");
}

QString TransferRate::eraseTime(qint64 elapsedMs, qint64 estimateMs, qint64 limitMs)
{
    const QString elapsed = duration(std::max<qint64>(0, elapsedMs) / 1000);
    // The estimate rounds up while elapsed time rounds down: 50200 ms shows as 0:51, and one below
    // a second as 0:01.
    if (estimateMs > 0)
        return QCoreApplication::translate("TransferRate", "erasing %1 of about %2")
            .arg(elapsed, duration((estimateMs + 999) / 1000));
    return QCoreApplication::translate("TransferRate", "erasing %1 (time limit %2)").arg(elapsed, duration(limitMs / 1000));
}

QString TransferRate::duration(qint64 seconds)
{
    // Minutes do not roll over into hours: 3725 seconds gives "62:05".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace korvo
