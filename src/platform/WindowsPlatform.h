#pragma once

#include "platform/OutputTargets.h"
#include "platform/Platform.h"
#include "platform/SystemPlatform.h"

#include <QString>
#include <memory>

namespace korvo {

// The volumes and files of a Windows system, on the Win32 calls (the wide-character
// forms, so a user's file names keep every character).
//
// Volumes: the drive letters A: to Z: in that order (GetLogicalDrives), removable
// drives only (GetDriveType), each with its label (GetVolumeInformation). A volume's
// root is the drive letter with its colon ("K:"), so a file path is "K:/CMD.CMD".
// Every query runs with the thread's critical-error boxes off, so an empty card
// reader never asks the user to insert a disk.
//
// Reads bypass the cache (FILE_FLAG_NO_BUFFERING): the window of whole sectors
// around the wanted bytes is read into an aligned buffer, the sector size coming
// from GetDiskFreeSpace once per volume. The command file is opened only if it
// exists and truncated in the same step (TRUNCATE_EXISTING), written in one
// WriteFile, flushed (FlushFileBuffers) and closed, each step checked. Output files
// are made new (CREATE_NEW, never through a link), flushed and renamed over their
// target with MoveFileEx (write-through; replacing only when asked to).
//
// The device lock is a byte-range lock (LockFileEx) far beyond the data of the
// device's K-DRIVER.DMP, held through a handle that shares reading and writing:
// the lock lives in the volume's file system, so it holds whatever drive letter or
// folder the volume is reached through, the device's data are never touched, and
// it goes away with the holder. The holder's process id is published in a small
// named shared-memory block for a refused program to read.
class WindowsPlatform : public Platform {
public:
    // With an explicit device directory the catalogue holds that directory
    // alone, removable, with the label check skipped.
    explicit WindowsPlatform(QString explicitDevice = QString());
    ~WindowsPlatform() override;

    std::vector<Volume> volumes() override;
    qint64 readFileAt(const QString& path, void* dest, qint64 length, qint64 offset) override;
    qint64 writeWholeFile(const QString& path, const void* data, qint64 length) override;
    OutputTarget outputTarget(const QString& path) override { return systemOutputTarget(path); }
    FileHandle createOutputFile(const QString& path) override;
    FileHandle createNewFile(const QString& path) override;
    FileIdentity fileIdentity(const QString& path) override;
    bool removeFile(const QString& path) override;
    qint64 writeToFile(FileHandle handle, const void* data, qint64 length) override;
    bool closeFile(FileHandle handle) override;
    bool syncFile(FileHandle handle) override;
    bool replaceFile(const QString& from, const QString& to, bool replace, bool* renamed) override;
    DeviceLock lockVolume(const QString& root, LockRefusal* refusal) override;
    int lastError() const override { return m_lastError; }

    // The root a user's device folder stands for: separators made '/', a trailing
    // one dropped ("K:\" and "K:" are both "K:"; "D:\dev\" is "D:/dev").
    static QString normalRoot(const QString& folder);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    int m_lastError = 0;
};

} // namespace korvo
