#pragma once

#include "platform/Platform.h"

#include <QString>

namespace korvo {

// What `path` is as an output on the system the program runs on
// (Platform::outputTarget of the system's platforms). Linux: symbolic links
// are followed (at most 40); a descriptor link under /proc (what /dev/stdout
// and /dev/fd/N lead to) is written into where it leads, and our own standard
// output is standard output. Windows: the device names (NUL, CON, COM1 ... in
// any folder and with any extension, "\\.\X") are written into; symbolic
// links are followed, a shortcut is a file of its own.
OutputTarget systemOutputTarget(const QString& path);

} // namespace korvo
