#include "cli/CliSession.h"

#include "cli/ConsoleOutput.h"
#include "platform/LinuxPlatform.h"

namespace korvo::cli {

CliSession::CliSession(const CliOptions& options)
    : m_options(options),
      m_platform(makeSystemPlatform(options.device)),
      m_cartridge(*m_platform),
      m_system(*m_platform)
{
    // The link prints "FW:" with every identity record it reads; --quiet
    // drops those lines.
    if (options.quiet)
        m_cartridge.setIdentitySink([](const QByteArray&) {});
}

bool CliSession::showProgress() const
{
    return !m_options.quiet && stderrIsTerminal();
}

} // namespace korvo::cli
