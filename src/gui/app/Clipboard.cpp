#include "Clipboard.h"

#include "MessageSink.h"

#include <QCoreApplication>
#include <QCryptographicHash>

namespace {

const char* const kCannotOpen = QT_TRANSLATE_NOOP("Clipboard", "Cannot copy to the Clipboard");
const char* const kCannotCopy = QT_TRANSLATE_NOOP("Clipboard", "Cannot copy to Clipboard");

QByteArray digestOf(const QString& text)
{
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(text.utf16()),
                                                   text.size() * qsizetype(sizeof(char16_t))),
                                    QCryptographicHash::Sha256);
}

} // namespace

void Clipboard::noteOwnText(const QString& text, const QString& what)
{
    m_ownDigest = digestOf(text);
    emit ownTextPlaced(what);
}

bool Clipboard::holdsOwnText()
{
    if (m_ownDigest.isEmpty() || !open())
        return false;
    const bool ours = hasText() && digestOf(text()) == m_ownDigest;
    close();
    return ours;
}

bool Clipboard::clearOwnText()
{
    // Nothing copied in this run: nothing of ours to take back, and no need to ask the
    // program that owns the clipboard now.
    if (m_ownDigest.isEmpty() || !open())
        return false;
    const bool ours = hasText() && digestOf(text()) == m_ownDigest;
    if (ours)
        empty();
    close();
    if (ours)
        m_ownDigest.clear();
    return ours;
}

bool CopyToClipboard(Clipboard& clipboard, MessageSink& messages, const QString& text,
                     const QString& what)
{
    if (text.isEmpty())
        return false;
    if (!clipboard.open()) {
        messages.showMessage(QCoreApplication::translate("Clipboard", kCannotOpen));
        return false;
    }
    if (!clipboard.empty() || !clipboard.setText(text)) {
        clipboard.close();
        messages.showMessage(QCoreApplication::translate("Clipboard", kCannotCopy));
        return false;
    }
    clipboard.close();
    clipboard.noteOwnText(text, what);
    return true;
}

bool ClipboardHoldsText(Clipboard& clipboard)
{
    if (!clipboard.open())
        return false;
    const bool holds = clipboard.hasText();
    clipboard.close();
    return holds;
}
