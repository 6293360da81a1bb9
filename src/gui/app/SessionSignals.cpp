#include "SessionSignals.h"

namespace {

const char* const kScreenSaverSlot = SLOT(onScreenSaverActiveChanged(bool));
const char* const kSleepSlot = SLOT(onPrepareForSleep(bool));

} // namespace

SessionSignals::SessionSignals(QObject* parent) : QObject(parent)
{
    listen(QDBusConnection::sessionBus(), QDBusConnection::systemBus());
}

SessionSignals::SessionSignals(const QDBusConnection& session, const QDBusConnection& system,
                               QObject* parent)
    : QObject(parent)
{
    listen(session, system);
}

void SessionSignals::listen(const QDBusConnection& session, const QDBusConnection& system)
{
    // Qt D-Bus delivers a remote signal only to a slot named by its signature: there is no
    // function-pointer form for bus signals. The service is left open for the screen savers,
    // as desktops differ in which name sends; the interface and the member are what count.
    auto add = [this](QDBusConnection bus, const QString& service, const QString& path,
                      const QString& interface, const QString& name, const char* slot) {
        if (bus.isConnected() && bus.connect(service, path, interface, name, this, slot))
            ++m_connected;
    };
    add(session, QString(), QString(), QStringLiteral("org.freedesktop.ScreenSaver"),
        QStringLiteral("ActiveChanged"), kScreenSaverSlot);
    add(session, QString(), QString(), QStringLiteral("org.gnome.ScreenSaver"),
        QStringLiteral("ActiveChanged"), kScreenSaverSlot);
    add(system, QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
        kSleepSlot);
}

void SessionSignals::onScreenSaverActiveChanged(bool active)
{
    if (active)
        emit lockRequested();
}

void SessionSignals::onPrepareForSleep(bool start)
{
    // true before the sleep, false after the wake-up: lock on the way down.
    if (start)
        emit lockRequested();
}
