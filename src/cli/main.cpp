// korvo-cli: the cartridge tab's operations from a terminal.

#include "cli/CliLanguage.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/ConsoleOutput.h"
#include "cli/InterruptGuard.h"
#include "cli/Usage.h"
#include "platform/NameBytes.h"

#include <QCoreApplication>
#include <QTranslator>

#include <csignal>
#include <cstring>

namespace {

using namespace korvo::cli;
using korvo::shownBytes;
using korvo::survivesDecoding;

int dispatch(CliSession& session)
{
    switch (session.options().command) {
    case Command::Devices: return runDevices(session);
    case Command::Info: return runInfo(session);
    case Command::DumpRom: return runDumpRom(session);
    case Command::ReadSave: return runReadSave(session);
    case Command::WriteSave: return runWriteSave(session);
    case Command::Flash: return runFlash(session);
    case Command::UpdateFirmware: return runUpdateFirmware(session);
    case Command::Identify: return runIdentify(session);
    case Command::Backups: return runBackups(session);
    case Command::None: break;
    }
    return kExitUsage;
}

// A report that did not reach standard output is no success.
int reportOutputError(int status)
{
    const int error = finishStandardOutput();
    if (error == 0)
        return status;
    printError(QCoreApplication::translate("KorvoCli", "cannot write the report: %1")
                   .arg(QString::fromLocal8Bit(std::strerror(error))));
    return status == kExitSuccess ? kExitFailure : status;
}

// An argument or KORVO_DEVICE that is not valid UTF-8 would, as text, name
// another file: refused before anything is opened. False after saying why.
bool namesSurvive(const QList<QByteArray>& arguments, bool usesDevice)
{
    for (const QByteArray& raw : arguments) {
        if (survivesDecoding(raw))
            continue;
        printError(QCoreApplication::translate("KorvoCli",
                                               "the argument \"%1\" is not valid UTF-8: korvo-cli uses file names byte "
                                               "for byte, and as text this one would name another file; rename it")
                       .arg(shownBytes(raw)));
        return false;
    }
    const QByteArray device = qgetenv("KORVO_DEVICE");
    if (usesDevice && !survivesDecoding(device)) {
        printError(QCoreApplication::translate("KorvoCli",
                                               "KORVO_DEVICE (\"%1\") is not valid UTF-8: as text it would name "
                                               "another folder; rename the folder or use --device")
                       .arg(shownBytes(device)));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // First of all: from here on a signal is a request to stop at the next
    // safe point, never a kill in the middle of an exchange with the device.
    InterruptGuard::installForLife();
    guardStandardDescriptors();
#ifdef SIGPIPE
    // A reader that went away is a write error (EPIPE) to report, not a kill.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // The bytes as they came, before anything reads them as text.
    QList<QByteArray> rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments.append(QByteArray(argv[i]));
    QCoreApplication app(argc, argv);  // for the translation lookup of every text
    QCoreApplication::setApplicationName(QStringLiteral("korvo-cli"));
    // Before any text is looked up, and before any thread starts.
    QTranslator translator;
    installCliCatalogue(translator);

    const ParseResult parsed = parseArguments(QCoreApplication::arguments().mid(1));
    switch (parsed.kind) {
    case ParseResult::Kind::Help:
        printLine(usageText());
        return reportOutputError(kExitSuccess);
    case ParseResult::Kind::Version:
        printLine(versionText());
        return reportOutputError(kExitSuccess);
    case ParseResult::Kind::UsageError:
        printError(parsed.error);
        printErrorRaw(usageSynopsis());
        return kExitUsage;
    case ParseResult::Kind::Run:
        break;
    }
    const bool usesDevice = parsed.options.command != Command::Identify && parsed.options.command != Command::Backups
                            && parsed.options.device.isEmpty();
    if (!namesSurvive(rawArguments, usesDevice))
        return kExitUsage;

    setQuiet(parsed.options.quiet);
    CliSession session(parsed.options);
    int status = dispatch(session);
    if (status == kExitFailure)
        session.explainIfNotFound();
    return reportOutputError(status);
}
