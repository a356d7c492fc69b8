#pragma once

#include <QString>

namespace korvo {

// The one translation context of the texts that the device and cartridge
// layers make, and of the lines every operation says alike about the device
// (its search, its claim, its initialisation, its removal). The layers above
// show these texts as they are; each operation's own texts have a context of
// their own (the operation's name).
inline constexpr char kDeviceTextContext[] = "Device";

// `text` looked up in kDeviceTextContext.
QString deviceText(const char* text);

} // namespace korvo
