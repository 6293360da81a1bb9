#include "VaultCsv.h"

#include "ItemPath.h"
#include "storage/VaultTimeText.h"

namespace {

void writeRow(const QStringList& fields, QTextStream& out)
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        out << (i ? ",\"" : "\"") << QString(fields[i]).replace(u'"', QLatin1String("\"\"")) << '"';
    out << "\r\n";
}

} // namespace

void writeVaultCsv(const TreeNode* root, QTextStream& out)
{
    writeRow({"Group", "Title", "Username", "Password", "URL", "Notes", "Custom", "Period",
              "Modified", "Last changed"},
             out);
    for (const TreeNode* node = root; node; node = NextInPreorder(node)) {
        const PasswordItem* entry = asPassword(node->record());
        if (!entry)
            continue;
        QStringList group;
        for (const TreeNode* folder = node->parent(); folder != root; folder = folder->parent())
            group.prepend(ItemPath::escapeName(folder->label()));
        group.prepend(root->label());
        writeRow({group.join(u'/'), entry->name, entry->login, entry->password, entry->url,
                  entry->comment, entry->custom, QString::number(entry->periodDays),
                  formatVaultTimeText(entry->modified), formatVaultTimeText(entry->lastChanged)},
                 out);
    }
}
