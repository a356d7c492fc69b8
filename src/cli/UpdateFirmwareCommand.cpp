#include "cli/Commands.h"

#include "cli/ConsoleOutput.h"
#include "cli/InterruptGuard.h"
#include "cli/OperationRun.h"
#include "cli/RunJson.h"
#include "operations/FirmwareUpdate.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <optional>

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
    void log(const QString& text) override { printError(text); }
    void logInfo(const QString& text) override { printNote(text); }
    void progress(int, int) override {}
    void ended(const RunOutcome& outcome) override { m_outcome = outcome; }
    const std::optional<RunOutcome>& outcome() const { return m_outcome; }

private:
    std::optional<RunOutcome> m_outcome;
};

// Says which device was found and what the update is about to do with it:
// through `print`, printErrorRaw where the user is asked next (with --quiet
// too), printNote otherwise.
void describePlan(const FirmwarePlan& plan, void (*print)(const QString&))
{
    print(tr("Device volume %1, identity \"%2\".").arg(QDir::toNativeSeparators(plan.root), plan.fromIdentity));
    if (plan.decision == FirmwareDecision::FromBootloader) {
        print(tr("The device runs its bootloader (an earlier update did not finish). About to write "
                 "firmware %1 and restart the device into it. Keep it plugged in until the end.")
                  .arg(plan.toVersion));
        return;
    }
    print(tr("About to update its firmware from %1 to %2: the device restarts into its bootloader, its "
             "firmware pages are rewritten and checked, and it restarts into the new firmware. "
             "Keep it plugged in until the end.")
              .arg(plan.fromIdentity, plan.toVersion));
}

} // namespace

int runUpdateFirmware(CliSession& session)
{
    if (const int refused = refuseUnattended(session, tr("update-firmware rewrites the device's firmware")))
        return refused;
    // Until the first command that changes the device (the question, when
    // asked, comes right before it) Ctrl-C stops the run with nothing
    // changed; from then on the update must not be cut short: the window keeps
    // its Cancel button disabled, and here a signal is answered with a note.
    InterruptGuard guard(InterruptGuard::Mode::Cancel);
    std::optional<InterruptGuard> mustFinish;
    const bool ask = !session.options().yes && stdinIsTerminal();
    bool declined = false;
    const FirmwareUpdateConfirm confirm = [&](const FirmwarePlan& plan) {
        describePlan(plan, ask ? printErrorRaw : printNote);
        if (ask)
            declined = !askYesNo(tr("Update the device's firmware? [y/N] "));
        // A signal that came before the question or during it is a no.
        declined = declined || InterruptGuard::interrupted();
        if (declined)
            return false;
        mustFinish.emplace(InterruptGuard::Mode::Refuse);
        return true;
    };
    UpdateReporter reporter;
    updateFirmware(session.system(), reporter, session.clock(),
                   FirmwareUpdateRequest{confirm, &InterruptGuard::cancelFlag()});
    if (reporter.outcome() && session.options().json)
        fillRunJson(session.json(), *reporter.outcome());
    if (declined) {
        printError(tr("The firmware was not updated."));
        return InterruptGuard::interrupted() ? InterruptGuard::exitCode() : kExitFailure;
    }
    if (reporter.outcome() && reporter.outcome()->succeeded())
        return exitCodeFor(*reporter.outcome());
    // Stopped before the first change: the signal's code.
    if (InterruptGuard::interrupted() && !mustFinish)
        return InterruptGuard::exitCode();
    return reporter.outcome() ? exitCodeFor(*reporter.outcome()) : kExitFailure;
}

} // namespace korvo::cli
