#include "VaultOpen.h"

#include "storage/PosixFiles.h"
#include "storage/StrongFormat.h"
#include "storage/VaultCipher.h"
#include "storage/VaultFile.h"
#include "storage/VaultHeader.h"
#include "storage/VaultMessages.h"

#include <QFile>

#include <new>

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
    for (;;) {
        if (hasOwn) {
            const std::optional<QString> entered = prompt ? prompt(path) : std::nullopt;
            if (!entered)
                return failed(OpenResult::Cancelled);
            password = *entered;
        }
        loaded = VaultFile::load(path, password, messages);
        if (!options.askAgain || !hasOwn || loaded.status != VaultFile::LoadResult::WrongPassword)
            break;
    }
    if (!loaded.ok())
        return failed();
    OpenResult result;
    result.status = OpenResult::Ok;
    result.root = std::move(loaded.root);
    result.count = loaded.count;
    result.format = VaultFormat::Legacy;
    result.masterPassword = hasOwn ? password : QString();
    return result;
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
        StrongFormat::ReadResult read;
        runSlowWork(options.slowWork, [&] { read = StrongFormat::readVault(file, *entered); });
        if (read.ok()) {
            OpenResult result;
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
    // Read once more for the file's identity; a file that changed in between is caught at the
    // next save, as any change after the open is.
    if (result.ok() && options.identity)
        result.identity = FileIdentity::of(path);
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
