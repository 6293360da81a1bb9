#pragma once

#include <cstddef>

// The little the strong format needs from libsodium beyond its cipher calls: starting the
// library once, and buffers for keys and plaintext in its guarded memory (locked, fenced by
// guard pages, wiped when freed).
namespace StrongFormat {

// Starts libsodium once per process; false when it cannot start (no random source).
bool initSodium();

// A fixed-size buffer in guarded memory, wiped and freed with its owner. A failed allocation
// leaves it null.
class SecretBuffer
{
public:
    SecretBuffer() = default;
    explicit SecretBuffer(std::size_t size);
    ~SecretBuffer();
    SecretBuffer(SecretBuffer&& other) noexcept;
    SecretBuffer& operator=(SecretBuffer&& other) noexcept;
    SecretBuffer(const SecretBuffer&) = delete;
    SecretBuffer& operator=(const SecretBuffer&) = delete;

    bool isNull() const { return m_data == nullptr; }
    unsigned char* data() { return m_data; }
    const unsigned char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    // Overwrites the contents with zeros, keeping the buffer.
    void wipe();

private:
    unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace StrongFormat
