#include "operations/OutputFile.h"

#include <QFileInfo>

#include <cerrno>

namespace korvo {

OutputFile::OutputFile(Platform& platform, const QString& target) : m_platform(platform), m_target(target)
{
    if (target == QLatin1String("-")) {
        m_stream = true;
        m_path = target;
        m_handle = kStandardOutput;
        return;
    }
    const QFileInfo info(target);
    if (info.isDir()) {
        // FILE.part would be made beside it and the rename fail only at the end.
        m_path = target;
        m_openError = EISDIR;
        return;
    }
    m_stream = info.exists() && !info.isFile();
    m_path = m_stream ? target : target + QStringLiteral(".part");
    m_handle = platform.createOutputFile(m_path);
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
    if (handle == kStandardOutput)
        return true;  // the process's own; it stays open
    if (m_platform.closeFile(handle))
        return true;
    m_closeError = m_platform.lastError();
    return false;
}

bool OutputFile::commit()
{
    auto failed = [this](Step step, int cause) {
        m_failedStep = step;
        m_commitError = cause;
        return false;
    };
    if (m_handle == kNoFile)
        return failed(Step::Close, EBADF);
    if (m_stream)
        return close() ? true : failed(Step::Close, m_closeError);
    if (!m_platform.syncFile(m_handle)) {
        const int cause = m_platform.lastError();
        close();
        return failed(Step::Sync, cause);
    }
    if (!close())
        return failed(Step::Close, m_closeError);
    bool renamed = false;
    if (!m_platform.replaceFile(m_path, m_target, &renamed))
        return failed(renamed ? Step::FolderSync : Step::Replace, m_platform.lastError());
    return true;
}

} // namespace korvo
