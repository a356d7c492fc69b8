#include "cart/TransferSizes.h"

namespace korvo {

namespace {

// Values are bytes; banks are the 64 KB banks a transfer selects.
const ChoiceEntry kRomSizes[] = {
    {0, 0x80000, "4 Mb", 8},
    {1, 0x100000, "8 Mb", 16},
    {2, 0x200000, "16 Mb", 32},
    {3, 0x400000, "32 Mb", 64},
    {4, 0x800000, "64 Mb", 128},
    {5, 0x1000000, "128 Mb", 256},
};

const ChoiceEntry kSramSizes[] = {
    {0, 0x2000, "64 Kbit", 1},
    {1, 0x8000, "256 Kbit", 1},
    {2, 0x20000, "1 Mbit", 2},
    {3, 0x40000, "2 Mbit", 4},
    {4, 0x80000, "4 Mbit", 8},
};

const ChoiceEntry kEepromSizes[] = {
    {0, 0x80, "1 Kbit", 1},
    {1, 0x400, "8 Kbit", 1},
    {2, 0x800, "16 Kbit", 1},
};

const ChoiceEntry kRamTypes[] = {
    {0, code(SaveType::None), codeNames(SaveType::None).shown, 0},
    {1, code(SaveType::Sram), codeNames(SaveType::Sram).shown, 0},
    {2, code(SaveType::Eeprom), codeNames(SaveType::Eeprom).shown, 0},
};

const ChoiceEntry kBurnTypes[] = {
    {0, code(BurnType::Stable), codeNames(BurnType::Stable).shown, 0},
    {1, code(BurnType::Fast), codeNames(BurnType::Fast).shown, 0},
};

} // namespace

const ChoiceList romSizeChoices(kRomSizes);
const ChoiceList sramSizeChoices(kSramSizes);
const ChoiceList eepromSizeChoices(kEepromSizes);
const ChoiceList ramTypeChoices(kRamTypes);
const ChoiceList burnTypeChoices(kBurnTypes);

const ChoiceEntry* ChoiceList::findValue(int32_t value) const
{
    for (const ChoiceEntry& entry : *this) {
        if (entry.value == value)
            return &entry;
    }
    return nullptr;
}

ChoiceList saveSizeChoices(SaveType type)
{
    switch (type) {
    case SaveType::Sram: return sramSizeChoices;
    case SaveType::Eeprom: return eepromSizeChoices;
    case SaveType::None: break;
    }
    return ChoiceList();
}

QString bytesText(int32_t bytes)
{
    if (bytes >= 0x100000 && bytes % 0x100000 == 0)
        return QStringLiteral("%1 MB").arg(bytes / 0x100000);
    if (bytes >= 0x400 && bytes % 0x400 == 0)
        return QStringLiteral("%1 KB").arg(bytes / 0x400);
    return QStringLiteral("%1 B").arg(bytes);
}

QString bitsText(int32_t bytes)
{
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
