#include "cli/ConsoleReporter.h"

#include "cli/ConsoleOutput.h"
#include "cli/InterruptGuard.h"

namespace korvo::cli {

ConsoleReporter::ConsoleReporter(bool showProgress)
{
    if (showProgress)
        m_bar = std::make_unique<ProgressBar>(stderr);
}

void ConsoleReporter::log(const QString& text)
{
    // The bar shares the terminal with the log: take it off the line first;
    // the next progress report draws it again.
    if (m_bar)
        m_bar->clear();
    if (InterruptGuard::interrupted())
        m_toldInterruption = true;
    printError(text);
}

void ConsoleReporter::logInfo(const QString& text)
{
    if (quiet())
        return;
    if (m_bar)
        m_bar->clear();
    printNote(text);
}

void ConsoleReporter::phaseStarted(const PhaseStart& phase)
{
    m_phase = phase;
    if (!m_bar)
        return;
    m_bar->clear();
    m_bar->startPhase();  // rate and time left are the phase's own
}

void ConsoleReporter::progress(int done, int total)
{
    // Nothing done yet shows nothing: the bar appears with the first amount.
    if (!m_bar || done <= 0)
        return;
    if (m_phase && phaseUnit(m_phase->phase) == PhaseUnit::ElapsedMs) {
        // Time against the chip's typical erase time, while the chip erases.
        if (done < total)
            m_bar->updateWait(done, m_phase->estimateMs, m_phase->limitMs);
        else
            m_bar->clear();
        return;
    }
    m_bar->update(done, total);
}

void ConsoleReporter::erasing(bool running)
{
    InterruptGuard::setEraseRunning(running);
}

void ConsoleReporter::ended(const RunOutcome& outcome)
{
    if (m_bar)
        m_bar->clear();
    m_outcome = outcome;
}

} // namespace korvo::cli
