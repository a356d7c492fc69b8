#pragma once

#include "platform/OutputTargets.h"
#include "platform/Platform.h"
#include "platform/SystemPlatform.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace korvo {

// The volumes and files of a Linux system.
//
// Volumes: the mounted file systems, each with a sysfs probe of its block
// device (removable flag, USB in the device path, logical block size); the
// label from udev's by-label links, else the last component of a desktop
// mount under /media/USER/LABEL or /run/media/USER/LABEL; ordered naturally by
// device node, then mount point.
//
// Reads use O_DIRECT on the aligned window around the wanted bytes, into a
// reused aligned buffer (or straight into the caller's buffer when that is
// page-aligned and the range aligned, as a bank read is); where a file system refuses O_DIRECT the page cache
// is dropped for the file and a plain read is made. The command file is
// opened with O_TRUNC, written, fsync'ed and closed, each step checked. The
// device's files are never created and must be regular files: they are opened
// non-blocking, so a FIFO in their place cannot hold the program, and checked
// with fstat at their first open in a run (a volume search or a claim starts
// one) and after any failure on them; a read that is refused O_DIRECT is
// checked every time. The device lock is an flock on a lock file
// (VolumeLockFile.h).
class LinuxPlatform : public Platform {
public:
    // With an explicit device directory the catalogue holds that directory
    // alone, removable, with the label check skipped.
    explicit LinuxPlatform(QString explicitDevice = QString());
    ~LinuxPlatform() override;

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

    // The mount table parser, public for tests: one MountEntry per well-formed
    // line of a /proc/self/mountinfo text (escaped characters such as \040
    // decoded); volumes() joins them to the mounted file systems.
    struct MountEntry {
        QString mountPoint;
        QString source;      // device node or source name
        QString fsType;
        unsigned major = 0;
        unsigned minor = 0;
    };
    static std::vector<MountEntry> parseMountInfo(const QByteArray& text);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    int m_lastError = 0;
};

} // namespace korvo
