#include "AppIcons.h"

#include <QFile>

// The icons are compiled into the static GUI library, whose resource registration the linker
// would drop unless something refers to it.
static void registerIconResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(trovix);
        return true;
    }();
    Q_UNUSED(done);
}

QIcon loadIcon(const QString& name)
{
    registerIconResources();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString file = QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size);
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}
