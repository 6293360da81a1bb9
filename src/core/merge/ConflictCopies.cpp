#include "ConflictCopies.h"

#include <QDir>
#include <QFileInfo>

namespace {

// NAME and .EXT of a vault's file name; the extension is the part after the last dot, if that
// dot is not the first character (".trv" alone is a hidden file without an extension).
struct NameParts
{
    QStringView stem;
    QStringView ext; // with its dot, or empty
};

NameParts splitName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {QStringView(fileName), {}};
    return {QStringView(fileName).left(dot), QStringView(fileName).mid(dot)};
}

// "(conflicted copy *)" or "(*'s conflicted copy *)", each * at least one character.
bool isConflictedCopyNote(QStringView note)
{
    if (!note.startsWith(u'(') || !note.endsWith(u')'))
        return false;
    note = note.mid(1, note.size() - 2);
    const QLatin1StringView marker("conflicted copy ");
    const qsizetype at = note.indexOf(marker);
    if (at < 0 || note.size() <= at + marker.size())
        return false;
    if (at == 0)
        return true;
    // Someone's copy: "NAME's " (or with a typographic apostrophe) right before the marker.
    const QStringView owner = note.left(at);
    for (const QStringView mark : {QStringView(u"'s "), QStringView(u"\u2019s ")}) {
        if (owner.size() > mark.size() && owner.endsWith(mark))
            return true;
    }
    return false;
}

} // namespace

bool isConflictCopyName(const QString& fileName, const QString& vaultFileName)
{
    const NameParts vault = splitName(vaultFileName);
    if (vault.stem.isEmpty() || fileName == vaultFileName)
        return false;
    QStringView name(fileName);
    if (!name.startsWith(vault.stem) || !name.endsWith(vault.ext))
        return false;
    if (name.size() < vault.stem.size() + vault.ext.size())
        return false;
    // What lies between NAME and .EXT.
    const QStringView middle =
        name.mid(vault.stem.size(), name.size() - vault.stem.size() - vault.ext.size());
    const QLatin1StringView syncConflict(".sync-conflict-");
    if (middle.startsWith(syncConflict))
        return middle.size() > syncConflict.size();
    return middle.startsWith(u' ') && isConflictedCopyNote(middle.mid(1));
}

QStringList findConflictCopies(const QString& vaultPath)
{
    const QFileInfo vault(vaultPath);
    const QString vaultName = vault.fileName();
    QStringList copies;
    if (vaultName.isEmpty())
        return copies;
    const QFileInfoList candidates = vault.absoluteDir().entryInfoList(
        QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& file : candidates) {
        if (file.isSymLink() || !file.isFile() || !isConflictCopyName(file.fileName(), vaultName))
            continue;
        copies.append(file.absoluteFilePath());
    }
    return copies;
}
