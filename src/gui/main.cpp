#include "app/CTrovixApp.h"
#include "settings/TrovixSettings.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trovix"));
    QApplication::setOrganizationName(QStringLiteral("Ostrelin"));
    QApplication::setApplicationVersion(QStringLiteral(TROVIX_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("trovix"));

    CTrovixApp trovix(SettingsStore::defaultPath());
    if (!trovix.InitInstance(QApplication::arguments()))
        return 1;
    const int code = QApplication::exec();
    trovix.ExitInstance();
    return code;
}
