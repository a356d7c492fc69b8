#pragma once

#include "platform/Platform.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

// A machine with no device volume. The next volume search can be held at a
// gate, so a test can act while a worker is known to be running.
class GatedPlatform : public korvo::Platform {
public:
    // The next call of volumes() waits there until release().
    void holdNextSearch()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hold = true;
        m_held = false;
        m_open = false;
        m_abandoned = false;
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }
    // Blocks until a search is held at the gate (true) or abandon() is called
    // (false), e.g. when the worker ended without searching. The deadline only
    // keeps a broken run from hanging the test program.
    bool waitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait_for(lock, std::chrono::minutes(1), [this] { return m_held || m_abandoned; });
        return m_held;
    }
    void abandon()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_abandoned = true;
        m_cv.notify_all();
    }

    std::vector<korvo::Volume> volumes() override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_hold) {
            m_hold = false;
            m_held = true;
            m_cv.notify_all();
            m_cv.wait(lock, [this] { return m_open; });
        }
        return {};
    }
    qint64 readFileAt(const QString&, void*, qint64, qint64) override { return 0; }
    qint64 writeWholeFile(const QString&, const void*, qint64) override { return 0; }
    korvo::FileHandle createOutputFile(const QString&) override { return korvo::kNoFile; }
    qint64 writeToFile(korvo::FileHandle, const void*, qint64) override { return 0; }
    bool closeFile(korvo::FileHandle) override { return false; }
    int lastError() const override { return ENOENT; }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_hold = false;
    bool m_held = false;
    bool m_open = true;
    bool m_abandoned = false;
};
