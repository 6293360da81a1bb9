// The strong format's reader with the key derivation bypassed by a fixed key. The first byte
// of an input picks how the rest is used:
//   even: the rest is a whole file as it would lie on disk (header, chunks), so mutations
//         reach the header checks and the chunk framing;
//   odd:  the rest is a plaintext in clear (inner version, vault serialization) that the
//         target seals under the fixed key, so mutations reach the inner version and the tree
//         reader through an authentic stream. Bit 1 then cuts the last byte off the sealed
//         file, or else bit 2 appends one: either must be refused as damage.
#include "FuzzCheck.h"
#include "StrongFuzz.h"
#include "storage/StrongReader.h"
#include "storage/VaultReader.h"

#include <QtEndian>

namespace {

StrongFormat::ReadResult readWithFuzzKey(QByteArray file)
{
    using namespace StrongFormat;
    QBuffer in(&file);
    in.open(QIODevice::ReadOnly);
    Header header;
    ReadResult result;
    result.status = readHeader(in, &header);
    if (result.status == Status::Ok)
        result = readWithKey(in, header, fuzzKey());
    return result;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    useFuzzTimeZone();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using StrongFormat::Status;
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const QByteArrayView rest(data + 1, qsizetype(size - 1));
    const VaultTime runStart = currentVaultTime();

    if ((mode & 1) == 0) {
        const StrongFormat::ReadResult read = readWithFuzzKey(rest.toByteArray());
        if (read.ok() != bool(read.root))
            fuzzFailure("a tree without success, or success without a tree");
        if (read.root)
            checkParsedTree(read.root.get());
        return 0;
    }

    QByteArray file = sealForFuzz(rest);
    if (file.isEmpty())
        fuzzFailure("the fuzz plaintext could not be sealed");
    const bool damaged = (mode & 6) != 0;
    if (mode & 2)
        file.chop(1);
    else if (mode & 4)
        file.append(char(mode));
    const StrongFormat::ReadResult read = readWithFuzzKey(file);
    if (read.ok() != bool(read.root))
        fuzzFailure("a tree without success, or success without a tree");
    if (damaged) {
        if (read.status != Status::WrongOrDamaged)
            fuzzFailure("a cut or lengthened stream was not refused as damaged");
        return 0;
    }
    // An intact stream: what is left to decide is the plaintext's, as the tree reader sees it.
    const bool known = rest.size() >= 4 && qFromLittleEndian<quint32>(rest.data()) == 1;
    if (rest.size() >= 4 && !known) {
        if (read.status != Status::UnsupportedVersion)
            fuzzFailure("an unknown inner version was not reported as one");
        return 0;
    }
    const VaultReadResult plain = known ? parseVault(rest.sliced(4)) : VaultReadResult{};
    if ((plain.status == VaultReadResult::Ok) != read.ok())
        fuzzFailure("the sealed plaintext reads otherwise than the plaintext alone");
    if (!read.ok() && read.status != Status::BadFormat)
        fuzzFailure("an authentic stream whose plaintext is no vault is not BadFormat");
    if (read.ok()) {
        if (read.count != plain.count || !sameTrees(read.root.get(), plain.root.get(), runStart))
            fuzzFailure("the sealed plaintext gives another tree than the plaintext alone");
        checkParsedTree(read.root.get());
    }
    return 0;
}
