#include "UrlOpener.h"

#include <QProcess>

bool DesktopUrlOpener::open(const QString& target)
{
    return QProcess::startDetached(m_program, {target});
}
