#pragma once

#include "workers/DeviceAccess.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <cstdint>

namespace korvo {

// The five workers. Each is a thin QThread adapter: run() calls its operation
// (src/operations) and turns the operation's reports
// into queued signals for the cartridge tab. The tab writes the public members
// before start(); run() only reads them.

class ReadROMThread : public QThread {
    Q_OBJECT
public:
    explicit ReadROMThread(DeviceAccess access, QObject* parent = nullptr);
    ~ReadROMThread() override;

    std::atomic<int> cancelRequested{0};
    QString fileName;
    int32_t romSize = 0;
    bool readTwice = false;  // every bank read twice (the panel's verify box)

signals:
    void log(const QString& text);
    void set_progress(int ile, int max);
    // The dump is complete but doubtful, for these reasons; comes just before error(1).
    void doubtful(const QStringList& reasons);
    void error(int err);

public slots:
    void canceled();

protected:
    void run() override;

private:
    DeviceAccess m_access;
};

class ReadRamThread : public QThread {
    Q_OBJECT
public:
    explicit ReadRamThread(DeviceAccess access, QObject* parent = nullptr);
    ~ReadRamThread() override;

    std::atomic<int> cancelRequested{0};
    QString fileName;
    int32_t saveSize = 0;
    int32_t saveType = 0;

signals:
    void log(const QString& text);
    void set_progress(int ile, int max);
    void error(int err);

public slots:
    void canceled();

protected:
    void run() override;

private:
    DeviceAccess m_access;
};

class WriteRamThread : public QThread {
    Q_OBJECT
public:
    explicit WriteRamThread(DeviceAccess access, QObject* parent = nullptr);
    ~WriteRamThread() override;

    std::atomic<int> cancelRequested{0};
    QString fileName;
    bool verifyAfterWrite = false;
    int32_t fileSize = 0;
    // Write a file larger than the save memory the cartridge header names
    // (the user said so); otherwise such a file is refused before any write.
    bool writeBeyondHeader = false;

signals:
    void log(const QString& text);
    void set_progress(int ile, int max);
    void error(int err);
    // The run was refused, nothing written, only because the file is larger
    // than the header's save memory; after error(0), before finished().
    void largerThanSave(int fileSize, int saveSize);

public slots:
    void canceled();

protected:
    void run() override;

private:
    DeviceAccess m_access;
};

class WriteFlashThread : public QThread {
    Q_OBJECT
public:
    explicit WriteFlashThread(DeviceAccess access, QObject* parent = nullptr);
    ~WriteFlashThread() override;

    std::atomic<int> cancelRequested{0};
    QString fileName;
    bool verifyAfterWrite = false;
    bool stableMode = false;
    int32_t fileSize = 0;

    // The flash chip's erase is running: it cannot be stopped half-way, and a
    // cancel takes effect only after the first bank. Read by the tab.
    bool isErasing() const { return m_erasing.load(); }

signals:
    void log(const QString& text);
    void set_progress(int ile, int max);
    void error(int err);

public slots:
    void canceled();

protected:
    void run() override;

private:
    friend class FlashEraseReporter;
    DeviceAccess m_access;
    std::atomic<bool> m_erasing{false};
};

class UpFWThread : public QThread {
    Q_OBJECT
public:
    explicit UpFWThread(DeviceAccess access, QObject* parent = nullptr);
    ~UpFWThread() override;

    std::atomic<int> cancelRequested{0};

signals:
    void show(const QString& text);
    void set_progress(int ile, int max);
    void error(int err);

public slots:
    void canceled();

protected:
    void run() override;

private:
    DeviceAccess m_access;
};

} // namespace korvo
