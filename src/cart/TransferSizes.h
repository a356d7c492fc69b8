#pragma once

#include "device/DeviceFacts.h"

#include <QString>
#include <cstddef>
#include <cstdint>

namespace korvo {

// The save memory a cartridge has. The numbers are the codes the settings
// list's entries hold.
enum class SaveType : int32_t { None = 0, Sram = 1, Eeprom = 2 };

// How the flash write programs (the settings panel's BURN TYPE).
enum class BurnType : int32_t { Stable = 0, Fast = 1 };

// Which program command a flash chip takes (`FlashChipInfo::speedClass`).
enum class SpeedClass : int32_t { Low = 0, High = 1, Fast = 2 };

// The number a code is kept as in the choice tables.
constexpr int32_t code(SaveType type) { return static_cast<int32_t>(type); }
constexpr int32_t code(BurnType type) { return static_cast<int32_t>(type); }
constexpr int32_t code(SpeedClass speed) { return static_cast<int32_t>(speed); }

// A code's two names: `shown` as the log, the settings lists and korvo-cli's
// messages write it (never translated), `json` as korvo-cli's JSON reports
// write it. The one place each name is spelled.
struct CodeNames {
    const char* shown;
    const char* json;
};

constexpr CodeNames codeNames(SaveType type)
{
    switch (type) {
    case SaveType::Sram: return {"SRAM", "SRAM"};
    case SaveType::Eeprom: return {"EEP", "EEPROM"};
    case SaveType::None: break;
    }
    return {"NONE", "none"};
}

constexpr CodeNames codeNames(BurnType type)
{
    return type == BurnType::Fast ? CodeNames{"FAST", "FAST"} : CodeNames{"STABLE", "STABLE"};
}

constexpr CodeNames codeNames(SpeedClass speed)
{
    switch (speed) {
    case SpeedClass::High: return {"HIGH SPEED", "HIGH"};
    case SpeedClass::Fast: return {"FAST SPEED", "FAST"};
    case SpeedClass::Low: break;
    }
    return {"LOW SPEED", "LOW"};
}

// The ROM bank port has kRomBankCount bank numbers, so no ROM is larger (16 MB).
constexpr int32_t kLargestRom = kRomBankCount * kBankSize;
// 4 Mbit, the largest save memory of the header's save codes.
constexpr int32_t kLargestSave = 0x80000;

// One entry of a settings list: the size in bytes or the code it stands for,
// and the text the list shows (never translated). Its position is its place
// in the list.
struct ChoiceEntry {
    int32_t value;
    const char* text;
};

// The entries of one list, in list order.
class ChoiceList {
public:
    template <std::size_t N>
    constexpr ChoiceList(const ChoiceEntry (&entries)[N]) : m_entries(entries), m_count(int(N))
    {
    }
    constexpr ChoiceList() = default;

    const ChoiceEntry* begin() const { return m_entries; }
    const ChoiceEntry* end() const { return m_entries + m_count; }
    int size() const { return m_count; }
    const ChoiceEntry& operator[](int index) const { return m_entries[index]; }
    // True for a position of this list.
    bool holds(int index) const { return index >= 0 && index < m_count; }
    // The position of the first entry whose value is `value`, or -1.
    int indexOf(int32_t value) const;

private:
    const ChoiceEntry* m_entries = nullptr;
    int m_count = 0;
};

// ROM sizes, named in megabits as on cartridge labels: "4 Mb" .. "128 Mb".
extern const ChoiceList romSizeChoices;
// SRAM sizes: "64 Kbit" .. "4 Mbit".
extern const ChoiceList sramSizeChoices;
// EEPROM sizes: "1 Kbit" .. "16 Kbit" (not on the bus; offered for the record).
extern const ChoiceList eepromSizeChoices;
// The save types, values the SaveType codes: "NONE", "SRAM", "EEP".
extern const ChoiceList ramTypeChoices;
// The burn types, values the BurnType codes: "STABLE", "FAST".
extern const ChoiceList burnTypeChoices;

// The sizes a save of this type may have: SRAM or EEPROM sizes, none for None.
ChoiceList saveSizeChoices(SaveType type);

// A size in bytes as a person writes it: "512 KB", "16 MB", "128 B".
QString bytesText(int32_t bytes);
// The same size in bits: "32 Mbit", "256 Kbit", "1024 bit".
QString bitsText(int32_t bytes);
// The one way korvo-cli and the dump report write a size: bytes first, bits
// in parentheses, "4 MB (32 Mbit)".
QString bytesAndBitsText(int32_t bytes);

} // namespace korvo
