#pragma once

#include <QObject>

class ClipboardGuard;
class QStatusBar;

// The status bar line that says what was copied and when it leaves the clipboard, as in
// "Password copied; clears in 8 s". It names the field, never shows the copied text.
class ClipboardStatus : public QObject
{
    Q_OBJECT
public:
    ClipboardStatus(QStatusBar& bar, ClipboardGuard& guard, QObject* parent = nullptr);

    static QString text(const QString& what, int secondsLeft);

private:
    QStatusBar& m_bar;
};
