#include "ClipboardStatus.h"

#include "ClipboardGuard.h"

#include <QStatusBar>

ClipboardStatus::ClipboardStatus(QStatusBar& bar, ClipboardGuard& guard, QObject* parent)
    : QObject(parent), m_bar(bar)
{
    connect(&guard, &ClipboardGuard::countdownChanged, this,
            [this](const QString& what, int secondsLeft) {
                // A copy kept until exit is mentioned for a moment only.
                m_bar.showMessage(text(what, secondsLeft), secondsLeft > 0 ? 0 : 5000);
            });
    connect(&guard, &ClipboardGuard::countdownEnded, &m_bar, &QStatusBar::clearMessage);
}

QString ClipboardStatus::text(const QString& what, int secondsLeft)
{
    if (secondsLeft <= 0)
        //: %1 what was copied: Login, Password, URL, Custom or Entry
        return tr("%1 copied").arg(what);
    //: %1 what was copied: Login, Password, URL, Custom or Entry; %2 seconds left
    return tr("%1 copied; clears in %2 s").arg(what).arg(secondsLeft);
}
