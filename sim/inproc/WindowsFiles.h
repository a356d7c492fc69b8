#pragma once

// What the in-process volume's plain-file calls need on Windows (MinGW): a
// positioned read, fsync, an open that takes every character of a name (the
// wide-character call), and the POSIX open flags given their Windows meaning.
// Windows files open in text mode unless told otherwise, which would change the
// bytes of every output file: binary mode rides on O_CLOEXEC, which every open
// of InProcessVolume.cpp passes.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>

namespace korvosim::winfiles {

constexpr int kCloseOnExec = _O_BINARY | _O_NOINHERIT;
constexpr int kNonBlocking = 0;  // no FIFOs in a Windows folder

inline long long pread(int fd, void* to, unsigned long long size, long long offset)
{
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED at {};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(offset) >> 32);
    DWORD got = 0;
    if (!::ReadFile(h, to, static_cast<DWORD>(size), &got, &at)) {
        if (::GetLastError() == ERROR_HANDLE_EOF)
            return 0;
        errno = EIO;
        return -1;
    }
    return got;
}

inline int openWide(const wchar_t* path, int flags, int mode)
{
    return ::_wopen(path, flags, mode);
}

inline int fsync(int fd)
{
    return _commit(fd);
}

} // namespace korvosim::winfiles

#define O_CLOEXEC (korvosim::winfiles::kCloseOnExec)
#define O_NONBLOCK (korvosim::winfiles::kNonBlocking)
