#include "IdleWatch.h"

#include "Clock.h"

#include <QCoreApplication>
#include <QEvent>

IdleWatch::IdleWatch(QObject* parent)
    : QObject(parent), m_clock(&SteadyClock::instance()), m_minutes([] { return 0; })
{
    m_lastInput = m_clock->nowMs();
    // Minutes are the unit: a few seconds late is early enough, and the timer wakes seldom.
    m_timer.setInterval(5000);
    connect(&m_timer, &QTimer::timeout, this, &IdleWatch::tick);
    m_timer.start();
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

IdleWatch::~IdleWatch()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void IdleWatch::setClock(Clock* clock)
{
    m_clock = clock ? clock : &SteadyClock::instance();
    restart();
}

void IdleWatch::restart()
{
    m_lastInput = m_clock->nowMs();
    m_reported = false;
}

qint64 IdleWatch::idleMs() const
{
    return m_clock->nowMs() - m_lastInput;
}

void IdleWatch::tick()
{
    const int minutes = m_minutes();
    if (minutes <= 0 || m_reported)
        return;
    if (idleMs() >= qint64(minutes) * 60 * 1000) {
        m_reported = true;
        emit idle();
    }
}

bool IdleWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletPress:
        restart();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
