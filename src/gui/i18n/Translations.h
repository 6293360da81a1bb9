#pragma once

#include <QString>
#include <QStringList>

// The program speaks the first of the user's languages that it is translated to, and Qt's own
// texts (standard buttons, file dialogs) follow it. English is the language of the texts in
// the code: a user who lists English before German gets English, not the next language on
// the list.

// Where the program's .qm files may be: translations/ beside the program (the build tree),
// share/trovix/translations beside its bin/ (installed), and the desktop's data folders.
QStringList translationDirs(const QString& programDir);

// Installs the program's translation for the first of uiLanguages ("de-DE", "en-US", ...)
// found in programDirs, and Qt's own for that language from qtDir when it is there. The
// translators belong to the application object. Returns the path of the program's
// translation, or empty when the program stays in English.
QString installTranslations(const QStringList& uiLanguages, const QStringList& programDirs,
                            const QString& qtDir);
