#include "DesktopServices.h"

#include "QtClipboard.h"

DesktopServices::DesktopServices(QObject* parent)
    : QObject(parent), m_desktopClipboard(new QtClipboard(this)),
      m_desktopOpener(std::make_unique<DesktopUrlOpener>())
{
    setClipboard(nullptr);
}

DesktopServices::~DesktopServices() = default;

Clipboard& DesktopServices::clipboard() const
{
    return m_clipboard ? *m_clipboard : *m_desktopClipboard;
}

void DesktopServices::setClipboard(Clipboard* clipboard)
{
    if (m_clipboard)
        disconnect(m_clipboard, nullptr, this, nullptr);
    m_clipboard = clipboard ? clipboard : m_desktopClipboard;
    connect(m_clipboard, &Clipboard::changed, this, &DesktopServices::clipboardChanged);
    m_guard.watch(m_clipboard);
    // A stand-in that goes away leaves the desktop's clipboard in its place.
    if (m_clipboard != m_desktopClipboard)
        connect(m_clipboard, &QObject::destroyed, this, [this] { setClipboard(nullptr); });
    emit clipboardChanged();
}

UrlOpener& DesktopServices::urlOpener() const
{
    return m_opener ? *m_opener : *m_desktopOpener;
}

void DesktopServices::setUrlOpener(UrlOpener* opener)
{
    m_opener = opener;
}
