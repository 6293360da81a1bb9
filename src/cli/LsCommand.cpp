#include "CliVault.h"
#include "CliVerb.h"
#include "ItemPath.h"

#include <algorithm>

namespace {

// An item as `ls` shows it: its escaped name, a folder with a slash after it, so every line
// can be pasted back as a path.
QString listedName(const TreeNode* node)
{
    return ItemPath::escapeName(node->label()) + (node->isFolder() ? QStringLiteral("/") : "");
}

// The lines of a listing, put together in one buffer and handed to the stream in large pieces:
// a listing can have hundreds of thousands of lines, and handing the stream each line in bits
// costs three times as much.
class Lines
{
public:
    explicit Lines(QTextStream& out) : m_out(out), m_buffer(kSize, Qt::Uninitialized)
    {
        m_data = m_buffer.data();
    }

    void add(QStringView text)
    {
        if (text.size() > kSize - m_used) {
            flush();
            if (text.size() > kSize) {
                m_out << text;
                return;
            }
        }
        // A plain loop: the names are short, and the C library's copy costs more to start
        // than a name takes to copy.
        QChar* to = m_data + m_used;
        for (const QChar c : text)
            *to++ = c;
        m_used += text.size();
    }

    void addSpaces(qsizetype count)
    {
        while (count > 0) {
            if (m_used == kSize)
                flush();
            const qsizetype n = std::min(count, kSize - m_used);
            std::fill_n(m_data + m_used, n, QChar(u' '));
            m_used += n;
            count -= n;
        }
    }

    // An item's name as `ls` shows it: escaped as a path element.
    void addName(const QString& name)
    {
        const auto special = [](QChar c) { return c == u'/' || c == u'\\'; };
        if (std::any_of(name.begin(), name.end(), special))
            add(ItemPath::escapeName(name));
        else
            add(name);
    }

    void flush()
    {
        m_out << QStringView(m_data, m_used);
        m_used = 0;
    }

private:
    static constexpr qsizetype kSize = 32 * 1024;
    QTextStream& m_out;
    QString m_buffer;
    QChar* m_data;
    qsizetype m_used = 0;
};

// The subtree below top, each item indented by two spaces per level below top.
void listRecursive(const TreeNode* top, QTextStream& out)
{
    Lines lines(out);
    const TreeNode* node = top->firstChild();
    int depth = 0;
    while (node) {
        lines.addSpaces(2 * qsizetype(depth));
        lines.addName(node->label());
        lines.add(node->isFolder() ? QStringView(u"/\n", 2) : QStringView(u"\n", 1));
        if (node->hasChildren()) {
            node = node->firstChild();
            ++depth;
            continue;
        }
        while (node != top && !node->nextSibling()) {
            node = node->parent();
            --depth;
        }
        node = node == top ? nullptr : node->nextSibling();
    }
    lines.flush();
}

int runLs(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    const QCommandLineOption recursive({QStringLiteral("R"), QStringLiteral("recursive")},
                                       QStringLiteral("List the whole subtree."));
    parser.addOption(recursive);
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kLsVerb, args, 1, 2, io, &exitCode))
        return exitCode;
    const QStringList positional = parser.positionalArguments();

    const std::optional<CliVault> vault = openCliVault(positional[0], io);
    if (!vault)
        return ExitFailed;
    const ItemPath::Found found = ItemPath::find(vault->root.get(), positional.value(1));
    if (!found.node) {
        printError(io.err, found.error);
        return ExitFailed;
    }
    if (!found.node->isFolder())
        io.out << listedName(found.node) << '\n';
    else if (parser.isSet(recursive))
        listRecursive(found.node, io.out);
    else
        for (const TreeNode* child = found.node->firstChild(); child; child = child->nextSibling())
            io.out << listedName(child) << '\n';
    io.out.flush();
    return ExitOk;
}

} // namespace

const CliVerb kLsVerb = {
    "ls",
    "[-R] <vault> [<folder>]",
    "Lists the items of a folder (the root when none is named) in the order Trovix shows\n"
    "them. Folders end with \"/\".",
    "  -R, --recursive   List everything below the folder, indented by level.\n",
    runLs,
};
