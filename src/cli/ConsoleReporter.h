#pragma once

#include "cli/ProgressBar.h"
#include "operations/DumpVerdict.h"
#include "operations/Operation.h"

#include <memory>
#include <optional>

namespace korvo::cli {

// Prints an operation's reports on standard error: its warnings and errors
// prefixed with the program name, its other lines only without --quiet,
// progress as a bar when that is a terminal (one bar per phase, restarted
// when the operation names a new phase); and keeps the run's outcome.
class ConsoleReporter : public OperationReporter {
public:
    explicit ConsoleReporter(bool showProgress);

    void log(const QString& text) override;
    void logInfo(const QString& text) override;
    void phaseStarted(const PhaseStart& phase) override;
    void progress(int done, int total) override;
    void ended(const RunOutcome& outcome) override;
    // Ctrl-C during the chip's erase gets its own note.
    void erasing(bool running) override;

    // The run's outcome, once it has ended.
    const std::optional<RunOutcome>& outcome() const { return m_outcome; }
    bool succeeded() const { return m_outcome && m_outcome->succeeded(); }
    // Whether the operation said why it stopped after a signal asked it to
    // (its own line names the state it left), so nothing more needs saying.
    bool toldInterruption() const { return m_toldInterruption; }

private:
    std::unique_ptr<ProgressBar> m_bar;
    std::optional<PhaseStart> m_phase;
    bool m_toldInterruption = false;
    std::optional<RunOutcome> m_outcome;
};

} // namespace korvo::cli
