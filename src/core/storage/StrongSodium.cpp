#include "StrongSodium.h"

#include <sodium.h>

#include <utility>

namespace StrongFormat {

bool initSodium()
{
    // sodium_init is safe to repeat, but one call is all it needs; a static does it once.
    static const bool started = sodium_init() >= 0;
    return started;
}

SecretBuffer::SecretBuffer(std::size_t size)
{
    if (!initSodium() || size == 0)
        return;
    m_data = static_cast<unsigned char*>(sodium_malloc(size));
    if (m_data)
        m_size = size;
}

SecretBuffer::~SecretBuffer()
{
    sodium_free(m_data); // wipes before freeing; null is allowed
}

SecretBuffer::SecretBuffer(SecretBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

SecretBuffer& SecretBuffer::operator=(SecretBuffer&& other) noexcept
{
    if (this != &other) {
        sodium_free(m_data);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void SecretBuffer::wipe()
{
    if (m_data)
        sodium_memzero(m_data, m_size);
}

} // namespace StrongFormat
