#include "GenVault.h"

#include <algorithm>
#include <array>
#include <random>

namespace {

// 2003-01-01 00:00:00 UTC to 2040-12-31: the span crosses 2038 on purpose.
constexpr VaultTime kFirstTime = 1041379200;
constexpr VaultTime kTimeSpan = VaultTime(38) * 365 * 86400;

constexpr std::array kFirstNames = {"anna",  "ben",  "carla", "dmitri", "elif",  "farid",
                                    "greta", "hiro", "ines",  "jonas",  "kemal", "lena"};
constexpr std::array kLastNames = {"novak",  "smith", "okafor", "larsen", "moreau",
                                   "tanaka", "silva", "weber",  "kowal",  "haddad"};
constexpr std::array kSites = {"mail",   "bank",  "shop", "forum",  "cloud",  "news",
                               "travel", "games", "work", "school", "health", "music"};
constexpr std::array kComments = {
    "Security question: first school.",
    "Recovery codes are in the paper folder.\r\nTwo of ten used.",
    "Shared with the family account; ask before changing.",
    "Old address, keep until the transfer is done.",
    "Support PIN is on the back of the card. Call \"+1 555 0100\", option 3.",
};
constexpr char kPasswordChars[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ"
                                  "23456789!#$%&()*+,-./:;<=>?@[]^_{}~";

class Maker
{
public:
    Maker(int entries, int folders)
        : m_rng(0x7e0c5eedu + unsigned(entries) * 131u + unsigned(folders)),
          m_entryWidth(std::max(6, digits(entries)))
    {
    }

    static int digits(int n) { return int(QString::number(n).size()); }

    int below(int n) { return int(m_rng() % unsigned(n)); }

    VaultTime time() { return kFirstTime + VaultTime(m_rng() % quint64(kTimeSpan)); }

    std::unique_ptr<PasswordItem> entry(int number)
    {
        auto item = std::make_unique<PasswordItem>(
            QStringLiteral("Entry %1").arg(number, m_entryWidth, 10, QLatin1Char('0')), time());
        const char* first = kFirstNames[size_t(below(kFirstNames.size()))];
        const char* last = kLastNames[size_t(below(kLastNames.size()))];
        const char* site = kSites[size_t(below(kSites.size()))];
        item->login = below(2) ? QStringLiteral("%1.%2@example.org").arg(first, last)
                               : QStringLiteral("%1%2").arg(first).arg(below(1000));
        item->password = password(16 + below(9));
        item->url = QStringLiteral("https://%1%2.example.com/login").arg(site).arg(number % 97);
        if (below(4) == 0)
            item->comment = QString::fromUtf8(kComments[size_t(below(kComments.size()))]);
        if (below(8) == 0)
            item->custom = QStringLiteral("PIN %1").arg(1000 + below(9000));
        if (below(5) == 0)
            item->periodDays = std::array{30, 90, 180, 365}[size_t(below(4))];
        // The password changed at some point up to the last edit.
        item->lastChanged = item->modified - VaultTime(m_rng() % quint64(2 * 365 * 86400));
        return item;
    }

    std::unique_ptr<FolderItem> folder(const QString& name)
    {
        auto item = std::make_unique<FolderItem>(name, time());
        if (below(3) == 0)
            item->comment = QStringLiteral("Accounts for %1").arg(name.toLower());
        return item;
    }

private:
    QString password(int length)
    {
        QString text(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i)
            text[i] = QLatin1Char(kPasswordChars[below(int(sizeof kPasswordChars) - 1)]);
        return text;
    }

    std::mt19937_64 m_rng;
    int m_entryWidth;
};

} // namespace

std::unique_ptr<TreeNode> buildGeneratedVault(int entries, int folders)
{
    Maker make(entries, folders);
    auto rootRecord = makeRootRecord();
    rootRecord->modified = make.time();
    rootRecord->comment =
        QStringLiteral("Generated vault: %1 entries in %2 folders").arg(entries).arg(folders);
    auto root = std::make_unique<TreeNode>(std::move(rootRecord));

    // "Folder 001" ... sort the same case-insensitively and exactly, so appending keeps every
    // level in tree order; entries dealt round-robin stay ascending within each folder.
    const int folderWidth = std::max(3, Maker::digits(folders));
    std::vector<TreeNode*> parents;
    for (int f = 0; f < folders; ++f)
        parents.push_back(root->appendChild(make.folder(
            QStringLiteral("Folder %1").arg(f + 1, folderWidth, 10, QLatin1Char('0')))));
    if (parents.empty())
        parents.push_back(root.get());
    for (int i = 0; i < entries; ++i)
        parents[size_t(i) % parents.size()]->appendChild(make.entry(i));
    return root;
}
