#pragma once

#include "Clipboard.h"
#include "ClipboardGuard.h"
#include "UrlOpener.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QtClipboard;

// What the program asks of the desktop besides windows: the clipboard, and the opener that
// shows URLs and the help page in the user's browser. Tests put stand-ins in their place.
class DesktopServices : public QObject
{
    Q_OBJECT
public:
    explicit DesktopServices(QObject* parent = nullptr);
    ~DesktopServices() override;

    Clipboard& clipboard() const;
    // null: the desktop's clipboard again. The stand-in is not owned.
    void setClipboard(Clipboard* clipboard);

    // Takes copies back off the clipboard after the chosen time.
    ClipboardGuard& clipboardGuard() { return m_guard; }

    UrlOpener& urlOpener() const;
    // null: the desktop's opener again. The stand-in is not owned.
    void setUrlOpener(UrlOpener* opener);

signals:
    // The clipboard in use changed its content, or another clipboard took its place.
    void clipboardChanged();

private:
    QtClipboard* m_desktopClipboard;
    QPointer<Clipboard> m_clipboard;
    ClipboardGuard m_guard;
    std::unique_ptr<DesktopUrlOpener> m_desktopOpener;
    UrlOpener* m_opener = nullptr;
};
