#include "TrovixCsv.h"

#include "tree/TreeNode.h"

namespace TrovixCsv {

const QStringList& header()
{
    static const QStringList columns = {QStringLiteral("Group"),    QStringLiteral("Title"),
                                        QStringLiteral("Username"), QStringLiteral("Password"),
                                        QStringLiteral("URL"),      QStringLiteral("Notes"),
                                        QStringLiteral("Custom"),   QStringLiteral("Period"),
                                        QStringLiteral("Modified"), QStringLiteral("Last changed")};
    return columns;
}

QStringList splitGroup(const QString& group)
{
    QStringView rest(group);
    if (rest == kRootLabel)
        return {};
    if (rest.startsWith(kRootLabel + u'/'))
        rest = rest.mid(kRootLabel.size() + 1);
    else if (rest.isEmpty())
        return {};
    // Starts with one empty name, so a text of only the root label and a slash yields one empty
    // name, and "a//b" yields "a", an empty name and "b".
    QStringList names(1);
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest[i];
        if (c == u'\\' && i + 1 < rest.size() && (rest[i + 1] == u'/' || rest[i + 1] == u'\\'))
            names.last() += rest[++i];
        else if (c == u'/')
            names.append(QString());
        else
            names.last() += c;
    }
    return names;
}

} // namespace TrovixCsv
