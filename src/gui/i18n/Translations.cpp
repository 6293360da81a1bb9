#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

namespace {

const QString kSubdir = QStringLiteral("translations");

// A translator for locale from the first directory that has one; null when none has.
QTranslator* loadTranslator(const QLocale& locale, const QString& name, const QStringList& dirs)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    for (const QString& dir : dirs)
        if (!dir.isEmpty() &&
            translator->load(locale, name, QStringLiteral("_"), dir, QStringLiteral(".qm")))
            return translator;
    delete translator;
    return nullptr;
}

} // namespace

QStringList translationDirs(const QString& programDir)
{
    const QDir dir(programDir);
    QStringList dirs = {
        dir.filePath(kSubdir),
        dir.filePath(QStringLiteral("../share/trovix/") + kSubdir),
    };
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dirs.append(QDir(data).filePath(QStringLiteral("trovix/") + kSubdir));
    return dirs;
}

QString installTranslations(const QStringList& uiLanguages, const QStringList& programDirs,
                            const QString& qtDir)
{
    for (const QString& name : uiLanguages) {
        if (name.isEmpty())
            continue;
        const QLocale locale(name);
        if (locale.language() == QLocale::English || locale.language() == QLocale::C)
            return {};
        QTranslator* program = loadTranslator(locale, QStringLiteral("trovix"), programDirs);
        if (!program)
            continue;
        QCoreApplication::installTranslator(program);
        // Only in the program's language: a dialog half in another language reads worse than
        // English buttons.
        if (QTranslator* qt = loadTranslator(locale, QStringLiteral("qtbase"), {qtDir}))
            QCoreApplication::installTranslator(qt);
        return program->filePath();
    }
    return {};
}
