#pragma once

#include "operations/TransferRate.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <functional>

namespace korvo::cli {

// A one-line progress bar on a terminal: percent, bytes, rate and time left
// (TransferRate, shared with the window), redrawn in place with a carriage return, at most about ten times a second.
class ProgressBar {
public:
    using NowMs = std::function<qint64()>;

    explicit ProgressBar(std::FILE* out, NowMs nowMs = {});

    // A new phase begins (rate and time left are measured from here).
    void startPhase();
    // done of total bytes of the current phase.
    void update(qint64 done, qint64 total);
    // A wait with a time limit (a flash chip's erase): elapsed against the
    // typical time `estimateMs` (0: unknown, the limit instead).
    void updateWait(qint64 elapsedMs, qint64 estimateMs, qint64 limitMs);
    // Removes the bar from the line, if one is shown.
    void clear();

    // The bar's text; bytesPerSecond < 0 when the rate is not known yet.
    static QString format(qint64 done, qint64 total, double bytesPerSecond);
    static QString formatWait(qint64 elapsedMs, qint64 estimateMs, qint64 limitMs);

private:
    // Redraws at most every 100 ms, except when `force`; true when drawn.
    bool draw(const QString& text, bool force);

    std::FILE* m_out;
    NowMs m_nowMs;
    TransferRate m_rate;
    qint64 m_lastDrawMs = -1;
    bool m_shown = false;
};

} // namespace korvo::cli
