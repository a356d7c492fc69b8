#include "ui/ChoiceEntry.h"

namespace korvo {

// ROM sizes are named in megabits, as on cartridge labels; values are bytes.
const ChoiceEntry romSizeChoices[6] = {
    {0, 0x80000, "4 Mb"},
    {1, 0x100000, "8 Mb"},
    {2, 0x200000, "16 Mb"},
    {3, 0x400000, "32 Mb"},
    {4, 0x800000, "64 Mb"},
    {5, 0x1000000, "128 Mb"},
};

const ChoiceEntry sramSizeChoices[5] = {
    {0, 0x2000, "64 Kbit"},
    {1, 0x8000, "256 Kbit"},
    {2, 0x20000, "1 Mbit"},
    {3, 0x40000, "2 Mbit"},
    {4, 0x80000, "4 Mbit"},
};

const ChoiceEntry eepromSizeChoices[3] = {
    {0, 0x80, "1 Kbit"},
    {1, 0x400, "8 Kbit"},
    {2, 0x800, "16 Kbit"},
};

// Codes shared with the workers and the cartridge header: 0 none, 1 SRAM, 2 EEPROM.
const ChoiceEntry ramTypeChoices[3] = {
    {0, 0, "NONE"},
    {1, 1, "SRAM"},
    {2, 2, "EEP"},
};

const ChoiceEntry burnTypeChoices[2] = {
    {0, 0, "STABLE"},
    {1, 1, "FAST"},
};

} // namespace korvo
