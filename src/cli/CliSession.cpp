#include "cli/CliSession.h"

#include "cli/ConsoleOutput.h"
#include "platform/SystemPlatform.h"

#include <QCoreApplication>
#include <QDir>

namespace korvo::cli {

CliSession::CliSession(const CliOptions& options)
    : m_options(options),
      m_platform(makeSystemPlatform(options.device)),
      m_cartridge(*m_platform),
      m_system(*m_platform)
{
    // Every identity record the link reads is a "FW:" remark on standard
    // error with --verbose, and nothing otherwise: a dump reads it twice
    // (size choice, transfer), and standard output is the command's product.
    if (options.verbose)
        m_cartridge.setIdentitySink([](const QByteArray& identity) {
            printNote(QStringLiteral("FW:") + QString::fromLatin1(identity));
        });
}

void CliSession::explainIfNotFound() const
{
    // The firmware update searches with the system link, every other command
    // with the cartridge link; the system link takes more volumes (any label,
    // the bootloader too), so the words of either search fit both.
    if (!m_cartridge.searchFailed() && !m_system.searchFailed())
        return;
    const QString named = !m_options.device.isEmpty() ? m_options.device : qEnvironmentVariable("KORVO_DEVICE");
    if (!named.isEmpty()) {
        printError(QCoreApplication::translate("KorvoCli",
                                                  "Looked in %1 only (named with --device or KORVO_DEVICE): it holds "
                                                  "no device that answers. \"korvo-cli --device %1 devices\" "
                                                  "tells why.").arg(QDir::toNativeSeparators(named)));
        return;
    }
    printError(QCoreApplication::translate("KorvoCli",
                                              "Looked at every mounted volume: there is no removable volume labelled "
                                              "ZIR with the device's files. \"korvo-cli devices\" lists each "
                                              "volume and why it is not taken; --device DIR names a mount."));
}

bool CliSession::showProgress() const
{
    return !m_options.quiet && stderrIsTerminal();
}

} // namespace korvo::cli
