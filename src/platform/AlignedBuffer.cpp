#include "platform/AlignedBuffer.h"

#include <cstdlib>

namespace korvo {

AlignedBuffer::~AlignedBuffer()
{
    std::free(m_data);
}

bool AlignedBuffer::reserve(std::size_t size, std::size_t alignment)
{
    if (m_data && size <= m_size && alignment <= m_alignment)
        return true;
    void* fresh = nullptr;
    if (posix_memalign(&fresh, alignment, size > 0 ? size : alignment) != 0)
        return false;
    std::free(m_data);
    m_data = static_cast<unsigned char*>(fresh);
    m_size = size;
    m_alignment = alignment;
    return true;
}

} // namespace korvo
