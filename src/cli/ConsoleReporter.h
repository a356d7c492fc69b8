#pragma once

#include "cli/ProgressBar.h"
#include "operations/Operation.h"

#include <memory>

namespace korvo::cli {

// Prints an operation's reports: log lines on standard error, progress as a
// bar on standard error when that is a terminal, and keeps the one result.
class ConsoleReporter : public OperationReporter {
public:
    explicit ConsoleReporter(bool showProgress);

    void log(const QString& text) override;
    void progress(int done, int total) override;
    void result(int err) override;

    bool hasResult() const { return m_result >= 0; }
    bool succeeded() const { return m_result == 1; }

private:
    std::unique_ptr<ProgressBar> m_bar;
    int m_result = -1;
};

} // namespace korvo::cli
