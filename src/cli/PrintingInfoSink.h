#pragma once

#include "cart/InfoReport.h"
#include "cli/ConsoleOutput.h"

namespace korvo::cli {

// The information report's lines go to a terminal: to standard output where
// the report is the command's product (info), to standard error where it only
// explains a size choice. The console's rule and the settings panel have no
// place there.
class PrintingInfoSink : public InfoReportSink {
public:
    explicit PrintingInfoSink(void (*print)(const QString&) = printLine) : m_print(print) {}
    void line(const QString& text) override { m_print(text); }
    // Why the report ends is no part of the product: an error on standard error.
    void failure(const QString& text) override { printError(text); }
    void separator() override {}
    void applyHeader(const CartridgeHeader&) override {}

private:
    void (*m_print)(const QString&);
};

} // namespace korvo::cli
