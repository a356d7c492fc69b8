/*
 * Turns the argument list into checked options, or into a request for help, the version or a usage
 * error. One pass over the arguments finds the command and sets options, using two tables that say
 * which command admits what; words after the command are collected. Checks that need the whole
 * line follow the loop: conflicting options, the number of files and the size. The first problem
 * found ends the parsing.
 */
#include "cli/CliOptions.h"

#include "cli/TransferSize.h"

#include <QCoreApplication>

namespace korvo::cli {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("KorvoCli", text);
}

// What a command takes besides the global options, one flag each.
enum Takes : unsigned {
    kGlobalOnly = 0,
    kFile = 1u << 0,    // FILE
    kSize = 1u << 1,    // --size
    kVerify = 1u << 2,  // --verify
    kFast = 1u << 3,    // --fast
    kYes = 1u << 4,     // --yes
    kForce = 1u << 5,   // --force
    kJson = 1u << 6,    // --json
    kBackups = 1u << 7, // --no-backup and --latest-backup: the commands that write over what copies keep
};

struct CommandEntry {
    const char* name;
    Command command;
    unsigned takes;  // Takes flags

    bool admits(unsigned flag) const { return (takes & flag) != 0; }
};

// The flags decide which options parseArguments() accepts after each command. The identify command
// has no kFile because it takes a list of files, and --erase has no flag because it is tied to
// flash by a direct comparison.
constexpr CommandEntry kCommands[] = {
    {"devices", Command::Devices, kJson},
    {"info", Command::Info, kJson},
    {"dump-rom", Command::DumpRom, kFile | kSize | kVerify | kForce | kJson},
    {"read-save", Command::ReadSave, kFile | kSize | kForce | kJson},
    {"write-save", Command::WriteSave, kFile | kVerify | kYes | kForce | kJson | kBackups},
    {"flash", Command::Flash, kFile | kVerify | kFast | kYes | kJson | kBackups},
    {"update-firmware", Command::UpdateFirmware, kYes | kJson},
    {"identify", Command::Identify, kJson},
    {"backups", Command::Backups, kJson},
};

// The options that only switch something on: the member each sets and the
// command flag that admits it (kGlobalOnly: a global option, before or after
// the command). Written with a value ("--quiet=1") they are unknown.
struct SwitchEntry {
    const char* name;
    // A pointer to member lets one statement in parseArguments() set whichever switch was found,
    // so a new switch needs a member and a table row.
    bool CliOptions::*member;
    unsigned admittedBy;
};

constexpr SwitchEntry kSwitches[] = {
    {"--quiet", &CliOptions::quiet, kGlobalOnly},
    {"--verbose", &CliOptions::verbose, kGlobalOnly},
    {"--json", &CliOptions::json, kJson},
    {"--verify", &CliOptions::verify, kVerify},
    {"--fast", &CliOptions::fast, kFast},
    {"--yes", &CliOptions::yes, kYes},
    {"--force", &CliOptions::force, kForce},
    {"--no-backup", &CliOptions::noBackup, kBackups},
    {"--latest-backup", &CliOptions::latestBackup, kBackups},
};

// The switch `name` stands for where `command` (null before the command) admits it.
const SwitchEntry* findSwitch(const QString& name, const CommandEntry* command)
{
    for (const SwitchEntry& entry : kSwitches) {
        // kGlobalOnly is 0 and admits() would answer false for it, so it is compared first. A
        // command's own switch is refused before the command: "--json devices" is an error,
        // "devices --json" is not.
        if (name == QLatin1String(entry.name))
            return entry.admittedBy == kGlobalOnly || (command && command->admits(entry.admittedBy)) ? &entry : nullptr;
    }
    return nullptr;
}

