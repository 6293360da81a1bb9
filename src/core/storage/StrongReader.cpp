#include "StrongReader.h"

#include "StrongStream.h"
#include "VaultReader.h"

#include <QIODevice>
#include <QtEndian>

#include <new>

namespace StrongFormat {

namespace {

Status statusFor(HeaderCheck check)
{
    switch (check) {
    case HeaderCheck::Ok:
        return Status::Ok;
    case HeaderCheck::NotStrong:
        return Status::NotStrong;
    case HeaderCheck::Truncated:
        return Status::WrongOrDamaged;
    case HeaderCheck::UnsupportedVersion:
        return Status::UnsupportedVersion;
    case HeaderCheck::BadParams:
        return Status::BadParams;
    }
    return Status::WrongOrDamaged;
}

ReadResult failed(Status status)
{
    ReadResult result;
    result.status = status;
    return result;
}

// The inner version in front of the serialization: Ok, or why the stream could not give it.
Status readInnerVersion(ChunkOpener& opener)
{
    char bytes[4];
    qint64 got = 0;
    while (got < 4) {
        const qint64 n = opener.pull(bytes + got, 4 - got);
        if (n <= 0)
            return n < 0 ? opener.status() : Status::BadFormat;
        got += n;
    }
    return qFromLittleEndian<quint32>(bytes) == kInnerVersion ? Status::Ok
                                                              : Status::UnsupportedVersion;
}

} // namespace

Status readHeader(QIODevice& in, Header* header)
{
    char bytes[kHeaderSize];
    qint64 got = 0;
    while (got < kHeaderSize) {
        const qint64 n = in.read(bytes + got, kHeaderSize - got);
        if (n < 0)
            return Status::ReadError;
        if (n == 0)
            break;
        got += n;
    }
    return statusFor(parseHeader(QByteArrayView(bytes, got), header));
}

ReadResult readWithKey(QIODevice& in, const Header& header, const Key& key)
{
    // The plaintext's length comes from the file's: the tree reader checks every count and
    // length against it, so nothing in the plaintext can make it allocate beyond the file.
    if (in.isSequential())
        return failed(Status::ReadError);
    const qint64 plainSize = plaintextSizeFor(in.size() - in.pos());

    ChunkOpener opener(in, header, key);
    Status status = readInnerVersion(opener);
    VaultReadResult parsed;
    if (status == Status::Ok) {
        try {
            parsed = readVaultPlaintext(
                [&](char* dst, qint64 max) { return opener.pull(dst, max); }, plainSize - 4);
        } catch (const std::bad_alloc&) {
            parsed = {};
            status = Status::OutOfMemory;
        }
    }
    // Damage anywhere in the stream outweighs what the tree reader made of the part it saw.
    const Status stream = opener.status() == Status::Ok ? opener.finish() : opener.status();
    if (stream != Status::Ok)
        return failed(stream);
    if (status != Status::Ok)
        return failed(status);
    if (parsed.status != VaultReadResult::Ok)
        return failed(Status::BadFormat);
    ReadResult result;
    result.status = Status::Ok;
    result.root = std::move(parsed.root);
    result.count = parsed.count;
    return result;
}

ReadResult readVault(QIODevice& in, const QString& password, Key* keyOut)
{
    Header header;
    const Status status = readHeader(in, &header);
    if (status != Status::Ok)
        return failed(status);
    // No strong vault is saved without a master password: spare the derivation.
    if (password.isEmpty())
        return failed(Status::WrongOrDamaged);
    Key key;
    const Status derived = deriveKey(password, header.kdf, header.salt, &key);
    if (derived != Status::Ok)
        return failed(derived);
    ReadResult result = readWithKey(in, header, key);
    if (result.ok() && keyOut)
        *keyOut = std::move(key);
    return result;
}

ReadResult readVault(QIODevice& in, const Key& key)
{
    Header header;
    const Status status = readHeader(in, &header);
    if (status != Status::Ok)
        return failed(status);
    if (!key.fits(header))
        return failed(Status::KeyDoesNotFit);
    return readWithKey(in, header, key);
}

} // namespace StrongFormat
