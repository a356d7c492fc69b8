#pragma once

#include <QtGlobal>

#include <functional>

namespace korvo {

class AlignedBuffer;

// The range of whole alignment units that covers the wanted bytes: O_DIRECT
// reads must start and end on multiples of the file system's direct-I/O
// alignment, while the protocol asks for 1024-aligned offsets and lengths
// below that (a 4096-byte-sector disk) or of any size (a save file).
struct ReadWindow {
    qint64 start = 0;
    qint64 size = 0;
};
ReadWindow alignedWindow(qint64 offset, qint64 length, qint64 alignment);

// One read of up to `ask` bytes at `position` of an open file into `to`: how
// many bytes came (0 at the end of the file), or -1 with `*error` set to an
// errno value. A read the system merely interrupted is retried inside.
using ReadOnce = std::function<qint64(unsigned char* to, qint64 ask, qint64 position, int* error)>;

// Reads `length` bytes at `offset` of a file through `readOnce`: the aligned
// window is read into `buffer` (grown as needed), then the wanted bytes are
// copied to `dest`. With an alignment of 1, or an aligned range into a
// page-aligned `dest`, the bytes are read straight into `dest`. Partial
// reads are continued until the window is full or the file ends; a read that
// stops off an alignment boundary is the end of the file.
// Returns how many of the wanted bytes were delivered (fewer than `length`
// when the file ends inside the range; a straight read may then have
// written past them, within `length`), or -1 with `*error` set to errno.
qint64 readThroughWindow(const ReadOnce& readOnce, void* dest, qint64 length, qint64 offset,
                         qint64 alignment, AlignedBuffer& buffer, int* error);

#ifndef Q_OS_WIN
// The same on the open file descriptor `fd`, with pread.
qint64 readThroughWindow(int fd, void* dest, qint64 length, qint64 offset, qint64 alignment,
                         AlignedBuffer& buffer, int* error);
#endif

} // namespace korvo
