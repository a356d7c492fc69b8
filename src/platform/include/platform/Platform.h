#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace korvo {

// One mounted volume as the platform sees it.
struct Volume {
    QString root;                 // directory that holds the volume's files
    QString label;                // volume label, empty when unknown
    bool removable = false;       // removable medium or attached through USB
    bool explicitChoice = false;  // named by the user (KORVO_DEVICE, --device): the label is not checked
    QString device;               // block device node, informational; empty when unknown
};

using FileHandle = int;
constexpr FileHandle kNoFile = -1;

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

    // Opens an existing file, reads `length` bytes at `offset` bypassing the
    // system cache, closes it. Returns the bytes read, 0 when the file cannot
    // be opened or the read fails.
    virtual qint64 readFileAt(const QString& path, void* dest, qint64 length, qint64 offset) = 0;

    // Creates or truncates the file, writes all bytes in one write, makes sure
    // they reached the device, closes it. Returns the bytes written, 0 when the
    // file could not be created or any step failed.
    virtual qint64 writeWholeFile(const QString& path, const void* data, qint64 length) = 0;

    // A file created or truncated for writing, or kNoFile.
    virtual FileHandle createOutputFile(const QString& path) = 0;
    // Appends; returns the bytes written (0 or fewer than asked on failure).
    virtual qint64 writeToFile(FileHandle handle, const void* data, qint64 length) = 0;
    // Closes; false when the close reported an error (data may not be on disk).
    virtual bool closeFile(FileHandle handle) = 0;

    virtual int lastError() const = 0;
};

// True for the errors that mean the device went away (cable pulled, volume gone).
bool isDeviceGone(int error);

// A short English description of an errno-style code, for log messages.
QString errorText(int error);

} // namespace korvo
