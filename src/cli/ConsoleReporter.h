#pragma once

#include "cli/ProgressBar.h"
#include "operations/DumpVerdict.h"
#include "operations/Operation.h"

#include <memory>
#include <optional>

namespace korvo::cli {

// Prints an operation's reports: log lines on standard error, progress as a
// bar on standard error when that is a terminal, and keeps the one result.
class ConsoleReporter : public OperationReporter {
public:
    explicit ConsoleReporter(bool showProgress);

    void log(const QString& text) override;
    void progress(int done, int total) override;
    void result(int ok) override;
    // The erase's progress is time against its limit, not bytes, and Ctrl-C
    // during it gets its own note.
    void erasing(bool running) override;
    void dumpJudged(const DumpOutcome& outcome) override { m_dump = outcome; }

    bool succeeded() const { return m_result == 1; }
    // A dump's facts and verdict, once it has been judged.
    const std::optional<DumpOutcome>& dump() const { return m_dump; }

private:
    std::unique_ptr<ProgressBar> m_bar;
    int m_result = -1;
    bool m_erasing = false;
    std::optional<DumpOutcome> m_dump;
};

} // namespace korvo::cli
