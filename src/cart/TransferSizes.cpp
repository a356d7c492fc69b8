/*
 * Holds the fixed size and code tables and hands them out as ChoiceList views, which point into
 * the tables without copying them. Code that knows a value finds its list position with indexOf(),
 * and saveSizeChoices() picks the size list that fits a save type. The text functions work apart
 * from the tables: each writes a size in the largest unit that divides it evenly.
 */
#include "cart/TransferSizes.h"

namespace korvo {

namespace {

// Values are bytes.
const ChoiceEntry kRomSizes[] = {
    {0x80000, "4 Mb"},
    {0x100000, "8 Mb"},
    {0x200000, "16 Mb"},
    {0x400000, "32 Mb"},
    {0x800000, "64 Mb"},
    {0x1000000, "128 Mb"},
};

const ChoiceEntry kSramSizes[] = {
    {0x2000, "64 Kbit"},
    {0x8000, "256 Kbit"},
    {0x20000, "1 Mbit"},
    {0x40000, "2 Mbit"},
    {0x80000, "4 Mbit"},
};

const ChoiceEntry kEepromSizes[] = {
    {0x80, "1 Kbit"},
    {0x400, "8 Kbit"},
    {0x800, "16 Kbit"},
};

const ChoiceEntry kRamTypes[] = {
    {code(SaveType::None), codeNames(SaveType::None).shown},
    {code(SaveType::Sram), codeNames(SaveType::Sram).shown},
    {code(SaveType::Eeprom), codeNames(SaveType::Eeprom).shown},
};

const ChoiceEntry kBurnTypes[] = {
    {code(BurnType::Stable), codeNames(BurnType::Stable).shown},
    {code(BurnType::Fast), codeNames(BurnType::Fast).shown},
};

} // namespace

const ChoiceList romSizeChoices(kRomSizes);
const ChoiceList sramSizeChoices(kSramSizes);
const ChoiceList eepromSizeChoices(kEepromSizes);
const ChoiceList ramTypeChoices(kRamTypes);
const ChoiceList burnTypeChoices(kBurnTypes);

int ChoiceList::indexOf(int32_t value) const
{
    for (int i = 0; i < m_count; ++i) {
        if (m_entries[i].value == value)
            return i;
    }
    return -1;
}

ChoiceList saveSizeChoices(SaveType type)
{
    switch (type) {
    case SaveType::Sram: return sramSizeChoices;
    case SaveType::Eeprom: return eepromSizeChoices;
    case SaveType::None: break;
    }
    // An empty list: begin() equals end(), so a loop over it runs zero times.
    return ChoiceList();
}

QString bytesText(int32_t bytes)
{
    // A size that is not a whole number of megabytes falls to the next unit: 0x180000 becomes
    // "1536 KB", and 0 becomes "0 B".
    if (bytes >= 0x100000 && bytes % 0x100000 == 0)
        return QStringLiteral("%1 MB").arg(bytes / 0x100000);
    if (bytes >= 0x400 && bytes % 0x400 == 0)
        return QStringLiteral("%1 KB").arg(bytes / 0x400);
    return QStringLiteral("%1 B").arg(bytes);
}

QString bitsText(int32_t bytes)
{
    // Widened before multiplying, since 0x10000000 bytes times 8 no longer fits in 32 bits.
    const qint64 bits = qint64(bytes) * 8;
    if (bits >= 0x100000 && bits % 0x100000 == 0)
        return QStringLiteral("%1 Mbit").arg(bits / 0x100000);
    if (bits >= 0x400 && bits % 0x400 == 0)
        return QStringLiteral("%1 Kbit").arg(bits / 0x400);
    return QStringLiteral("%1 bit").arg(bits);
}

QString bytesAndBitsText(int32_t bytes)
{
    return QStringLiteral("%1 (%2)").arg(bytesText(bytes), bitsText(bytes));
}

} // namespace korvo
