#pragma once

#include "platform/Platform.h"

#include <QString>

namespace korvo {

// An output file of an operation (ROM image, save file), written through the
// platform. Closed at the latest when it goes out of scope; each failure keeps
// its errno-style cause for the message.
class OutputFile {
public:
    OutputFile(Platform& platform, const QString& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool isOpen() const { return m_handle != kNoFile; }
    const QString& path() const { return m_path; }

    // Appends all `length` bytes; false when the write failed or was short.
    bool write(const void* data, qint64 length);
    // Closes the file; false when the close reported an error. Later calls do nothing.
    bool close();

    int openError() const { return m_openError; }
    int writeError() const { return m_writeError; }
    int closeError() const { return m_closeError; }

private:
    Platform& m_platform;
    QString m_path;
    FileHandle m_handle = kNoFile;
    int m_openError = 0;
    int m_writeError = 0;
    int m_closeError = 0;
};

} // namespace korvo
