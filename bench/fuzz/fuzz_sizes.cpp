// korvo-cli's size texts: parseSizeText against a parser written here from
// the rule the program states (a whole number of 1 to 6 digits without a
// leading zero, then exactly one of the units K KB M MB Kb Kbit Mb Mbit, case
// significant, nothing before or after), and the ROM and save sizes against
// their lists. The input is the text, as UTF-8.

#include "FuzzPlatform.h"

#include "cart/TransferSizes.h"
#include "cli/TransferSize.h"

#include <QString>

#include <cstdio>
#include <optional>

using namespace korvo;
using namespace korvo::fuzz;

namespace {

std::optional<qint64> expectedSize(const QString& text)
{
    int digits = 0;
    while (digits < text.size() && text.at(digits) >= QLatin1Char('0') && text.at(digits) <= QLatin1Char('9'))
        ++digits;
    if (digits < 1 || digits > 6 || text.at(0) == QLatin1Char('0'))
        return std::nullopt;
    const qint64 number = text.left(digits).toLongLong();
    const QString unit = text.mid(digits);
    struct Unit {
        const char* name;
        qint64 bytes;  // of one unit; the bit units are a whole number of bytes
    };
    static const Unit units[] = {
        {"K", 1024}, {"KB", 1024}, {"M", 1048576}, {"MB", 1048576},
        {"Kb", 128}, {"Kbit", 128}, {"Mb", 131072}, {"Mbit", 131072},
    };
    for (const Unit& u : units) {
        if (unit == QLatin1String(u.name))
            return number * u.bytes;
    }
    return std::nullopt;
}

void checkListSize(const ChoiceList& list, const std::optional<int32_t>& size, const std::optional<qint64>& bytes)
{
    const bool listed = bytes && *bytes <= kLargestRom && list.indexOf(int32_t(*bytes)) >= 0;
    FUZZ_CHECK(size.has_value() == listed);
    if (size)
        FUZZ_CHECK(*size == *bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<qint64> bytes = cli::parseSizeText(text);
    const std::optional<qint64> expected = expectedSize(text);
    if (bytes.has_value() != expected.has_value() || (bytes && *bytes != *expected)) {
        std::fprintf(stderr, "size text \"%s\": parsed %lld, expected %lld\n", text.toUtf8().constData(),
                     bytes ? static_cast<long long>(*bytes) : -1LL,
                     expected ? static_cast<long long>(*expected) : -1LL);
        FUZZ_CHECK(false);
    }
    if (bytes)
        FUZZ_CHECK(*bytes > 0 && *bytes <= 999999LL * 1048576);

    checkListSize(romSizeChoices, cli::parseRomSize(text), bytes);
    checkListSize(sramSizeChoices, cli::parseSaveSize(text), bytes);
    return 0;
}
