#pragma once

#include <cstdint>

namespace korvo {

// One entry of a settings list: its position, the size in bytes or code it
// stands for, and the text the list shows (not translated).
struct ChoiceEntry {
    int32_t index;
    int32_t value;
    char text[16];
};

extern const ChoiceEntry romSizeChoices[6];
extern const ChoiceEntry sramSizeChoices[5];
extern const ChoiceEntry eepromSizeChoices[3];
extern const ChoiceEntry ramTypeChoices[3];
extern const ChoiceEntry burnTypeChoices[2];

} // namespace korvo
