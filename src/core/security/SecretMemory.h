#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string>

// Memory for secrets (keys, passwords, decrypted vault bytes): kept out of swap where the
// system allows it and wiped before it is given back, so what was in it does not linger in
// freed memory, in swap or in a dump.
namespace SecretMemory {

// Starts libsodium once per process; false when it cannot start (no random source).
bool init();

// Overwrites size bytes at data with zeros, in a way the compiler cannot leave out.
void wipe(void* data, std::size_t size);

// Wipes the text's characters and empties it. Only a buffer the string holds alone is
// overwritten: a copy still shared with another string belongs to that one too, and is left
// for its last owner to wipe.
void wipe(QString& text);
void wipe(QByteArray& bytes);
void wipe(std::string& bytes);

// Wipes a string when it goes out of scope.
class WipeOnExit
{
public:
    explicit WipeOnExit(QString& text) : m_text(text) {}
    ~WipeOnExit() { wipe(m_text); }
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

private:
    QString& m_text;
};

} // namespace SecretMemory

// A fixed-size buffer for secrets: in libsodium's guarded memory (locked, fenced by guard
// pages) where that can be had, otherwise in ordinary memory locked where the system allows;
// wiped and freed with its owner. Null only when no memory at all could be had.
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
    char* chars() { return reinterpret_cast<char*>(m_data); }
    const char* chars() const { return reinterpret_cast<const char*>(m_data); }
    std::size_t size() const { return m_size; }
    // Whether the buffer is in guarded memory (false: the ordinary heap, wiped all the same).
    bool isGuarded() const { return m_guarded; }
    // Overwrites the contents with zeros, keeping the buffer.
    void wipe();

private:
    void release();

    unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_guarded = false;
};
