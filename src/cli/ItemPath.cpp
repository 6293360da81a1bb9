#include "ItemPath.h"

namespace ItemPath {

std::optional<QStringList> split(const QString& path, QString* error)
{
    if (path.isEmpty() || path == QLatin1String("/"))
        return QStringList();
    QStringView rest(path);
    // Either prefix names the root: "/Work" and "My Passwords/Work" are both "Work", while
    // "/My Passwords" still reaches a top-level item of that name.
    if (rest.startsWith(u'/'))
        rest = rest.mid(1);
    else if (rest == kRootLabel)
        return QStringList();
    else if (rest.startsWith(kRootLabel + u'/'))
        rest = rest.mid(kRootLabel.size() + 1);
    if (rest.isEmpty())
        return QStringList();
    QStringList names(1);
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest[i];
        if (c == u'\\') {
            if (i + 1 == rest.size() || (rest[i + 1] != u'/' && rest[i + 1] != u'\\')) {
                *error =
                    QStringLiteral("\"%1\": a backslash must be followed by / or \\").arg(path);
                return std::nullopt;
            }
            names.last() += rest[++i];
        } else if (c == u'/') {
            // A slash at the very end closes the path rather than starting an empty name.
            if (i + 1 < rest.size())
                names.append(QString());
        } else {
            names.last() += c;
        }
    }
    return names;
}

QString escapeName(const QString& name)
{
    QString escaped = name;
    escaped.replace(u'\\', QLatin1String("\\\\"));
    escaped.replace(u'/', QLatin1String("\\/"));
    return escaped;
}

QString pathOf(const TreeNode* node)
{
    QStringList names;
    for (; node && !node->isRoot(); node = node->parent())
        names.prepend(escapeName(node->label()));
    // A closing slash is dropped when reading, so an empty last name needs one of its own,
    // and a top-level item named like the root needs the leading slash.
    if (!names.isEmpty() && names.last().isEmpty())
        names.last() = QStringLiteral("/");
    if (!names.isEmpty() && names.first() == kRootLabel)
        names.first().prepend(u'/');
    return names.join(u'/');
}

Found find(const TreeNode* root, const QString& path)
{
    Found found;
    const std::optional<QStringList> names = split(path, &found.error);
    if (!names)
        return found;
    const TreeNode* node = root;
    QStringList walked;
    for (const QString& name : *names) {
        if (!node->isFolder()) {
            found.error = QStringLiteral("\"%1\" is not a folder").arg(walked.join(u'/'));
            return found;
        }
        walked.append(escapeName(name));
        // Siblings may share a name; the first in display order is the one meant.
        const TreeNode* match = node->firstChild();
        while (match && match->label() != name)
            match = match->nextSibling();
        if (!match) {
            found.error = QStringLiteral("no item \"%1\"").arg(walked.join(u'/'));
            return found;
        }
        node = match;
    }
    found.node = node;
    return found;
}

} // namespace ItemPath
