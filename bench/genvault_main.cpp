// trovix-genvault ENTRIES FOLDERS OUT.trv [MASTER_PASSWORD]
// Writes a generated vault through the program's own save, for the benchmarks and the memory
// measurement. Without a master password the vault uses the built-in default, as a vault
// whose owner never set one does.
#include "GenVault.h"
#include "storage/VaultFile.h"

#include <QString>

#include <cstdio>
#include <limits>

namespace {

class StderrSink : public MessageSink
{
public:
    void showMessage(const QString& text) override
    {
        std::fprintf(stderr, "trovix-genvault: %s\n", qPrintable(text));
    }
};

bool parseCount(const char* text, int min, int* out)
{
    bool ok = false;
    const qlonglong value = QString::fromLocal8Bit(text).toLongLong(&ok);
    if (!ok || value < min || value > std::numeric_limits<int>::max() / 2)
        return false;
    *out = int(value);
    return true;
}

int usage()
{
    std::fprintf(stderr, "usage: trovix-genvault ENTRIES FOLDERS OUT.trv [MASTER_PASSWORD]\n"
                         "  ENTRIES  password entries (0 or more)\n"
                         "  FOLDERS  folders below the root to deal them into (0: the root)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc > 5)
        return usage();
    int entries = 0;
    int folders = 0;
    if (!parseCount(argv[1], 0, &entries)) {
        std::fprintf(stderr, "trovix-genvault: ENTRIES must be a whole number, 0 or more: %s\n",
                     argv[1]);
        return 2;
    }
    if (!parseCount(argv[2], 0, &folders)) {
        std::fprintf(stderr, "trovix-genvault: FOLDERS must be a whole number, 0 or more: %s\n",
                     argv[2]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[3]);
    const QString master = argc == 5 ? QString::fromLocal8Bit(argv[4]) : QString();

    const auto root = buildGeneratedVault(entries, folders);
    StderrSink messages;
    return VaultFile::save(root.get(), path, master, messages) ? 0 : 1;
}
