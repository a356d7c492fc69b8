/*
 * Serves file calls from a hash of path to bytes and volume searches from a list, so a test sets
 * up both beforehand and inspects them afterwards. Positioned reads and whole-file writes are
 * logged before their outcome is decided, numbered from one shared counter, so failed attempts
 * show up too. For the gate, a test arms it, a worker stops inside the volume search, and the test
 * waits for that and then releases it. The mutex covers the gate's flags and the search, not the
 * file hash or the logs.
 */
#include "support/RecordingPlatform.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace korvo::test {

namespace {

constexpr int kIdentityAt = 0x8000;
constexpr int kDumpSize = kIdentityAt + 2048;

} // namespace

// The returned reference points into volumeList, so adding another volume can invalidate it. A
// null identity creates no dump, while an empty but non-null one creates a dump of zeros.
Volume& RecordingPlatform::addVolume(const QString& root, const QString& label, bool removable,
                                     const QByteArray& identity, bool explicitChoice)
{
    Volume v;
    v.root = root;
    v.label = label;
    v.removable = removable;
    v.explicitChoice = explicitChoice;
    volumeList.push_back(v);
    if (!identity.isNull()) {
        QByteArray dump(kDumpSize, '\0');
        // Replaces as many bytes as it inserts, so the size stays fixed: 5 identity bytes leave 11
        // NULs after them, and 20 are cut to 16.
        dump.replace(kIdentityAt, std::min<int>(16, identity.size()), identity.left(16));
        files.insert(root + QStringLiteral("/K-DRIVER.DMP"), dump);
    }
    return volumeList.back();
}

void RecordingPlatform::setAnswer(const QString& root, const QByteArray& answer)
{
    // operator[] creates an empty dump when the volume has none.
    QByteArray& dump = files[root + QStringLiteral("/K-DRIVER.DMP")];
    if (dump.size() < answer.size())
        dump.resize(answer.size(), '\0');
    dump.replace(0, answer.size(), answer);
}

std::vector<RecordingPlatform::Read> RecordingPlatform::readsOf(const QString& path) const
{
    std::vector<Read> out;
    std::copy_if(reads.begin(), reads.end(), std::back_inserter(out),
                 [&](const Read& r) { return r.path == path; });
    return out;
}

void RecordingPlatform::holdNextSearch()
{
    std::lock_guard<std::mutex> lock(m_gateMutex);
    m_hold = true;
    m_held = false;
    // An earlier release leaves the gate open, and without this reset the next search would pass
    // straight through.
    m_open = false;
    m_abandoned = false;
}

void RecordingPlatform::release()
{
    std::lock_guard<std::mutex> lock(m_gateMutex);
    m_open = true;
    m_gate.notify_all();
}

bool RecordingPlatform::waitUntilHeld()
{
    std::unique_lock<std::mutex> lock(m_gateMutex);
    // The predicate also covers a search that arrived before this call. On timeout m_held is still
    // false.
    m_gate.wait_for(lock, std::chrono::minutes(1), [this] { return m_held || m_abandoned; });
    return m_held;
}

void RecordingPlatform::abandon()
{
    std::lock_guard<std::mutex> lock(m_gateMutex);
    // Wakes only waitUntilHeld(); a search already at the gate still needs release().
    m_abandoned = true;
    m_gate.notify_all();
}

std::vector<Volume> RecordingPlatform::volumes()
{
    std::unique_lock<std::mutex> lock(m_gateMutex);
    if (m_hold) {
        // Disarmed at once, so only one search stops here. If release() came first, the wait below
        // returns immediately.
        m_hold = false;
        m_held = true;
        m_gate.notify_all();
        m_gate.wait(lock, [this] { return m_open; });
    }
    return volumeList;
}

qint64 RecordingPlatform::readFileAt(const QString& path, void* dest, qint64 length, qint64 offset)
{
    reads.push_back({path, offset, length, m_seq++});
    m_lastError = 0;
    if (unreadable.contains(path)) {
        m_lastError = EIO;
        return 0;
    }
    const auto it = files.constFind(path);
    if (it == files.constEnd()) {
        m_lastError = ENOENT;
        return 0;
    }
    // With 100 bytes stored, 20 asked at offset 90 give 10; at offset 120 the result is 0 with no
    // error, like end of file.
    const qint64 available = std::clamp<qint64>(it->size() - offset, 0, length);
    if (available > 0)
        std::memcpy(dest, it->constData() + offset, size_t(available));
    return available;
}

qint64 RecordingPlatform::writeWholeFile(const QString& path, const void* data, qint64 length)
{
    const QByteArray bytes(static_cast<const char*>(data), int(length));
    writes.push_back({path, bytes, m_seq++});
    if (failWrites) {
        m_lastError = EACCES;
        return 0;
    }
    m_lastError = 0;
    files.insert(path, bytes);
    return length;
}

OutputTarget RecordingPlatform::outputTarget(const QString& path)
{
    OutputTarget target;
    if (path.isEmpty()) {
        target.error = ENOENT;
    } else if (path == QLatin1String("-")) {
        target.kind = OutputTarget::Kind::StandardOutput;
    } else {
        target.kind = OutputTarget::Kind::File;
        target.file = path;
    }
    return target;
}

FileHandle RecordingPlatform::createOutputFile(const QString& path)
{
    if (failWrites) {
        m_lastError = EACCES;
        return kNoFile;
    }
    m_lastError = 0;
    files.insert(path, QByteArray());
    // A handle stands for a path, not for its bytes, and numbers are not reused.
    m_handles.insert(m_nextHandle, path);
    return m_nextHandle++;
}

FileHandle RecordingPlatform::createNewFile(const QString& path)
{
    // Checked before failWrites, so an existing name reports EEXIST even when creation would fail.
    if (files.contains(path)) {
        m_lastError = EEXIST;
        return kNoFile;
    }
    return createOutputFile(path);
}

FileIdentity RecordingPlatform::fileIdentity(const QString& path)
{
    m_lastError = 0;
    FileIdentity id;
    const auto it = files.constFind(path);
    if (it == files.constEnd())
        return id;
    id.exists = true;
    id.error = 0;
    // Derived from the name alone: rewriting a file keeps its identity.
    id.file = qHash(path);
    id.size = it->size();
    return id;
}

bool RecordingPlatform::removeFile(const QString& path)
{
    m_lastError = files.remove(path) ? 0 : ENOENT;
    return m_lastError == 0;
}

qint64 RecordingPlatform::writeToFile(FileHandle handle, const void* data, qint64 length)
{
    const auto it = m_handles.constFind(handle);
    if (it == m_handles.constEnd()) {
        m_lastError = EBADF;
        return 0;
    }
    m_lastError = 0;
    // Appends at the end, and recreates the entry if the path was removed while the handle was
    // open.
    files[*it].append(static_cast<const char*>(data), int(length));
    return length;
}

bool RecordingPlatform::closeFile(FileHandle handle)
{
    m_lastError = m_handles.remove(handle) ? 0 : EBADF;
    return m_lastError == 0;
}

} // namespace korvo::test
