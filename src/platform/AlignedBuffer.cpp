/*
 * Allocates aligned memory with the platform's own call and pairs it with the matching free, since
 * _aligned_malloc memory must not reach std::free.
 */
#include "platform/AlignedBuffer.h"

#include <cstdlib>
#ifdef _WIN32
#include <malloc.h>
#endif

namespace korvo {

namespace {

void* allocateAligned(std::size_t size, std::size_t alignment)
{
#ifdef _WIN32
    return _aligned_malloc(size, alignment);
#else
    void* fresh = nullptr;
    return posix_memalign(&fresh, alignment, size) == 0 ? fresh : nullptr;
#endif
}

void freeAligned(void* data)
{
#ifdef _WIN32
    _aligned_free(data);
#else
    std::free(data);
#endif
}

} // namespace

AlignedBuffer::~AlignedBuffer()
{
    freeAligned(m_data);
}

bool AlignedBuffer::reserve(std::size_t size, std::size_t alignment)
{
    // With powers of two, a larger recorded alignment also satisfies a smaller one.
    if (m_data && size <= m_size && alignment <= m_alignment)
        return true;
    // Size 0 still requests real memory, because a null result would count as failure.
    void* fresh = allocateAligned(size > 0 ? size : alignment, alignment);
    if (!fresh)
        return false;
    freeAligned(m_data);
    m_data = static_cast<unsigned char*>(fresh);
    m_size = size;
    m_alignment = alignment;
    return true;
}

} // namespace korvo
