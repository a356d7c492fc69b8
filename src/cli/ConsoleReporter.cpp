#include "cli/ConsoleReporter.h"

#include "cli/ConsoleOutput.h"
#include "cli/InterruptGuard.h"

namespace korvo::cli {

ConsoleReporter::ConsoleReporter(bool showProgress)
{
    if (showProgress) {
        m_bar = std::make_unique<ProgressBar>(stderr);
        m_bar->startPhase();  // the dump has no (0, 1) marker before its first bank
    }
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

void ConsoleReporter::progress(int done, int total)
{
    if (!m_bar)
        return;
    // (0, 1) opens a phase and (1, 1) closes the run: markers, not amounts.
    if (total == 1) {
        if (done == 0)
            m_bar->startPhase();
        else
            m_bar->clear();
        return;
    }
    if (m_erasing)
        m_bar->updateWait(done, total);
    else
        m_bar->update(done, total);
}

void ConsoleReporter::erasing(bool running)
{
    m_erasing = running;
    InterruptGuard::setEraseRunning(running);
}

void ConsoleReporter::result(int ok)
{
    if (m_bar)
        m_bar->clear();
    m_result = ok;
}

} // namespace korvo::cli
