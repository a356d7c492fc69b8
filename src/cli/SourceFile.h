#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace korvo::cli {

// The size of a file the device is to be written from, as the operations take
// it (a signed 32-bit count), or nothing after saying on standard error why
// the file can not be used (missing, not a regular file, unreadable, 2 GiB or
// more). Sizes the operation itself refuses are left to the operation.
std::optional<int32_t> sourceFileSize(const QString& path);

} // namespace korvo::cli
