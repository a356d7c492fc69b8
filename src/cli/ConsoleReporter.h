#pragma once

#include "cli/ProgressBar.h"
#include "operations/DumpVerdict.h"
#include "operations/Operation.h"

#include <memory>
#include <optional>

namespace korvo::cli {

// Prints an operation's reports on standard error: its warnings and errors
// prefixed with the program name, its other lines only without --quiet,
// progress as a bar when that is a terminal; and keeps the one result.
class ConsoleReporter : public OperationReporter {
public:
    explicit ConsoleReporter(bool showProgress);

    void log(const QString& text) override;
    void logInfo(const QString& text) override;
    void progress(int done, int total) override;
    void result(int ok) override;
    // The erase's progress is time against its limit, not bytes, and Ctrl-C
    // during it gets its own note.
    void erasing(bool running) override;
    void dumpJudged(const DumpOutcome& outcome) override { m_dump = outcome; }

    bool succeeded() const { return m_result == 1; }
    // Whether the operation said why it stopped after a signal asked it to
    // (its own line names the state it left), so nothing more needs saying.
    bool toldInterruption() const { return m_toldInterruption; }
    // A dump's facts and verdict, once it has been judged.
    const std::optional<DumpOutcome>& dump() const { return m_dump; }

private:
    std::unique_ptr<ProgressBar> m_bar;
    int m_result = -1;
    bool m_erasing = false;
    bool m_toldInterruption = false;
    std::optional<DumpOutcome> m_dump;
};

} // namespace korvo::cli
