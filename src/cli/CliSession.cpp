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
    // The link prints "FW:" with every identity record it reads: part of the
    // info report on standard output, a remark on standard error for every
    // other command (whose data may be on standard output); --quiet drops them.
    if (options.quiet)
        m_cartridge.setIdentitySink([](const QByteArray&) {});
    else if (options.command != Command::Info)
        m_cartridge.setIdentitySink([](const QByteArray& identity) {
            printNote(QStringLiteral("FW:") + QString::fromLatin1(identity));
        });
}

bool CliSession::showProgress() const
{
    return !m_options.quiet && stderrIsTerminal();
}

} // namespace korvo::cli
