#pragma once

#include <QDBusConnection>
#include <QObject>

// The desktop's word that the window should lock: the session's screen saver came on (the
// freedesktop and the GNOME screen saver say so on the session bus) or the machine is about
// to sleep (logind says so on the system bus). Where a bus is missing, the signals of the
// other still arrive and the program runs on without them.
class SessionSignals : public QObject
{
    Q_OBJECT
public:
    explicit SessionSignals(QObject* parent = nullptr);
    // Listens on the given connections (tests give a private bus for both).
    SessionSignals(const QDBusConnection& session, const QDBusConnection& system,
                   QObject* parent = nullptr);

    // How many of the three signals are listened to.
    int connectedCount() const { return m_connected; }

signals:
    // Lock now.
    void lockRequested();

public slots:
    // The slots the bus signals arrive at; a test calls them as the bus would.
    void onScreenSaverActiveChanged(bool active);
    void onPrepareForSleep(bool start);

private:
    void listen(const QDBusConnection& session, const QDBusConnection& system);

    int m_connected = 0;
};
