// korvo-cli's argument parser. The input is the argument list, arguments
// separated by NUL bytes, each taken as UTF-8. Checked: a usage error always
// says something; a command line that parses gives only options its command
// takes, and a size from the command's own list; and the options it gives,
// written out again in one plain form, parse to the same options.

#include "FuzzPlatform.h"

#include "cart/TransferSizes.h"
#include "cli/CliOptions.h"

#include <QStringList>

using namespace korvo;
using namespace korvo::cli;
using namespace korvo::fuzz;

namespace {

// Bounds the work per input: splitArguments stops after this many and drops the bytes that remain.
constexpr int kMaxArguments = 16;

// A NUL ends one argument and the end of the data ends the last, so the bytes a, NUL, b give "a"
// and "b", and a single NUL byte gives two empty arguments. Malformed UTF-8 does not stop the
// split, since QString::fromUtf8 puts replacement characters in its place.
QStringList splitArguments(const uint8_t* data, size_t size)
{
    QStringList arguments;
    size_t start = 0;
    // i runs up to size itself, so the last argument needs no closing NUL; testing i == size first
    // keeps data[size] from being read.
    for (size_t i = 0; i <= size && arguments.size() < kMaxArguments; ++i) {
        if (i == size || data[i] == 0) {
            arguments << QString::fromUtf8(reinterpret_cast<const char*>(data + start), qsizetype(i - start));
            start = i + 1;
        }
    }
    // For empty data the loop has added one empty argument, where an empty list is wanted.
    if (size == 0)
        arguments.clear();
    return arguments;
}

// Null for Command::None, by which the entry point rejects a Run result that has no command.
const char* commandName(Command command)
{
    switch (command) {
    case Command::Devices: return "devices";
    case Command::Info: return "info";
    case Command::DumpRom: return "dump-rom";
    case Command::ReadSave: return "read-save";
    case Command::WriteSave: return "write-save";
    case Command::Flash: return "flash";
    case Command::UpdateFirmware: return "update-firmware";
    case Command::None: break;
    }
    return nullptr;
}

// Used by both the repeated parse and the round trip. A field left out here could differ
// unnoticed, so a new option needs its place in this comparison.
bool sameOptions(const CliOptions& a, const CliOptions& b)
{
    return a.device == b.device && a.quiet == b.quiet && a.command == b.command && a.file == b.file
           && a.size == b.size && a.verify == b.verify && a.fast == b.fast && a.yes == b.yes;
}

bool sameResult(const ParseResult& a, const ParseResult& b)
{
    return a.kind == b.kind && a.error == b.error && sameOptions(a.options, b.options);
}

// The options as one plain command line: command, options, then "--" and the file.
QStringList writtenOut(const CliOptions& options)
{
    QStringList arguments{QString::fromLatin1(commandName(options.command))};
    if (!options.device.isEmpty())
        arguments << QStringLiteral("--device") << options.device;
    if (options.quiet)
        arguments << QStringLiteral("--quiet");
    // Zero stands for no size given. The division is exact because the caller has already checked
    // for whole kilobytes: 131072 becomes "--size=128KB".
    if (options.size != 0)
        arguments << QStringLiteral("--size=%1KB").arg(options.size / 1024);
    if (options.verify)
        arguments << QStringLiteral("--verify");
    if (options.fast)
        arguments << QStringLiteral("--fast");
    if (options.yes)
        arguments << QStringLiteral("--yes");
    const bool takesFile = options.command == Command::DumpRom || options.command == Command::ReadSave
                           || options.command == Command::WriteSave || options.command == Command::Flash;
    // The "--" keeps a file name with a leading dash from being read as an option.
    if (takesFile)
        arguments << QStringLiteral("--") << options.file;
    return arguments;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList arguments = splitArguments(data, size);
    const ParseResult result = parseArguments(arguments);
    // Two parses of one list must agree, which catches state kept between calls.
    FUZZ_CHECK(sameResult(result, parseArguments(arguments)));

    if (result.kind == ParseResult::Kind::UsageError) {
        FUZZ_CHECK(!result.error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(result.error.isEmpty());
    if (result.kind != ParseResult::Kind::Run)
        return 0;

    const CliOptions& o = result.options;
    FUZZ_CHECK(commandName(o.command) != nullptr);
    switch (o.command) {
    case Command::DumpRom:
        FUZZ_CHECK(o.size == 0 || romSizeChoices.indexOf(o.size) >= 0);
        break;
    case Command::ReadSave:
        FUZZ_CHECK(o.size == 0 || sramSizeChoices.indexOf(o.size) >= 0);
        break;
    default:
        FUZZ_CHECK(o.size == 0);
        break;
    }
    FUZZ_CHECK(!o.verify || o.command == Command::WriteSave || o.command == Command::Flash);
    FUZZ_CHECK(!o.fast || o.command == Command::Flash);
    FUZZ_CHECK(!o.yes || o.command == Command::Flash || o.command == Command::UpdateFirmware);
    const bool takesFile = o.command == Command::DumpRom || o.command == Command::ReadSave
                           || o.command == Command::WriteSave || o.command == Command::Flash;
    FUZZ_CHECK(takesFile || o.file.isEmpty());
    // A remainder here would be lost in writtenOut, and the round trip would then compare a
    // different size.
    FUZZ_CHECK(o.size % 1024 == 0);

    const ParseResult again = parseArguments(writtenOut(o));
    FUZZ_CHECK(again.kind == ParseResult::Kind::Run);
    FUZZ_CHECK(sameOptions(again.options, o));
    return 0;
}
