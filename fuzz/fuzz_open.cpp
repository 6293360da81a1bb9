// The whole open path: header check, password, decryption, reading and building the tree.
// An input is a vault with its plaintext in clear: the six header bytes as the file holds
// them, then the plaintext, which the target enciphers with the password the header implies
// before writing the file. So mutations reach the reader instead of dying at the marker check.
#include "FuzzCheck.h"
#include "storage/VaultCipher.h"
#include "storage/VaultFile.h"
#include "storage/VaultHeader.h"
#include "vault/VaultOpen.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

const QString kMasterPassword = QStringLiteral("fuzz master");
// Byte 5 of the header is never examined; this value makes the prompt answer Cancel.
constexpr std::uint8_t kCancelPrompt = 0xC5;

class RecordingSink : public MessageSink
{
public:
    void showMessage(const QString& text) override { texts.append(text); }
    QStringList texts;
};

QString vaultPath()
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("fuzz.trv"));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    useFuzzTimeZone();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool hasHeader = size >= size_t(VaultHeader::kSize);
    const bool usesDefault = hasHeader && data[4] == 0;
    const bool cancels = hasHeader && data[5] == kCancelPrompt;
    if (hasHeader) {
        auto* plain = reinterpret_cast<std::uint8_t*>(file.data()) + VaultHeader::kSize;
        VaultCipher::Stream::forPassword(usesDefault ? VaultCipher::kDefaultPassword
                                                     : kMasterPassword)
            .apply(plain, size - size_t(VaultHeader::kSize));
    }
    {
        QFile out(vaultPath());
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(file) != file.size())
            fuzzFailure("cannot write the fuzz vault");
    }

    bool prompted = false;
    const PasswordPrompt prompt = [&](const QString&) -> std::optional<QString> {
        prompted = true;
        if (cancels)
            return std::nullopt;
        return kMasterPassword;
    };
    RecordingSink messages;
    QString master = QStringLiteral("unchanged");
    OpenResult result = openVault(vaultPath(), prompt, messages);
    if (result.ok())
        master = result.masterPassword;

    if (result.ok() != bool(result.root))
        fuzzFailure("a tree without success, or success without a tree");
    if (prompted && usesDefault)
        fuzzFailure("asked for a password although the vault has none");
    if (result.ok()) {
        if (!messages.texts.isEmpty())
            fuzzFailure("a message on success");
        if (master != (usesDefault ? QString() : kMasterPassword))
            fuzzFailure("the master password after open is wrong");
        checkParsedTree(result.root.get());
    } else {
        // Every failure but a cancelled prompt says why, once; none touches the password.
        const qsizetype expected = result.status == OpenResult::Cancelled ? 0 : 1;
        if (messages.texts.size() != expected)
            fuzzFailure("a failed open shows no message or more than one");
        if (master != QStringLiteral("unchanged"))
            fuzzFailure("a failed open changed the master password");
    }
    return 0;
}
