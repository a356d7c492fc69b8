/*
 * Runs a cartridge operation for a command and turns its end into an exit code, with the checks a
 * command makes before it. runCartridgeOperation joins the session, a reporter and the cancel flag
 * into the operation's context, then reads the outcome back from the reporter. The refuse
 * functions return 0 to go on or the exit code to end with, after printing why.
 */
#include "cli/OperationRun.h"

#include "cli/Commands.h"
#include "cli/ConsoleOutput.h"
#include "cli/RunJson.h"
#include "operations/OutputFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvo::cli {

// Failed, cancelled and declined runs share one code. A signal's code is not known here;
// runCartridgeOperation puts it in place of this one.
int exitCodeFor(const RunOutcome& outcome)
{
    switch (outcome.ending) {
    case Ending::Succeeded: return kExitSuccess;
    case Ending::Doubtful: return kExitDoubtful;
    case Ending::Failed:
    case Ending::Cancelled:
    case Ending::Declined: break;
    }
    return kExitFailure;
}

// The data go to standard output ("-", /dev/stdout, a device or FIFO that
// standard output also is): the result lines must not mix with them.
static bool writesStandardOutput(Platform& platform, const QString& file)
{
    if (file.isEmpty())
        return false;
    const OutputTarget destination = platform.outputTarget(file);
    if (destination.kind == OutputTarget::Kind::StandardOutput)
        return true;
#ifndef _WIN32
    // Two names are the same stream when device and inode both match, as when standard output is
    // redirected into the very FIFO given as FILE. stat follows links, so a link to that FIFO
    // matches too. If either call fails, the streams count as different.
    struct stat out = {};
    struct stat target = {};
    if (destination.kind == OutputTarget::Kind::Stream && ::fstat(STDOUT_FILENO, &out) == 0
        && ::stat(QFile::encodeName(destination.file).constData(), &target) == 0)
        return out.st_dev == target.st_dev && out.st_ino == target.st_ino;
#endif
    return false;
}

int runCartridgeOperation(CliSession& session, const std::function<void(OperationContext&)>& operation,
                          const std::function<QString()>& interruptedNote,
                          const std::function<void(const RunOutcome&)>& ended)
{
    // Making the guard clears the erase notes of an earlier run, but not the cancel flag: a signal
    // that came before is still seen by this operation.
    InterruptGuard guard(InterruptGuard::Mode::Cancel);
    const CliOptions& options = session.options();
    // JSON wins over the rest, so no result line mixes with the report; next, lines give way to
    // data on standard output.
    const ResultLines results = options.json                    ? ResultLines::Hidden
                                : writesStandardOutput(session.platform(), options.file) ? ResultLines::StandardError
                                                                     : ResultLines::StandardOutput;
    ConsoleReporter reporter(session.showProgress(), results);
    OperationContext ctx{session.cartridge(), reporter, InterruptGuard::cancelFlag(), session.clock()};
    operation(ctx);

    const std::optional<RunOutcome>& outcome = reporter.outcome();
    if (outcome && options.json)
        fillRunJson(session.json(), *outcome);
    if (outcome && ended)
        ended(*outcome);
    // Tested before the interruption: a signal that arrives too late to stop a run does not turn
    // its success into 130.
    if (outcome && outcome->succeeded())
        return exitCodeFor(*outcome);
    if (InterruptGuard::interrupted()) {
        // One line says how the run was left: the operation's own, or else ours.
        if (!reporter.toldInterruption())
            printError(interruptedNote());
        return InterruptGuard::exitCode();
    }
    // An operation that ended without reporting an outcome counts as failed.
    return outcome ? exitCodeFor(*outcome) : kExitFailure;
}

QString partialOutputNote(Platform& platform, const QString& file)
{
    // Decided as the operation decides it: standard output is written
    // straight into. A file's own partial copy is named by the operation's
    // line when it stops after a bank; before that nothing was made.
    if (platform.outputTarget(file).kind == OutputTarget::Kind::StandardOutput)
        return QCoreApplication::translate("KorvoCli", "Interrupted; the data written to standard output are incomplete.");
    return QCoreApplication::translate("KorvoCli", "Interrupted.");
}

// Here -1 means go on, unlike the refuse functions' 0, so callers test for >= 0.
int stopIfInterrupted()
{
    if (!InterruptGuard::interrupted())
        return -1;
    printError(QCoreApplication::translate("KorvoCli", "Interrupted."));
    return InterruptGuard::exitCode();
}

int refuseUnwritableOutput(CliSession& session, const QString& file)
{
    const int cause = probeOutput(session.platform(), file);
    if (cause == 0)
        return 0;
    printError(QCoreApplication::translate("KorvoCli", "Cannot create %1 (%2); nothing was sent to the device.")
                   .arg(QDir::toNativeSeparators(file), errorText(cause)));
    // runCartridgeOperation fills the report only from an outcome, so a refusal has to be entered
    // here.
    session.json()[QStringLiteral("result")] = QStringLiteral("refused");
    return kExitFailure;
}

int refuseUnattended(const CliSession& session, const QString& what)
{
    // With --yes the terminal is not even asked about, so scripts pass with any standard input.
    if (session.options().yes || stdinIsTerminal())
        return 0;
    printError(QCoreApplication::translate("KorvoCli", "%1; pass --yes to confirm when standard input is not a terminal.")
                   .arg(what));
    return kExitUsage;
}

int refuseTerminalOutput(const QString& file)
{
    if (file != QLatin1String("-") || !stdoutIsTerminal())
        return 0;
    printError(QCoreApplication::translate("KorvoCli",
                                           "standard output is a terminal; redirect it to a file or a pipe to use \"-\""));
    return kExitUsage;
}

} // namespace korvo::cli
