#include "cli/Commands.h"

#include "cli/ConsoleOutput.h"
#include "cli/ConsoleReporter.h"
#include "cli/InterruptGuard.h"
#include "operations/FirmwareUpdate.h"

#include <QCoreApplication>

#include <cstdio>

namespace korvo::cli {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("KorvoCli", text);
}

bool userAgrees()
{
    const QByteArray question =
        tr("Update the device's firmware? Keep the device plugged in until it has finished. [y/N] ").toLocal8Bit();
    std::fwrite(question.constData(), 1, static_cast<size_t>(question.size()), stderr);
    std::fflush(stderr);
    char answer[64] = {};
    if (!std::fgets(answer, sizeof answer, stdin))
        return false;
    const QString reply = QString::fromLocal8Bit(answer).trimmed();
    return reply.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0
           || reply.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

} // namespace

int runUpdateFirmware(CliSession& session)
{
    if (!session.options().yes && stdinIsTerminal() && !userAgrees()) {
        printError(tr("The firmware was not updated."));
        return kExitFailure;
    }
    // Once begun, the update must not be cut short: the window keeps its
    // Cancel button disabled, and here Ctrl-C is answered with a note.
    InterruptGuard guard(InterruptGuard::Mode::Refuse);
    ConsoleReporter reporter(session.showProgress());
    updateFirmware(session.system(), reporter, session.clock());
    return reporter.succeeded() ? kExitSuccess : kExitFailure;
}

} // namespace korvo::cli
