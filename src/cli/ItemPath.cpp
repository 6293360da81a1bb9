#include "ItemPath.h"

namespace ItemPath {

std::optional<QStringList> split(const QString& path, QString* error)
{
    if (path.isEmpty() || path == QLatin1String("/"))
        return QStringList();
    QStringView rest(path);
    if (rest.startsWith(u'/'))
        rest = rest.mid(1);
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
    // A closing slash is dropped when reading, so an empty last name needs one of its own.
    if (!names.isEmpty() && names.last().isEmpty())
        names.last() = QStringLiteral("/");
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
        const TreeNode* match = nullptr;
        int matches = 0;
        for (const TreeNode* child = node->firstChild(); child; child = child->nextSibling()) {
            if (child->label() == name) {
                match = match ? match : child;
                ++matches;
            }
        }
        if (matches == 0) {
            found.error = QStringLiteral("no item \"%1\"").arg(walked.join(u'/'));
            return found;
        }
        if (matches > 1) {
            found.error = QStringLiteral("\"%1\" names %2 items; rename one of them to reach it")
                              .arg(walked.join(u'/'))
                              .arg(matches);
            return found;
        }
        node = match;
    }
    found.node = node;
    return found;
}

} // namespace ItemPath
