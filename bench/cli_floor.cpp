// trovix-cli-floor VAULT PASSWORD
// The floor for trovix-cli: the least any program that opens a vault must do, as a program of
// its own. It reads the whole file, hashes the password, deciphers everything after the header
// in memory and checks the format marker; nothing is parsed. It uses the crypto library
// directly and no Qt, so starting it costs what starting any small C program costs.
// Exit status 0 when the marker is there, 1 when it is not or the file cannot be read.
#include <nettle/arcfour.h>
#include <nettle/md5.h>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: trovix-cli-floor VAULT PASSWORD\n");
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (!file)
        return 1;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    constexpr long kHeader = 6;
    if (size < kHeader + 4)
        return 1;
    // Left uninitialised, as a buffer that is read into at once would be.
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[size_t(size)]);
    const bool read = std::fread(bytes.get(), 1, size_t(size), file) == size_t(size);
    std::fclose(file);
    if (!read)
        return 1;

    // The key: MD5 of the password's UTF-16LE code units (the password is taken as Latin-1),
    // its first five bytes and eleven zero bytes. Header byte 4 is 0 for a vault without a
    // master password, which is enciphered with the built-in "846".
    const char* password = bytes[4] ? argv[2] : "846";
    unsigned char units[1024];
    size_t length = 0;
    for (const char* c = password; *c && length + 2 <= sizeof units; ++c) {
        units[length++] = static_cast<unsigned char>(*c);
        units[length++] = 0;
    }
    unsigned char digest[MD5_DIGEST_SIZE];
    md5_ctx md5;
    md5_init(&md5);
    md5_update(&md5, length, units);
    md5_digest(&md5, sizeof digest, digest);
    unsigned char key[16] = {};
    std::memcpy(key, digest, 5);
    arcfour_ctx rc4;
    arcfour_set_key(&rc4, sizeof key, key);
    unsigned char* plain = bytes.get() + kHeader;
    arcfour_crypt(&rc4, size_t(size - kHeader), plain, plain);

    const bool marker = plain[0] == 12 && plain[1] == 0 && plain[2] == 0 && plain[3] == 0;
    std::printf("%s %ld bytes\n", marker ? "marker-ok" : "marker-bad", size);
    return marker ? 0 : 1;
}
