/*
 * Writes an operation's output so that a regular target is replaced only after the new data are
 * synced and closed. The constructor asks the platform what the target is, then opens either a
 * randomly named file beside it or the stream itself; write() fills that handle and commit()
 * finishes the job. Error codes are copied from the platform's lastError() before a further
 * platform call can replace them. probeOutput() tries the same file creation without writing data.
 */
#include "operations/OutputFile.h"

#include <QRandomGenerator>

#include <cerrno>

namespace korvo {

namespace {

// A new file beside `target`, target.XXXXXX.part, that no one else has: a
// name already taken (another run's, a stale one, a link put there) is
// passed over for another.
FileHandle createOwnFile(Platform& platform, const QString& target, QString& path)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString tag;
        // The array's size counts the terminating NUL; one less gives 62 characters, indexes 0 to
        // 61.
        for (int k = 0; k < 6; ++k)
            tag += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        path = target + QLatin1Char('.') + tag + QStringLiteral(".part");
        const FileHandle handle = platform.createNewFile(path);
        // Only a taken name is worth another try; other errors go straight back, with lastError()
        // still holding the cause for the caller.
        if (handle != kNoFile || platform.lastError() != EEXIST)
            return handle;
    }
    return kNoFile;
}

} // namespace

OutputFile::OutputFile(Platform& platform, const QString& target) : m_platform(platform), m_target(target)
{
    const OutputTarget d = platform.outputTarget(target);
    switch (d.kind) {
    case OutputTarget::Kind::Refused:
        m_path = target;
        m_openError = d.error;
        return;
    case OutputTarget::Kind::StandardOutput:
        m_stream = true;
        m_path = target;
        m_handle = kStandardOutput;
        return;
    case OutputTarget::Kind::Stream:
        m_stream = true;
        m_path = target;
        break;
    case OutputTarget::Kind::File:
        m_target = d.file;
        // Taken before any data are written, so commit() can compare it with the target as it is
        // then.
        m_targetBefore = platform.fileIdentity(m_target);
        m_handle = createOwnFile(platform, m_target, m_path);
        if (m_handle == kNoFile)
            m_openError = platform.lastError();
        return;
    }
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
    // Cleared before closing, so a later call, the destructor's included, can't close the handle
    // twice even when this close fails.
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
        // Saved first, since close() may set another error.
        const int cause = m_platform.lastError();
        close();
        return failed(Step::Sync, cause);
    }
    if (!close())
        return failed(Step::Close, m_closeError);
    // Another program may have written FILE meanwhile (two runs writing the
    // same name): its file is not ours to replace.
    if (m_platform.fileIdentity(m_target) != m_targetBefore)
        return failed(Step::TargetChanged, 0);
    // Separates a failure that left the target untouched from one after the rename, when the new
    // data are already in place.
    bool renamed = false;
    if (!m_platform.replaceFile(m_path, m_target, m_targetBefore.exists, &renamed)) {
        const int cause = m_platform.lastError();
        // The target was absent at the check above but appeared before the rename, so it belongs
        // to another program.
        if (!renamed && !m_targetBefore.exists && cause == EEXIST)
            return failed(Step::TargetChanged, cause);
        return failed(renamed ? Step::FolderSync : Step::Replace, cause);
    }
    return true;
}

int probeOutput(Platform& platform, const QString& target)
{
    const OutputTarget d = platform.outputTarget(target);
    if (d.kind == OutputTarget::Kind::Refused)
        return d.error;
    if (d.kind != OutputTarget::Kind::File)
        return 0;
    QString path;
    const FileHandle handle = createOwnFile(platform, d.file, path);
    if (handle == kNoFile) {
        const int cause = platform.lastError();
        // The caller takes 0 as success, so a failure without a cause becomes EIO.
        return cause != 0 ? cause : EIO;
    }
    platform.closeFile(handle);
    platform.removeFile(path);
    return 0;
}

} // namespace korvo
