#include "FuzzCheck.h"

#include "storage/VaultReader.h"
#include "storage/VaultWriter.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

void fuzzFailure(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void useFuzzTimeZone()
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
}

namespace {

bool sameTime(VaultTime a, VaultTime b, VaultTime runStart)
{
    const VaultTime now = currentVaultTime();
    const auto duringRun = [&](VaultTime t) { return t >= runStart && t <= now; };
    return a == b || (duringRun(a) && duringRun(b));
}

bool sameRecords(const VaultItem& a, const VaultItem& b, VaultTime runStart)
{
    if (a.kind != b.kind || a.name != b.name || a.comment != b.comment ||
        !sameTime(a.modified, b.modified, runStart))
        return false;
    const PasswordItem* pa = asPassword(&a);
    const PasswordItem* pb = asPassword(&b);
    return !pa || (pa->login == pb->login && pa->password == pb->password && pa->url == pb->url &&
                   pa->custom == pb->custom && pa->periodDays == pb->periodDays &&
                   sameTime(pa->lastChanged, pb->lastChanged, runStart));
}

} // namespace

bool sameTrees(const TreeNode* a, const TreeNode* b, VaultTime runStart)
{
    while (a && b) {
        if (a->childCount() != b->childCount() || ItemDepth(a) != ItemDepth(b) ||
            !sameRecords(*a->record(), *b->record(), runStart))
            return false;
        a = NextInPreorder(a);
        b = NextInPreorder(b);
    }
    return !a && !b;
}

void checkParsedTree(const TreeNode* root)
{
    if (!root || !root->isRoot() || !root->isFolder() || !root->record()->name.isEmpty())
        fuzzFailure("the root is not an unnamed folder");
    for (const TreeNode* n = root; n; n = NextInPreorder(n)) {
        if (!n->isFolder() && n->hasChildren())
            fuzzFailure("a password entry holds items");
        for (int i = 0; i < n->childCount(); ++i) {
            const TreeNode* c = n->child(i);
            if (c->parent() != n || c->row() != i)
                fuzzFailure("a child's parent or row is wrong");
        }
    }
    const QByteArray first = serializeVault(root);
    VaultReadResult again = parseVault(first);
    if (again.status != VaultReadResult::Ok || !again.root)
        fuzzFailure("the writer's bytes do not read back");
    if (serializeVault(again.root.get()) != first)
        fuzzFailure("write, read and write again gives other bytes");
}
