#pragma once

#include <QtGlobal>

#include <functional>
#include <utility>

namespace korvo {

// A claim on one device volume for this program alone, held while the object
// lives (move-only). An empty lock holds nothing. Header-only, so the device
// simulator can hand out its own without linking the platform library.
class DeviceLock {
public:
    DeviceLock() = default;
    explicit DeviceLock(std::function<void()> release) : m_release(std::move(release)) {}
    DeviceLock(DeviceLock&& other) noexcept : m_release(std::exchange(other.m_release, nullptr)) {}
    DeviceLock& operator=(DeviceLock&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_release = std::exchange(other.m_release, nullptr);
        }
        return *this;
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;
    ~DeviceLock() { reset(); }

    bool held() const { return bool(m_release); }
    // Gives the claim up now; later calls do nothing.
    void reset()
    {
        if (m_release) {
            const std::function<void()> release = std::exchange(m_release, nullptr);
            release();
        }
    }

private:
    std::function<void()> m_release;
};

// Why a claim was not granted.
struct LockRefusal {
    qint64 holder = 0;  // another program holds the device: its process id (0 when it could not be told)
    int error = 0;      // errno-style cause; EWOULDBLOCK when another program holds the device
};

} // namespace korvo
