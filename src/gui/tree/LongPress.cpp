#include "LongPress.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

LongPress::LongPress(QWidget* target) : QObject(target)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(&m_timer, &QTimer::timeout, this, [this] { emit longPressed(m_pressPos); });
    target->installEventFilter(this);
}

bool LongPress::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressPos = mouse->globalPosition().toPoint();
            m_timer.start();
        } else {
            m_timer.stop();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_timer.isActive() &&
            (mouse->globalPosition().toPoint() - m_pressPos).manhattanLength() >
                QApplication::startDragDistance())
            m_timer.stop();
        break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Hide:
    case QEvent::FocusOut:
        m_timer.stop();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
