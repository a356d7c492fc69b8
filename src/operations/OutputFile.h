#pragma once

#include "platform/Platform.h"

#include <QString>

namespace korvo {

// An output file of an operation (ROM image, save file, save copy), written
// through the platform so that an earlier file of the same name is never lost
// to a run that fails: the data go to a file of this run's own beside FILE,
// FILE.XXXXXX.part (a new name, created exclusively, never through a link and
// never shared with another run; a stale one of an earlier run is left
// alone), and only commit() (fsync, close, rename over FILE, fsync of the
// folder) puts them in place. The rename happens only when FILE is still what
// it was when the run began (absent then: absent still); otherwise the data
// stay under their own name, complete, and the message says where. A run that
// fails or is cancelled leaves FILE untouched and the whole banks it read in
// its .part file, which its message names.
//
// What the target is, the platform says (Platform::outputTarget): standard
// output, and anything but a regular file -- a FIFO, a device, /dev/stdout,
// a descriptor under /proc/self/fd -- are written straight into and never
// renamed over: there is no earlier file to keep there. A link to a regular
// file is followed: the .part file is made beside the file it names, and that
// file is replaced.
class OutputFile {
public:
    OutputFile(Platform& platform, const QString& target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool isOpen() const { return m_handle != kNoFile; }
    // The file the user asked for (the file a link leads to, for a link).
    const QString& target() const { return m_target; }
    // Where the data go until commit(): FILE.XXXXXX.part, or the target itself for a stream.
    const QString& path() const { return m_path; }

    // Appends all `length` bytes; false when the write failed or was short.
    bool write(const void* data, qint64 length);
    // Closes without putting the data in place (a failed or cancelled run);
    // false when the close reported an error. Later calls do nothing.
    bool close();

    // The steps of commit(), for the message of the one that failed.
    // TargetChanged: FILE is no longer what it was when the run began
    // (another program wrote it meanwhile); the data are complete under path().
    enum class Step { None, Sync, Close, TargetChanged, Replace, FolderSync };
    // Makes the data durable and puts them in place of the target. False on
    // a failure: failedStep() and commitError() say which and why. Until the
    // rename the target is untouched.
    bool commit();

    int openError() const { return m_openError; }
    int writeError() const { return m_writeError; }
    Step failedStep() const { return m_failedStep; }
    int commitError() const { return m_commitError; }

private:
    Platform& m_platform;
    QString m_target;
    QString m_path;
    bool m_stream = false;
    FileHandle m_handle = kNoFile;
    int m_openError = 0;
    int m_writeError = 0;
    int m_closeError = 0;
    Step m_failedStep = Step::None;
    int m_commitError = 0;
    FileIdentity m_targetBefore;  // what FILE was when the run began
};

// Whether a file can be made beside `target` now, without the device: the
// target is one that can be written (Platform::outputTarget) and, for
// a file, its folder exists and takes a new file (one of this run's own is
// made there and removed again). 0, or the cause (ENOENT, ENOTDIR, EACCES,
// EROFS, EISDIR, ...).
int probeOutput(Platform& platform, const QString& target);

} // namespace korvo
