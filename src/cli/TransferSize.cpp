#include "cli/TransferSize.h"

#include <iterator>

namespace korvo::cli {

namespace {

struct SizeSpelling {
    const char* bits;   // in bits, as the settings panel shows it
    const char* bytes;  // the same size in bytes
    int32_t size;
};

// The ROM SIZE choices of the settings panel: the device dumps whole 64 KB
// banks from the top of the 16 MB bank space.
constexpr SizeSpelling kRomSizes[] = {
    {"4Mb", "512K", 0x80000},   {"8Mb", "1M", 0x100000},   {"16Mb", "2M", 0x200000},
    {"32Mb", "4M", 0x400000},   {"64Mb", "8M", 0x800000},  {"128Mb", "16M", 0x1000000},
};

// The SRAM choices of the settings panel.
constexpr SizeSpelling kSaveSizes[] = {
    {"64Kbit", "8K", 0x2000},     {"256Kbit", "32K", 0x8000}, {"1Mbit", "128K", 0x20000},
    {"2Mbit", "256K", 0x40000},   {"4Mbit", "512K", 0x80000},
};

template <size_t N>
std::optional<int32_t> parse(const SizeSpelling (&table)[N], const QString& text)
{
    for (const SizeSpelling& entry : table) {
        if (text.compare(QLatin1String(entry.bits), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String(entry.bytes), Qt::CaseInsensitive) == 0)
            return entry.size;
    }
    return std::nullopt;
}

template <size_t N>
const SizeSpelling* find(const SizeSpelling (&table)[N], int32_t bytes)
{
    for (const SizeSpelling& entry : table) {
        if (entry.size == bytes)
            return &entry;
    }
    return nullptr;
}

// "32Mb" -> "32 Mb", "256Kbit" -> "256 Kbit": the panel puts a blank before the unit.
QString spaced(const char* bits)
{
    QString text = QString::fromLatin1(bits);
    int digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    text.insert(digits, QLatin1Char(' '));
    return text;
}

} // namespace

std::optional<int32_t> parseRomSize(const QString& text)
{
    return parse(kRomSizes, text);
}

std::optional<int32_t> parseSaveSize(const QString& text)
{
    return parse(kSaveSizes, text);
}

bool isDumpableRomSize(int32_t bytes)
{
    return find(kRomSizes, bytes) != nullptr;
}

bool isReadableSaveSize(int32_t bytes)
{
    return find(kSaveSizes, bytes) != nullptr;
}

QString romSizeName(int32_t bytes)
{
    const SizeSpelling* entry = find(kRomSizes, bytes);
    return entry ? spaced(entry->bits) : QString();
}

QString saveSizeName(int32_t bytes)
{
    const SizeSpelling* entry = find(kSaveSizes, bytes);
    return entry ? spaced(entry->bits) : QString();
}

} // namespace korvo::cli
