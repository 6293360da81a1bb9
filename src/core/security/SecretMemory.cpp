#include "SecretMemory.h"

#include <sodium.h>

#include <cstdlib>
#include <utility>

namespace SecretMemory {

bool init()
{
    // sodium_init is safe to repeat, but one call is all it needs; a static does it once.
    static const bool started = sodium_init() >= 0;
    return started;
}

void wipe(void* data, std::size_t size)
{
    if (data && size > 0)
        sodium_memzero(data, size);
}

void wipe(QString& text)
{
    // data() on a string held alone gives its own buffer without copying it. The wiped buffer
    // stays the string's (empty now) until the string gets another value or goes.
    if (text.isDetached() && !text.isEmpty()) {
        wipe(text.data(), std::size_t(text.size()) * sizeof(QChar));
        text.resize(0);
    } else {
        text.clear();
    }
}

void wipe(QByteArray& bytes)
{
    if (bytes.isDetached() && !bytes.isEmpty()) {
        wipe(bytes.data(), std::size_t(bytes.size()));
        bytes.resize(0);
    } else {
        bytes.clear();
    }
}

void wipe(std::string& bytes)
{
    // The whole capacity: a line that grew may have left its bytes beyond its end.
    wipe(bytes.data(), bytes.capacity());
    bytes.clear();
}

} // namespace SecretMemory

SecretBuffer::SecretBuffer(std::size_t size)
{
    if (size == 0)
        return;
    if (SecretMemory::init())
        m_data = static_cast<unsigned char*>(sodium_malloc(size));
    m_guarded = m_data != nullptr;
    if (!m_data) {
        // Guarded memory costs pages of address space and locked memory, both limited: past
        // the limit the buffer is ordinary memory, still locked if it can be and still wiped.
        m_data = static_cast<unsigned char*>(std::malloc(size));
        if (m_data)
            sodium_mlock(m_data, size);
    }
    if (m_data)
        m_size = size;
}

SecretBuffer::~SecretBuffer()
{
    release();
}

SecretBuffer::SecretBuffer(SecretBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_guarded(std::exchange(other.m_guarded, false))
{
}

SecretBuffer& SecretBuffer::operator=(SecretBuffer&& other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_guarded = std::exchange(other.m_guarded, false);
    }
    return *this;
}

void SecretBuffer::wipe()
{
    SecretMemory::wipe(m_data, m_size);
}

void SecretBuffer::release()
{
    if (!m_data)
        return;
    if (m_guarded) {
        sodium_free(m_data); // wipes before freeing
    } else {
        sodium_munlock(m_data, m_size); // wipes, then unlocks
        std::free(m_data);
    }
    m_data = nullptr;
    m_size = 0;
    m_guarded = false;
}
