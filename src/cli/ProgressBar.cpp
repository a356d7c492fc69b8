/*
 * Draws a transfer's or a wait's progress on one terminal line, over and over in place. update and
 * updateWait drop calls that come too soon, build the text with the static format functions and
 * pass it to draw, which alone writes the bar. clear takes the line away so that other text can be
 * printed. The clock is a parameter, and the redraw interval and the rate both depend on it.
 */
#include "cli/ProgressBar.h"

#include "operations/TransferRate.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace korvo::cli {

namespace {

constexpr qint64 kRedrawIntervalMs = 100;
constexpr int kBarWidth = 24;

// A steady clock does not jump when the system time is set, so intervals and rates hold.
qint64 steadyNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString bar(double fraction)
{
    // Rounded down, so only 1.0 fills the bar: 0.5 gives 12 marks, 0.99 gives 23. The callers cap
    // the fraction at 1.0, which keeps the number of dashes from going negative.
    const int filled = static_cast<int>(fraction * kBarWidth);
    return QLatin1Char('[') + QString(filled, QLatin1Char('#')) + QString(kBarWidth - filled, QLatin1Char('-'))
           + QLatin1Char(']');
}

} // namespace

ProgressBar::ProgressBar(std::FILE* out, NowMs nowMs)
    : m_out(out), m_nowMs(nowMs ? std::move(nowMs) : NowMs(steadyNowMs))
{
}

void ProgressBar::startPhase()
{
    m_rate.start(m_nowMs());
}

QString ProgressBar::format(qint64 done, qint64 total, double bytesPerSecond)
{
    // A total of 0 shows an empty bar instead of dividing by zero. 3 of 4 bytes give 0.75: 18
    // marks and 75%.
    const double fraction = total > 0 ? std::min(1.0, static_cast<double>(done) / static_cast<double>(total)) : 0.0;
    QString text = bar(fraction);
    text += QStringLiteral(" %1%").arg(static_cast<int>(fraction * 100.0), 3);
    text += QStringLiteral("  %1 / %2")
                .arg(TransferRate::amount(static_cast<double>(done)), TransferRate::amount(static_cast<double>(total)));
    const QString rate = TransferRate::rateAndTimeLeft(done, total, bytesPerSecond);
    if (!rate.isEmpty())
        text += QStringLiteral("  ") + rate;
    return text;
}

QString ProgressBar::formatWait(qint64 elapsedMs, qint64 estimateMs, qint64 limitMs)
{
    // 30 s into an estimated 60 s shows half a bar; past the estimate it stays full while the time
    // text goes on.
    const qint64 scale = estimateMs > 0 ? estimateMs : limitMs;
    const double fraction =
        scale > 0 ? std::min(1.0, static_cast<double>(elapsedMs) / static_cast<double>(scale)) : 0.0;
    return bar(fraction) + QStringLiteral("  ") + TransferRate::eraseTime(elapsedMs, estimateMs, limitMs);
}

bool ProgressBar::draw(const QString& text, bool force)
{
    const qint64 now = m_nowMs();
    if (m_lastDrawMs >= 0 && now - m_lastDrawMs < kRedrawIntervalMs && !force)
        return false;
    m_lastDrawMs = now;
    const QByteArray line = text.toLocal8Bit();
    // Erasing to the end of the line keeps the tail of a longer earlier text from showing.
    std::fputs("\r\033[K", m_out);
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), m_out);
    // The line has no newline, so without a flush it could stay in the buffer.
    std::fflush(m_out);
    m_shown = true;
    return true;
}

void ProgressBar::update(qint64 done, qint64 total)
{
    const qint64 now = m_nowMs();
    if (!m_rate.started())
        m_rate.start(now);
    const bool finished = done >= total;
    // The same test as in draw, made early so that the rate and text are worked out only for a
    // redraw. The last update passes it, so 100% is shown even 10 ms after the previous one.
    if (m_lastDrawMs >= 0 && now - m_lastDrawMs < kRedrawIntervalMs && !finished)
        return;
    draw(format(done, total, m_rate.bytesPerSecond(done, now)), finished);
}

void ProgressBar::updateWait(qint64 elapsedMs, qint64 estimateMs, qint64 limitMs)
{
    if (m_lastDrawMs >= 0 && m_nowMs() - m_lastDrawMs < kRedrawIntervalMs)
        return;
    draw(formatWait(elapsedMs, estimateMs, limitMs), false);
}

void ProgressBar::clear()
{
    if (!m_shown)
        return;
    std::fputs("\r\033[K", m_out);
    std::fflush(m_out);
    m_shown = false;
    // Lets the next update draw at once; the rate keeps its start, so the phase's measurement goes
    // on.
    m_lastDrawMs = -1;
}

} // namespace korvo::cli
