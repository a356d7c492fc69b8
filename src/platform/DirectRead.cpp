#include "platform/DirectRead.h"

#include "platform/AlignedBuffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace korvo {

namespace {

// Buffer addresses for O_DIRECT must satisfy the memory alignment too, which
// never exceeds a page on the file systems we meet; a page covers them all.
constexpr qint64 kPage = 4096;

// Reads until `size` bytes are in or the file ends. A read that stops off an
// alignment boundary is the end of the file: asking again at that unaligned
// position would be refused by an unbuffered read.
qint64 readFully(const ReadOnce& readOnce, unsigned char* to, qint64 size, qint64 position,
                 qint64 alignment, int* error)
{
    qint64 got = 0;
    while (got < size) {
        const qint64 n = readOnce(to + got, size - got, position + got, error);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += n;
        if (got % alignment != 0)
            break;
    }
    return got;
}

} // namespace

ReadWindow alignedWindow(qint64 offset, qint64 length, qint64 alignment)
{
    ReadWindow w;
    if (alignment < 1)
        alignment = 1;
    w.start = offset / alignment * alignment;
    const qint64 end = (offset + length + alignment - 1) / alignment * alignment;
    w.size = end - w.start;
    return w;
}

qint64 readThroughWindow(const ReadOnce& readOnce, void* dest, qint64 length, qint64 offset,
                         qint64 alignment, AlignedBuffer& buffer, int* error)
{
    *error = 0;
    if (offset < 0 || length < 0 || alignment < 1 || length > (qint64(1) << 40)
        || offset > (qint64(1) << 60)) {
        *error = EINVAL;
        return -1;
    }
    if (length == 0)
        return 0;
    // Straight into `dest` when the range and the buffer's address are
    // already aligned (a bank read into a page-aligned buffer), or when
    // nothing needs aligning.
    const bool aligned = offset % alignment == 0 && length % alignment == 0
                         && reinterpret_cast<quintptr>(dest) % quintptr(std::max(alignment, kPage)) == 0;
    if (alignment == 1 || aligned)
        return readFully(readOnce, static_cast<unsigned char*>(dest), length, offset, alignment, error);

    const ReadWindow w = alignedWindow(offset, length, alignment);
    if (!buffer.reserve(static_cast<std::size_t>(w.size),
                        static_cast<std::size_t>(std::max(alignment, kPage)))) {
        *error = ENOMEM;
        return -1;
    }
    const qint64 got = readFully(readOnce, buffer.data(), w.size, w.start, alignment, error);
    if (got < 0)
        return -1;
    const qint64 skip = offset - w.start;
    const qint64 delivered = std::clamp<qint64>(got - skip, 0, length);
    if (delivered > 0)
        std::memcpy(dest, buffer.data() + skip, static_cast<std::size_t>(delivered));
    return delivered;
}

#ifndef Q_OS_WIN
qint64 readThroughWindow(int fd, void* dest, qint64 length, qint64 offset, qint64 alignment,
                         AlignedBuffer& buffer, int* error)
{
    const ReadOnce preadOnce = [fd](unsigned char* to, qint64 ask, qint64 position, int* err) -> qint64 {
        for (;;) {
            const ssize_t n = ::pread(fd, to, static_cast<size_t>(ask), position);
            if (n >= 0)
                return n;
            if (errno != EINTR) {
                *err = errno;
                return -1;
            }
        }
    };
    return readThroughWindow(preadOnce, dest, length, offset, alignment, buffer, error);
}
#endif

} // namespace korvo
