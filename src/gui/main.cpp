#include "app/CMainFrame.h"
#include "app/CTrovixApp.h"
#include "app/SessionSignals.h"
#include "commands/Controllers.h"
#include "i18n/Translations.h"
#include "security/CoreDumps.h"
#include "settings/TrovixSettings.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>

int main(int argc, char** argv)
{
    // Before a password or a vault is in memory.
    CoreDumps::disable();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trovix"));
    QApplication::setOrganizationName(QStringLiteral("Ostrelin"));
    QApplication::setApplicationVersion(QStringLiteral(TROVIX_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("trovix"));
    // Before any window exists: every text is translated as its widget is made.
    installTranslations(QLocale::system().uiLanguages(),
                        translationDirs(QApplication::applicationDirPath()),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));

    CTrovixApp trovix(SettingsStore::defaultPath());
    if (!trovix.InitInstance(QApplication::arguments()))
        return 1;
    // The screen saver and sleep lock the window; only the program itself listens to the
    // desktop's buses.
    SessionSignals session;
    QObject::connect(&session, &SessionSignals::lockRequested, trovix.mainFrame(),
                     [&trovix] { trovix.mainFrame()->controllers().lock.OnLock(); });
    const int code = QApplication::exec();
    trovix.ExitInstance();
    return code;
}
