#include "operations/OutputFile.h"

namespace korvo {

OutputFile::OutputFile(Platform& platform, const QString& path)
    : m_platform(platform), m_path(path), m_handle(platform.createOutputFile(path))
{
    if (m_handle == kNoFile)
        m_openError = platform.lastError();
}

OutputFile::~OutputFile()
{
    close();
}

bool OutputFile::write(const void* data, qint64 length)
{
    if (m_handle == kNoFile)
        return false;
    const qint64 written = m_platform.writeToFile(m_handle, data, length);
    if (written == length)
        return true;
    m_writeError = m_platform.lastError();
    return false;
}

bool OutputFile::close()
{
    if (m_handle == kNoFile)
        return true;
    const FileHandle handle = m_handle;
    m_handle = kNoFile;
    if (m_platform.closeFile(handle))
        return true;
    m_closeError = m_platform.lastError();
    return false;
}

} // namespace korvo
