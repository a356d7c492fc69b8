/*
 * Builds the JSON object a command prints at its end, in three steps that work on the same object.
 * runJsonKeys lays down the command's keys with empty values, fillRunJson overwrites them from a
 * run's outcome if there was one, and finishedJson adds what the exit code and the lines on
 * standard error can still tell. Because the keys exist from the start, a command that stops
 * before its run still prints them. The later steps rely on null meaning "not known yet".
 */
#include "cli/RunJson.h"

#include "cli/Commands.h"
#include "cli/DumpJson.h"

#include <QDir>
#include <QJsonArray>

namespace korvo::cli {

namespace {

const QJsonValue kNull(QJsonValue::Null);

QJsonValue textOrNull(const QString& text)
{
    return text.isEmpty() ? kNull : QJsonValue(text);
}

QJsonValue pathOrNull(const QString& path)
{
    return path.isEmpty() ? kNull : QJsonValue(QDir::toNativeSeparators(path));
}

// Gives the fixed spelling for both the starting value and the final one. The switch has no
// default, so the return after it serves only a value outside the listed states.
const char* memoryName(MemoryState state)
{
    switch (state) {
    case MemoryState::Untouched: return "untouched";
    case MemoryState::Erased: return "erased";
    case MemoryState::PartlyWritten: return "partly_written";
    case MemoryState::Written: return "written";
    }
    return "unknown";
}

const char* firmwareName(FirmwareState state)
{
    switch (state) {
    case FirmwareState::Unchanged: return "unchanged";
    case FirmwareState::BootFlagSet: return "boot_flag_set";
    case FirmwareState::InBootloader: return "in_bootloader";
    case FirmwareState::Restarting: return "restarting";
    case FirmwareState::Updated: return "updated";
    }
    return "unknown";
}

// The dump report's keys (DumpJson.h), null until a dump has finished.
const char* const kDumpKeys[] = {"crc32", "sha1", "header_checksum", "match", "crc32_match", "verdict", "reasons"};

} // namespace

QString resultName(const RunOutcome& outcome)
{
    switch (outcome.ending) {
    case Ending::Succeeded: return QStringLiteral("succeeded");
    case Ending::Doubtful: return QStringLiteral("doubtful");
    case Ending::Cancelled: return QStringLiteral("cancelled");
    case Ending::Declined: return QStringLiteral("declined");
    case Ending::Failed: break;
    }
    // Reached for a failure only: a cancelled or declined run keeps that name even if an obstacle
    // is set as well.
    switch (outcome.obstacle) {
    case Obstacle::NoDevice: return QStringLiteral("no_device");
    case Obstacle::DeviceInUse: return QStringLiteral("device_in_use");
    case Obstacle::NoCartridge: return QStringLiteral("no_cartridge");
    case Obstacle::LargerThanSave: return QStringLiteral("larger_than_save");
    case Obstacle::None: break;
    }
    return QStringLiteral("failed");
}

// Any code besides the four named ones counts as a signal's, so 130 gives "cancelled".
QString resultForExitCode(int exitCode)
{
    switch (exitCode) {
    case kExitSuccess: return QStringLiteral("succeeded");
    case kExitDoubtful: return QStringLiteral("doubtful");
    case kExitUsage: return QStringLiteral("refused");
    case kExitFailure: return QStringLiteral("failed");
    default: break;
    }
    return QStringLiteral("cancelled");
}

QJsonObject runJsonKeys(Command command, const QString& file)
{
    QJsonObject json;
    json[QStringLiteral("result")] = kNull;
    json[QStringLiteral("error")] = kNull;
    switch (command) {
    case Command::DumpRom:
        for (const char* key : kDumpKeys)
            json[QLatin1String(key)] = kNull;
        // A ROM dump leaves a file behind just as a save read does, so it takes those keys as
        // well.
        Q_FALLTHROUGH();
    case Command::ReadSave:
        json[QStringLiteral("file")] = file;
        json[QStringLiteral("file_complete")] = false;
        json[QStringLiteral("partial_file")] = kNull;
        json[QStringLiteral("bytes")] = 0;
        break;
    case Command::WriteSave:
    case Command::Flash:
        json[QStringLiteral("file")] = pathOrNull(file);
        json[QStringLiteral("memory")] = QLatin1String(memoryName(MemoryState::Untouched));
        json[QStringLiteral("banks_written")] = 0;
        json[QStringLiteral("file_banks")] = 0;
        json[QStringLiteral("last_bank_written")] = kNull;
        json[QStringLiteral("backup")] = kNull;
        break;
    case Command::UpdateFirmware:
        json[QStringLiteral("firmware")] = QLatin1String(firmwareName(FirmwareState::Unchanged));
        json[QStringLiteral("firmware_seen")] = kNull;
        break;
    case Command::Identify:
        json[QStringLiteral("files")] = QJsonArray();
        break;
    default:
        break;
    }
    return json;
}

// Picks the keys by the outcome's kind, not by the command. It leaves `file` and `error` alone, so
// `file` keeps what runJsonKeys stored and `error` stays open for finishedJson.
void fillRunJson(QJsonObject& json, const RunOutcome& outcome)
{
    json[QStringLiteral("result")] = resultName(outcome);
    switch (outcome.kind) {
    case RunKind::RomDump:
        // Without a finished dump the report's keys are not touched and stay null.
        if (outcome.dump) {
            const QJsonObject report = dumpJson(*outcome.dump);
            for (const char* key : kDumpKeys)
                json[QLatin1String(key)] = report.value(QLatin1String(key));
        }
        Q_FALLTHROUGH();
    case RunKind::SaveRead:
        json[QStringLiteral("file_complete")] = outcome.fileComplete;
        json[QStringLiteral("partial_file")] = pathOrNull(outcome.partialFile);
        json[QStringLiteral("bytes")] = outcome.bytes;
        break;
    case RunKind::SaveWrite:
    case RunKind::FlashWrite:
        json[QStringLiteral("memory")] = QLatin1String(memoryName(outcome.memory));
        json[QStringLiteral("banks_written")] = outcome.banksWritten;
        json[QStringLiteral("file_banks")] = outcome.fileBanks;
        // Bank 0 is a real bank, so "none written" needs a value of its own: 0 is given as 0, -1
        // as null.
        json[QStringLiteral("last_bank_written")] =
            outcome.lastBankWritten >= 0 ? QJsonValue(outcome.lastBankWritten) : kNull;
        json[QStringLiteral("backup")] = pathOrNull(outcome.backupPath);
        break;
    case RunKind::FirmwareUpdate:
        json[QStringLiteral("firmware")] = QLatin1String(firmwareName(outcome.firmware));
        json[QStringLiteral("firmware_seen")] = textOrNull(outcome.firmwareSeen);
        break;
    }
}

QJsonObject finishedJson(QJsonObject json, int exitCode, const QStringList& errors)
{
    // A null or absent value reads as an empty string here, so both are filled from the exit code,
    // while a name set earlier, such as the one readHeader stores, is kept.
    if (json.value(QStringLiteral("result")).toString().isEmpty())
        json[QStringLiteral("result")] = resultForExitCode(exitCode);
    // A command that ended with its result (0, or 3 complete but doubtful)
    // said only warnings; any other ending's lines say what went wrong.
    const bool ended = exitCode == kExitSuccess || exitCode == kExitDoubtful;
    // The lines go to one side only. Exit 3 with lines "a" and "b" gives two warnings and a null
    // error; exit 1 with the same lines gives no warnings and, unless an error was already set,
    // the error "a b".
    json[QStringLiteral("warnings")] = QJsonArray::fromStringList(ended ? errors : QStringList());
    if (!json.value(QStringLiteral("error")).isString())
        json[QStringLiteral("error")] = ended || errors.isEmpty() ? kNull : QJsonValue(errors.join(QLatin1Char(' ')));
    return json;
}

} // namespace korvo::cli
