#pragma once

#include "platform/DeviceLock.h"

#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <vector>

namespace korvo {

// One mounted volume as the platform sees it.
struct Volume {
    QString root;                 // directory that holds the volume's files
    QString label;                // volume label, empty when unknown
    bool removable = false;       // removable medium or attached through USB
    bool explicitChoice = false;  // named by the user (KORVO_DEVICE, --device): the label is not checked
    QString device;               // block device node, informational; empty when unknown
    bool missing = false;         // named by the user, but no folder of that name exists
};

// What a file system entry is: which file (volume and file number) and its
// size and times. Two equal identities are the same file, unchanged as far
// as the system tells; `exists` false and `error` ENOENT when nothing is
// there.
struct FileIdentity {
    bool exists = false;
    int error = ENOENT;
    quint64 volume = 0;
    quint64 file = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileIdentity& o) const
    {
        return exists == o.exists && error == o.error && volume == o.volume && file == o.file && size == o.size
               && modifiedNs == o.modifiedNs && changedNs == o.changedNs;
    }
    bool operator!=(const FileIdentity& o) const { return !(*this == o); }
};

// Where the data of an output (a ROM image, a save file, a copy) go, decided
// before anything is written.
struct OutputTarget {
    enum class Kind {
        File,            // a regular file, or nothing yet: written beside it and renamed over it
        Stream,          // a FIFO, a device, a descriptor: written straight into
        StandardOutput,  // the process's own standard output ("-", /dev/stdout)
        Refused,         // can never be written; `error` says why
    } kind = Kind::Refused;
    QString file;   // the file to replace (a link's target, once followed) or to write into
    int error = 0;  // why it is refused: ENOENT for an empty name, EISDIR, ELOOP
};

using FileHandle = int;
constexpr FileHandle kNoFile = -1;
// The process's standard output: writeToFile accepts it, closeFile is never
// called on it.
constexpr FileHandle kStandardOutput = 1;

// Volume catalogue and the file operations of the device transport. The links
// take it by reference, so tests can hand them a recording fake or the
// in-process device simulator.
//
// Every operation records the errno-style code of its outcome: lastError() is
// 0 after a success and the cause after a failure (or a short transfer, where
// it is known). Only one device operation runs at a time, so one code per
// object is enough.
class Platform {
public:
    virtual ~Platform() = default;

    // Every volume to examine, in a fixed order; the first that matches wins.
    virtual std::vector<Volume> volumes() = 0;

    // Opens an existing regular file, reads `length` bytes at `offset`
    // bypassing the system cache, closes it. Returns the bytes read, 0 when
    // the file cannot be opened, is not a regular file (ENODEV; a FIFO must
    // not block the program) or the read fails.
    virtual qint64 readFileAt(const QString& path, void* dest, qint64 length, qint64 offset) = 0;

    // Truncates an existing regular file (it is never created: a device file
    // that is missing means the device went away), writes all bytes in one
    // write, makes sure they reached the device, closes it. Returns the bytes
    // written, 0 when the file is missing (ENOENT), not a regular file
    // (ENODEV) or any step failed.
    virtual qint64 writeWholeFile(const QString& path, const void* data, qint64 length) = 0;

    // Claims the device volume at `root` for this program alone, without
    // waiting: while the returned lock lives, another program's claim is
    // refused (claims of this process share it). An empty lock when refused,
    // with the reason in *refusal. Fakes that reach no real device have no
    // lock to give and refuse with ENOSYS.
    virtual DeviceLock lockVolume(const QString& root, LockRefusal* refusal)
    {
        Q_UNUSED(root);
        refusal->error = ENOSYS;
        return DeviceLock();
    }

    // What `path` is as an output: "-" is standard output; a name that
    // leads (through symbolic links, which are followed) to a regular file or
    // to nothing yet is a file to replace, named by where the links lead; a
    // folder is refused; anything else (a FIFO, a device, a descriptor) is
    // written straight into.
    virtual OutputTarget outputTarget(const QString& path) = 0;

    // A file created or truncated for writing, or kNoFile. Used for what is
    // written into in place (a FIFO, a device); a file that replaces another
    // is made with createNewFile.
    virtual FileHandle createOutputFile(const QString& path) = 0;
    // A file made for writing that did not exist before: kNoFile with EEXIST
    // when anything is there already, a symbolic link included (it is never
    // followed), so the file is this program's own. Fakes without output
    // files refuse.
    virtual FileHandle createNewFile(const QString& path)
    {
        Q_UNUSED(path);
        return kNoFile;
    }
    // Removes a file this program made (createNewFile) and no longer needs;
    // false on an error. Fakes without output files refuse.
    virtual bool removeFile(const QString& path)
    {
        Q_UNUSED(path);
        return false;
    }
    // What is at `path` now (never following a last symbolic link), to tell
    // later whether something else replaced or changed it meanwhile.
    virtual FileIdentity fileIdentity(const QString& path)
    {
        Q_UNUSED(path);
        return FileIdentity();
    }
    // Appends; returns the bytes written (0 or fewer than asked on failure).
    virtual qint64 writeToFile(FileHandle handle, const void* data, qint64 length) = 0;
    // Closes; false when the close reported an error (data may not be on disk).
    virtual bool closeFile(FileHandle handle) = 0;
    // Makes the file's data durable (fsync); false on an error. Fakes without
    // output files refuse.
    virtual bool syncFile(FileHandle handle)
    {
        Q_UNUSED(handle);
        return false;
    }
    // Renames `from` to `to` (same folder), then makes the folder's new entry
    // durable. With `replace` an existing `to` is replaced; without it the
    // rename fails with EEXIST when anything is at `to` (never a silent
    // replacement of a file that appeared meanwhile). False on an error;
    // *renamed says whether the rename itself happened (the folder's sync may
    // still have failed).
    virtual bool replaceFile(const QString& from, const QString& to, bool replace, bool* renamed)
    {
        Q_UNUSED(from);
        Q_UNUSED(to);
        Q_UNUSED(replace);
        *renamed = false;
        return false;
    }

    virtual int lastError() const = 0;
};

// True for the errors that mean the device went away (cable pulled, volume
// gone, a device file missing or no longer a regular file), when they come
// from an exchange with the device.
bool isDeviceGone(int error);

// A short English description of an errno-style code, for log messages.
QString errorText(int error);

} // namespace korvo
