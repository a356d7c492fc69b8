#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace korvo::cli {

// The sizes the device can move, as the user may spell them on the command
// line: ROM dumps in megabits ("4Mb") or bytes ("512K"), saves in kilo- or
// megabits ("64Kbit") or bytes ("8K"). Case does not matter.
std::optional<int32_t> parseRomSize(const QString& text);
std::optional<int32_t> parseSaveSize(const QString& text);

// True when the size is one of the six ROM dump sizes / five SRAM sizes.
bool isDumpableRomSize(int32_t bytes);
bool isReadableSaveSize(int32_t bytes);

// The settings panel's name for a size ("32 Mb", "256 Kbit"); empty for
// a size that is not one of the choices.
QString romSizeName(int32_t bytes);
QString saveSizeName(int32_t bytes);

} // namespace korvo::cli
