#pragma once

#include "cart/InfoReport.h"
#include "cli/ConsoleOutput.h"

namespace korvo::cli {

// The information report's lines go to standard output; the console's rule
// and the settings panel have no place in a terminal.
class PrintingInfoSink : public InfoReportSink {
public:
    void line(const QString& text) override { printLine(text); }
    void separator() override {}
    void applyHeader(const CartridgeHeader&) override {}
};

} // namespace korvo::cli
