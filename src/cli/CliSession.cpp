#include "cli/CliSession.h"

#include "cli/ConsoleOutput.h"
#include "device/DeviceRule.h"
#include "device/DeviceSighting.h"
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
    // with the cartridge link. The look reads identity records only.
    const bool cartridge = m_cartridge.searchFailed();
    if (!cartridge && !m_system.searchFailed())
        return;
    const DeviceSighting seen = lookForDevice(*m_platform, cartridge ? cartridgeRule() : systemRule());
    const QString what = sightingText(seen);
    switch (seen.state) {
    case DeviceSighting::State::Found:
        return;  // it answers now: nothing to explain
    case DeviceSighting::State::Bootloader:
        printError(what);
        return;
    case DeviceSighting::State::FolderMissing:
        printError(QCoreApplication::translate("KorvoCli", "%1 It was named with --device or KORVO_DEVICE.").arg(what));
        return;
    case DeviceSighting::State::NoVolume:
    case DeviceSighting::State::NoDevice:
        break;
    }
    if (!seen.namedFolder.isEmpty()) {
        const QString folder = QDir::toNativeSeparators(seen.namedFolder);
        printError(QCoreApplication::translate("KorvoCli",
                                                  "Looked in %1 only (named with --device or KORVO_DEVICE): %2 "
                                                  "\"korvo-cli --device %1 devices\" tells more.")
                       .arg(folder, what));
        return;
    }
    printError(QCoreApplication::translate("KorvoCli",
                                              "Looked at every mounted volume: %1 A device volume is removable, "
                                              "labelled ZIR and holds the device's files; \"korvo-cli devices\" "
                                              "lists each volume and why it is not taken; --device DIR names a mount.")
                   .arg(what));
}

bool CliSession::showProgress() const
{
    return !m_options.quiet && stderrIsTerminal();
}

} // namespace korvo::cli
