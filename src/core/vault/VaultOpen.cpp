#include "VaultOpen.h"

#include "storage/DigestReader.h"
#include "storage/PosixFiles.h"
#include "storage/StrongFormat.h"
#include "storage/VaultCipher.h"
#include "storage/VaultFile.h"
#include "storage/VaultHeader.h"
#include "storage/VaultMessages.h"

#include <QFile>

#include <new>

#include <sys/stat.h>

namespace {

OpenResult failed(OpenResult::Status status = OpenResult::Failed)
{
    OpenResult result;
    result.status = status;
    return result;
}

OpenResult openLegacy(const QString& path, VaultHeader::Check check, const PasswordPrompt& prompt,
                      MessageSink& messages, const OpenOptions& options)
{
    const bool hasOwn = check == VaultHeader::MasterPassword;
    QString password = VaultCipher::kDefaultPassword;
    VaultFile::LoadResult loaded;
    OpenResult result;
    for (;;) {
        if (hasOwn) {
            const std::optional<QString> entered = prompt ? prompt(path) : std::nullopt;
            if (!entered)
                return failed(OpenResult::Cancelled);
            password = *entered;
        }
        loaded = VaultFile::load(path, password, messages,
                                 options.identity ? &result.identity : nullptr);
        if (!options.askAgain || !hasOwn || loaded.status != VaultFile::LoadResult::WrongPassword)
            break;
    }
    if (!loaded.ok())
        return failed();
    result.status = OpenResult::Ok;
    result.root = std::move(loaded.root);
    result.count = loaded.count;
    result.format = VaultFormat::Legacy;
    result.masterPassword = hasOwn ? password : QString();
    return result;
}

FileIdentity identityAsRead(QFile& file, DigestReader& tap, const QString& path)
{
    struct stat info
    {
    };
    if (tap.readToEnd() && ::fstat(file.handle(), &info) == 0 && tap.bytesRead() == info.st_size)
        return FileIdentity::fromBytesSeen(info, tap.digest());
    return FileIdentity::of(path);
}

OpenResult openStrong(QFile& file, const QString& path, const PasswordPrompt& prompt,
                      MessageSink& messages, const OpenOptions& options)
{
    // The header is judged before anyone is asked for a password: a vault from a newer
    // version, or one asking for an absurd cost, is refused at once.
    StrongFormat::Header header;
    const StrongFormat::Status checked = StrongFormat::readHeader(file, &header);
    if (checked != StrongFormat::Status::Ok) {
        messages.showMessage(StrongFormat::message(checked));
        return failed();
    }
    for (;;) {
        const std::optional<QString> entered = prompt ? prompt(path) : std::nullopt;
        if (!entered)
            return failed(OpenResult::Cancelled);
        if (!file.seek(0)) {
            messages.showMessage(VaultMessages::kErrorReading);
            return failed();
        }
        // The file's digest is taken as it is read.
        DigestReader tap(file);
        QIODevice& in = options.identity ? static_cast<QIODevice&>(tap) : file;
        StrongFormat::ReadResult read;
        runSlowWork(options.slowWork, [&] { read = StrongFormat::readVault(in, *entered); });
        if (read.ok()) {
            OpenResult result;
            if (options.identity)
                result.identity = identityAsRead(file, tap, path);
            result.status = OpenResult::Ok;
            result.root = std::move(read.root);
            result.count = read.count;
            result.format = VaultFormat::Strong;
            result.masterPassword = *entered;
            result.strongKdf = header.kdf;
            return result;
        }
        messages.showMessage(StrongFormat::message(read.status));
        // Wrong and damaged read the same; either way the user may try another password.
        if (!options.askAgain || read.status != StrongFormat::Status::WrongOrDamaged)
            return failed();
    }
}

OpenResult openFile(const QString& path, const PasswordPrompt& prompt, MessageSink& messages,
                    const OpenOptions& options)
{
    QFile file;
    if (!PosixFiles::openRegularFile(file, path)) {
        messages.showMessage(VaultMessages::kCannotLoad);
        return failed(OpenResult::CannotOpen);
    }
    const QByteArray first = file.peek(StrongFormat::kMagicSize);
    OpenResult result;
    switch (StrongFormat::detectFormat(first)) {
    case StrongFormat::FileKind::Strong:
        result = openStrong(file, path, prompt, messages, options);
        break;
    case StrongFormat::FileKind::Legacy:
        file.close();
        result = openLegacy(path, VaultHeader::classify(first), prompt, messages, options);
        break;
    case StrongFormat::FileKind::Neither:
        messages.showMessage(VaultMessages::kBadFormat);
        return failed();
    }
    return result;
}

} // namespace

OpenResult openVault(const QString& path, const PasswordPrompt& prompt, MessageSink& messages,
                     const OpenOptions& options)
{
    try {
        return openFile(path, prompt, messages, options);
    } catch (const std::bad_alloc&) {
        messages.showMessage(VaultMessages::kOutOfMemory);
        return failed();
    }
}
