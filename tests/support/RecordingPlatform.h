#pragma once

#include "platform/Platform.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace korvo::test {

// An in-memory Platform that records every file operation, for checking what
// the links put into CMD.CMD and which reads they make. Not a device: answers
// are whatever the test placed in the files beforehand. With no volume added
// it is a machine without the device, whose next volume search can be held
// at a gate so that a test can act while a worker is known to be running.
class RecordingPlatform : public Platform {
public:
    // `seq` orders reads and writes among each other.
    struct Read {
        QString path;
        qint64 offset = 0;
        qint64 length = 0;
        int seq = 0;
    };
    struct Write {
        QString path;
        QByteArray data;
        int seq = 0;
    };

    std::vector<Volume> volumeList;
    QHash<QString, QByteArray> files;
    std::vector<Read> reads;
    std::vector<Write> writes;
    bool failWrites = false;    // every writeWholeFile fails as if CMD.CMD could not be created
    QSet<QString> unreadable;   // reads of these paths fail with EIO

    // A volume with, when `identity` is given, a K-DRIVER.DMP whose record at
    // 0x8000 holds it (NUL-padded to 16 bytes, the rest of the file zero).
    Volume& addVolume(const QString& root, const QString& label, bool removable,
                      const QByteArray& identity = QByteArray(), bool explicitChoice = false);
    // Puts bytes at offset 0 of the volume's K-DRIVER.DMP, keeping the rest.
    void setAnswer(const QString& root, const QByteArray& answer);

    // The reads of one path, in order.
    std::vector<Read> readsOf(const QString& path) const;

    // The gate: the next call of volumes() waits there until release().
    void holdNextSearch();
    void release();
    // Blocks until a search is held at the gate (true) or abandon() is called
    // (false), e.g. when the worker ended without searching. The deadline only
    // keeps a broken run from hanging the test program.
    bool waitUntilHeld();
    void abandon();

    std::vector<Volume> volumes() override;
    qint64 readFileAt(const QString& path, void* dest, qint64 length, qint64 offset) override;
    qint64 writeWholeFile(const QString& path, const void* data, qint64 length) override;
    // Files live in `files`: every name but "-" and "" is a file of its own.
    OutputTarget outputTarget(const QString& path) override;
    FileHandle createOutputFile(const QString& path) override;
    FileHandle createNewFile(const QString& path) override;
    FileIdentity fileIdentity(const QString& path) override;
    bool removeFile(const QString& path) override;
    qint64 writeToFile(FileHandle handle, const void* data, qint64 length) override;
    bool closeFile(FileHandle handle) override;
    int lastError() const override { return m_lastError; }

private:
    int m_lastError = 0;
    QHash<int, QString> m_handles;
    int m_nextHandle = 3;
    int m_seq = 0;

    std::mutex m_gateMutex;
    std::condition_variable m_gate;
    bool m_hold = false;
    bool m_held = false;
    bool m_open = true;
    bool m_abandoned = false;
};

} // namespace korvo::test
