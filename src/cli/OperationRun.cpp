#include "cli/OperationRun.h"

#include "cli/Commands.h"
#include "cli/ConsoleOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace korvo::cli {

int runCartridgeOperation(CliSession& session, const std::function<void(OperationContext&)>& operation,
                          const std::function<QString()>& interruptedNote)
{
    InterruptGuard guard(InterruptGuard::Mode::Cancel);  // clears the flag, as every worker run does
    ConsoleReporter reporter(session.showProgress());
    OperationContext ctx{session.cartridge(), reporter, InterruptGuard::cancelFlag(), session.clock()};
    operation(ctx);

    if (reporter.succeeded())
        return kExitSuccess;
    if (InterruptGuard::interrupted()) {
        printErrorRaw(interruptedNote());
        return kExitInterrupted;
    }
    return kExitFailure;
}

QString partialOutputNote(const QString& file)
{
    if (!QFileInfo::exists(file))
        return QCoreApplication::translate("KorvoCli", "Interrupted.");
    return QCoreApplication::translate("KorvoCli", "Interrupted; %1 holds the banks read so far and is incomplete.")
        .arg(QDir::toNativeSeparators(file));
}

} // namespace korvo::cli
