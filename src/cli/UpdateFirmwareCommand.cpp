#include "cli/Commands.h"

#include "cli/ConsoleOutput.h"
#include "cli/InterruptGuard.h"
#include "operations/FirmwareRelease.h"
#include "operations/FirmwareUpdate.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace korvo::cli {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("KorvoCli", text);
}

// The update's log lines on standard error, like every note of a command that
// has no product on standard output. Its progress is the page lines
// themselves, so no bar is drawn.
class UpdateReporter : public OperationReporter {
public:
    void log(const QString& text) override { printErrorRaw(text); }
    void progress(int, int) override {}
    void result(int err) override { m_result = err; }
    bool succeeded() const { return m_result == 1; }

private:
    int m_result = -1;
};

// Says which device was found and what the update is about to do with it;
// true when pages are going to be written.
bool describePlan(SystemLink& link)
{
    if (!link.findDeviceByIdentity())
        return false;  // the update itself says that no device was found
    printErrorRaw(tr("Device volume %1, identity \"%2\".")
                      .arg(QDir::toNativeSeparators(link.driveRoot()), link.identityText()));
    const QString version = QLatin1String(carriedFirmware().version);
    switch (decideFirmwareUpdate(link.identityRecord().data())) {
    case FirmwareDecision::FromFirmware:
        printErrorRaw(tr("About to update its firmware to %1: the device restarts into its bootloader, its "
                         "firmware pages are rewritten and checked, and it restarts into the new firmware. "
                         "Keep it plugged in until the end.")
                          .arg(version));
        return true;
    case FirmwareDecision::FromBootloader:
        printErrorRaw(tr("The device runs its bootloader (an earlier update did not finish). About to write "
                         "firmware %1 and restart the device into it. Keep it plugged in until the end.")
                          .arg(version));
        return true;
    case FirmwareDecision::NotNeeded:
    case FirmwareDecision::NotSupported:
        return false;  // nothing will be written; the update says why
    }
    return false;
}

} // namespace

int runUpdateFirmware(CliSession& session)
{
    const bool writes = describePlan(session.system());
    if (writes && !session.options().yes && stdinIsTerminal() && !askYesNo(tr("Update the device's firmware? [y/N] "))) {
        printError(tr("The firmware was not updated."));
        return kExitFailure;
    }
    // Once begun, the update must not be cut short: the window keeps its
    // Cancel button disabled, and here Ctrl-C is answered with a note.
    InterruptGuard guard(InterruptGuard::Mode::Refuse);
    UpdateReporter reporter;
    updateFirmware(session.system(), reporter, session.clock());
    return reporter.succeeded() ? kExitSuccess : kExitFailure;
}

} // namespace korvo::cli
