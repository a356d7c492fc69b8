#pragma once

#include <cstdint>

namespace korvo {

// The errno-style code the rest of the program reasons with (Platform::lastError,
// isDeviceGone) for a Win32 error code from GetLastError(). A drive whose medium
// or cable has gone answers with one of several codes (not ready, device not
// connected, no such device, ...): they all become ENODEV or EIO, which count as
// "the device went away"; a missing file or folder becomes ENOENT. Codes with no
// closer meaning become EIO.
int errnoFromWin32(std::uint32_t win32Error);

} // namespace korvo
