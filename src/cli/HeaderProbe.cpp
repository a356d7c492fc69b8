/*
 * Runs the info report into a sink that stores its lines and header in a HeaderProbe instead of
 * showing them.
 */
#include "cli/HeaderProbe.h"

#include "cart/InfoReport.h"

namespace korvo::cli {

namespace {

class CapturingSink : public InfoReportSink {
public:
    explicit CapturingSink(HeaderProbe& probe) : m_probe(probe) {}
    void line(const QString& text) override { m_probe.reportLines.append(text); }
    void separator() override {}
    // The one place that sets known: if the report never calls this, the caller has just
    // reportLines to explain why.
    void applyHeader(const CartridgeHeader& header) override
    {
        m_probe.header = header;
        m_probe.known = true;
    }

private:
    HeaderProbe& m_probe;
};

} // namespace

HeaderProbe probeHeader(CartridgeLink& link)
{
    HeaderProbe probe;
    CapturingSink sink(probe);
    probe.outcome = runInfoReport(link, sink);
    return probe;
}

} // namespace korvo::cli
