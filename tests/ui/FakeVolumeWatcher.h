#pragma once

#include "platform/VolumeWatcher.h"

#include <functional>

// Stands in for the mount table: the test says when volumes changed.
class FakeVolumeWatcher : public korvo::VolumeWatcher {
public:
    void watch(std::function<void()> changed) override { m_changed = std::move(changed); }
    // As the mount table's notice of a mount or an unmount.
    void fire()
    {
        if (m_changed)
            m_changed();
    }

private:
    std::function<void()> m_changed;
};