const CommandEntry* findCommand(const QString& name)
{
    for (const CommandEntry& entry : kCommands) {
        // The match is exact, including case: "Devices" is unknown.
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

ParseResult usageError(const QString& message)
{
    // Starts from a fresh result, so options parsed before the error are not passed on.
    ParseResult result;
    result.kind = ParseResult::Kind::UsageError;
    result.error = message;
    return result;
}

// A --size that is no size the command moves, with the spellings it takes.
ParseResult unknownRomSize(const QString& text)
{
    return usageError(tr("unknown ROM size \"%1\" (auto, %2 in bits, or %3 in bytes; "
                         "b or bit means bits, B or none bytes)")
                          .arg(text, bitForms(romSizeChoices), byteForms(romSizeChoices)));
}

ParseResult unknownSaveSize(const QString& text)
{
    return usageError(tr("unknown save size \"%1\" (auto, %2 in bits, or %3 in bytes; "
                         "b or bit means bits, B or none bytes)")
                          .arg(text, bitForms(sramSizeChoices), byteForms(sramSizeChoices)));
}

// Splits "--name=value" into name and value; other arguments stay whole.
void splitInline(const QString& argument, QString& name, QString& value, bool& hasValue)
{
    // Only the first equals sign splits: "--device=/a=b" gives the value "/a=b". For "--size="
    // hasValue is true with an empty value, which the caller refuses by its own test.
    const int eq = argument.startsWith(QLatin1String("--")) ? argument.indexOf(QLatin1Char('=')) : -1;
    hasValue = eq > 0;
    name = hasValue ? argument.left(eq) : argument;
    value = hasValue ? argument.mid(eq + 1) : QString();
}

} // namespace

ParseResult parseArguments(const QStringList& arguments)
{
    ParseResult result;
    CliOptions& options = result.options;
    const CommandEntry* entry = nullptr;
    QStringList positional;
    QString sizeText;
    bool optionsEnded = false;

    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A lone "-" counts as a word, not an option, so it can stand as FILE. The first word is
        // the command, even after "--".
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            if (!entry) {
                entry = findCommand(argument);
                if (!entry)
                    return usageError(tr("unknown command \"%1\"").arg(argument));
                options.command = entry->command;
            } else {
                positional.append(argument);
            }
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }

        QString name, value;
        bool hasValue = false;
        splitInline(argument, name, value, hasValue);
        // Gives the option's value from either spelling. In the form "--size 4MB" it advances the
        // loop's own index, so the value is not parsed again as an argument; the next argument is
        // taken whatever it starts with.
        auto takeValue = [&](QString& out) -> bool {
            if (hasValue) {
                out = value;
                return true;
            }
            if (i + 1 >= arguments.size())
                return false;
            out = arguments.at(++i);
            return true;
        };

        // Returns at once, so nothing later on the line is checked, while an error earlier on the
        // line has already been reported.
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            // After a command: that command's usage (options.command says which).
            result.kind = ParseResult::Kind::Help;
            return result;
        }
        if (name == QLatin1String("--version")) {
            result.kind = ParseResult::Kind::Version;
            return result;
        }
        if (name == QLatin1String("--device")) {
            // Repeating this option replaces the earlier directory, whereas each --database adds
            // to the list.
            if (!takeValue(options.device) || options.device.isEmpty())
                return usageError(tr("option --device needs a directory"));
            continue;
        }
        if (name == QLatin1String("--database")) {
            QString list;
            if (!takeValue(list) || list.isEmpty())
                return usageError(tr("option --database needs a file"));
            options.databases.append(list);
            continue;
        }
        // Only the text is kept here; it is parsed after the loop. Before a command, or after one
        // that takes no size, the name falls through to the unknown option errors below.
        if (name == QLatin1String("--size") && entry && entry->admits(kSize)) {
            if (!takeValue(sizeText) || sizeText.isEmpty())
                return usageError(tr("option --size needs a size"));
            continue;
        }
        if (name == QLatin1String("--erase") && entry && entry->command == Command::Flash) {
            QString mode;
            if (!takeValue(mode) || mode.isEmpty())
                return usageError(tr("option --erase needs chip or changed"));
            if (mode != QLatin1String("chip") && mode != QLatin1String("changed"))
                return usageError(tr("unknown erase mode \"%1\" (chip or changed)").arg(mode));
            // Assigned either way, so with several --erase options the last one counts.
            options.eraseChanged = mode == QLatin1String("changed");
            continue;
        }
        if (const SwitchEntry* option = findSwitch(name, entry); option && !hasValue) {
            options.*(option->member) = true;
            continue;
        }
        if (entry)
            return usageError(tr("unknown option \"%1\" for %2").arg(argument, QLatin1String(entry->name)));
        return usageError(tr("unknown option \"%1\"").arg(argument));
    }

    if (!entry)
        return usageError(tr("no command given"));
    // Tested after the loop because the two may come in any order.
    if (options.quiet && options.verbose)
        return usageError(tr("--quiet and --verbose do not go together"));

    // The kept copy takes the place of FILE, so options.file stays empty. Only commands with
    // kBackups can get here, since findSwitch() refuses the switch elsewhere.
    if (options.latestBackup) {
        if (!positional.isEmpty())
            return usageError(tr("%1 takes FILE or --latest-backup, not both").arg(QLatin1String(entry->name)));
    } else if (entry->admits(kFile)) {
        if (positional.isEmpty())
            return usageError(tr("%1 needs a FILE").arg(QLatin1String(entry->name)));
        // Taken out of the list so that whatever is left counts as unexpected: "dump-rom a b" sets
        // the file to a and then fails on b.
        options.file = positional.takeFirst();
    }
    if (entry->command == Command::Identify) {
        if (positional.isEmpty())
            return usageError(tr("identify needs a FILE"));
        options.files = positional;
        // Emptied because the test below treats remaining words as errors.
        positional.clear();
    }
    if (!positional.isEmpty())
        return usageError(tr("unexpected argument \"%1\"").arg(positional.first()));
    // The report's JSON and the data of "-" would share standard output.
    if (options.json && options.file == QLatin1String("-"))
        return usageError(tr("%1 - cannot take --json: both would go to standard output").arg(QLatin1String(entry->name)));

    // With no --size, or with "auto" in any case, options.size keeps its 0.
    if (!sizeText.isEmpty() && sizeText.compare(QLatin1String("auto"), Qt::CaseInsensitive) != 0) {
        // Only dump-rom and read-save admit --size, so a command other than dump-rom here is
        // read-save.
        const std::optional<int32_t> size =
            entry->command == Command::DumpRom ? parseRomSize(sizeText) : parseSaveSize(sizeText);
        if (!size)
            return entry->command == Command::DumpRom ? unknownRomSize(sizeText) : unknownSaveSize(sizeText);
        options.size = *size;
    }

    // A result starts out as a usage error and becomes runnable only here, once every check has
    // passed.
    result.kind = ParseResult::Kind::Run;
    return result;
}

} // namespace korvo::cli
