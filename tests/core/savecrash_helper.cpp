// Test helper: saves a large vault over and over, alternating between two versions, until
// it is killed. The crash test kills it at random moments and then opens the vault.
#include "storage/VaultFile.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString path = args[1];
    const int entries = args[2].toInt();
    std::unique_ptr<TreeNode> versions[2];
    for (int v = 0; v < 2; ++v) {
        versions[v] = std::make_unique<TreeNode>(makeRootRecord());
        versions[v]->record()->comment = QStringLiteral("version %1").arg(v);
        for (int i = 0; i < entries; ++i) {
            auto pw = std::make_unique<PasswordItem>(QStringLiteral("Entry %1").arg(i), 0);
            pw->password = QStringLiteral("pw-%1-%2").arg(v).arg(i);
            versions[v]->appendChild(std::move(pw));
        }
    }
    SilentMessageSink sink;
    for (unsigned round = 0;; ++round) {
        if (!VaultFile::save(versions[round % 2].get(), path, QStringLiteral("pw"), sink))
            return 1;
        std::fputs("saved\n", stdout);
        std::fflush(stdout);
    }
}
