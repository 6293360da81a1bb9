#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

class QWidget;

// A press of the left button held still for a while: the desktop form of the tap-and-hold
// gesture, which opens the pop-up menu wherever it happens. Moving further than a drag
// distance or letting go earlier cancels it.
class LongPress : public QObject
{
    Q_OBJECT
public:
    explicit LongPress(QWidget* target);
    void setInterval(int ms) { m_timer.setInterval(ms); }
    int interval() const { return m_timer.interval(); }

signals:
    void longPressed(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer m_timer;
    QPoint m_pressPos;
};
