#pragma once

#include <QString>
#include <QtGlobal>

class QFile;

namespace korvo {

// What tells one version of a file from another: a file edited in place
// changes its size or its times, one replaced by another has another inode.
// The status change time cannot be set back by a program (touch can set the
// modification time, not this one). Windows gives neither it nor an inode
// through Qt: they stay 0 there.
struct FileStamp {
    qint64 size = 0;
    qint64 modifiedNs = 0;  // since the epoch
    qint64 changedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;

    bool operator==(const FileStamp& other) const
    {
        return size == other.size && modifiedNs == other.modifiedNs && changedNs == other.changedNs
               && inode == other.inode && device == other.device;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// Opens `path` (behind its links) for reading when it is a regular file; a
// FIFO, a device, a folder or a socket is refused without waiting for a
// writer and without reading a byte of it. `stamp` is taken from the opened
// file. An empty text on success; else why not, to follow "PATH: " in a
// message ("not a regular file (a FIFO)", the system's error text).
QString openRegularFile(const QString& path, QFile& file, FileStamp* stamp = nullptr);

// The same check and stamp without opening the file.
QString stampRegularFile(const QString& path, FileStamp& stamp);

} // namespace korvo
