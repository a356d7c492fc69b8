#pragma once

#include <cstddef>

namespace korvo {

// A heap buffer whose address is a multiple of a given alignment, as O_DIRECT
// reads require. It only grows, so a run of reads reuses one allocation.
class AlignedBuffer {
public:
    AlignedBuffer() = default;
    ~AlignedBuffer();
    AlignedBuffer(const AlignedBuffer&) = delete;
    AlignedBuffer& operator=(const AlignedBuffer&) = delete;

    // Makes room for at least `size` bytes at an address aligned to
    // `alignment` (a power of two, at least sizeof(void*)). The contents are
    // not kept. Returns false when memory could not be had; the old buffer
    // then stays as it was.
    bool reserve(std::size_t size, std::size_t alignment);

    unsigned char* data() { return m_data; }
    std::size_t size() const { return m_size; }

private:
    unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_alignment = 0;
};

} // namespace korvo
