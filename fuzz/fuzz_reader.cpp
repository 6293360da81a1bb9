// The plaintext reader on arbitrary bytes: whole, handed out in small pieces, and from a
// source that fails half way. All three must agree, and a failure never leaves a tree.
#include "FuzzCheck.h"
#include "storage/VaultReader.h"

#include <algorithm>
#include <cstring>

namespace {

VaultReadResult readInPieces(QByteArrayView bytes, qint64 piece, qint64 failAt)
{
    qint64 offset = 0;
    return readVaultPlaintext(
        [&](char* dst, qint64 max) -> qint64 {
            if (offset >= failAt)
                return -1;
            const qint64 n = std::min({max, piece, bytes.size() - offset, failAt - offset});
            std::memcpy(dst, bytes.data() + offset, size_t(n));
            offset += n;
            return n;
        },
        bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    useFuzzTimeZone();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const VaultTime runStart = currentVaultTime();
    const VaultReadResult whole = parseVault(bytes);
    if ((whole.status == VaultReadResult::Ok) != bool(whole.root))
        fuzzFailure("a tree without success, or success without a tree");
    if (whole.status == VaultReadResult::ReadError)
        fuzzFailure("a read error from bytes in memory");
    if (whole.root)
        checkParsedTree(whole.root.get());

    // Short reads must not change the outcome.
    const VaultReadResult pieces = readInPieces(bytes, 1 + qint64(size % 7), bytes.size());
    if (pieces.status != whole.status ||
        (whole.root && !sameTrees(pieces.root.get(), whole.root.get(), runStart)))
        fuzzFailure("reading in small pieces gives another result");

    // A source failing half way was either not needed any more, or it fails the read as a
    // read error; a format fault is only reported when the whole bytes have it too.
    const VaultReadResult broken = readInPieces(bytes, 64, bytes.size() / 2);
    if (broken.root ? !whole.root || !sameTrees(broken.root.get(), whole.root.get(), runStart)
                    : broken.status == VaultReadResult::Ok)
        fuzzFailure("a failing source gives another tree");
    if (broken.status != VaultReadResult::Ok && broken.status != VaultReadResult::ReadError &&
        broken.status != whole.status)
        fuzzFailure("a failing source is reported as a format fault");
    return 0;
}
