#include "VaultCsv.h"

#include "ItemPath.h"
#include "storage/VaultTimeText.h"

QString csvField(const QString& text)
{
    const bool quote =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    if (!quote)
        return text;
    return u'"' + QString(text).replace(u'"', QLatin1String("\"\"")) + u'"';
}

void writeVaultCsv(const TreeNode* root, QTextStream& out)
{
    out << "folder,name,login,password,url,custom,comment,periodDays,modified,lastChanged\r\n";
    for (const TreeNode* node = root; node; node = NextInPreorder(node)) {
        const PasswordItem* entry = asPassword(node->record());
        if (!entry)
            continue;
        const QStringList row{
            ItemPath::pathOf(node->parent()),
            entry->name,
            entry->login,
            entry->password,
            entry->url,
            entry->custom,
            entry->comment,
            QString::number(entry->periodDays),
            formatVaultTimeText(entry->modified),
            formatVaultTimeText(entry->lastChanged),
        };
        for (qsizetype i = 0; i < row.size(); ++i)
            out << (i ? "," : "") << csvField(row[i]);
        out << "\r\n";
    }
}
