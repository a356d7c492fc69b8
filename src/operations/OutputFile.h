#pragma once

#include "platform/Platform.h"

#include <QString>

namespace korvo {

// An output file of an operation (ROM image, save file), written through the
// platform so that an earlier file of the same name is never lost to a run
// that fails: the data go to FILE.part in the same folder, and only commit()
// (fsync, close, rename over FILE, fsync of the folder) puts them in place.
// A run that fails or is cancelled leaves FILE untouched and the whole banks
// it read in FILE.part, which its message names.
//
// "-" is standard output, and a path that names an existing FIFO or device
// is written straight into: there is no earlier file to keep there.
class OutputFile {
public:
    OutputFile(Platform& platform, const QString& target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool isOpen() const { return m_handle != kNoFile; }
    // The file the user asked for.
    const QString& target() const { return m_target; }
    // Where the data go until commit(): FILE.part, or the target itself for a stream.
    const QString& path() const { return m_path; }

    // Appends all `length` bytes; false when the write failed or was short.
    bool write(const void* data, qint64 length);
    // Closes without putting the data in place (a failed or cancelled run);
    // false when the close reported an error. Later calls do nothing.
    bool close();

    // The steps of commit(), for the message of the one that failed.
    enum class Step { None, Sync, Close, Replace, FolderSync };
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
};

} // namespace korvo
