#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QMimeData* makeSecretMimeData(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(QString::fromLatin1(kPasswordManagerHint), QByteArrayLiteral("secret"));
    return data;
}

QtClipboard::QtClipboard(QObject* parent) : Clipboard(parent)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_clipboard = QGuiApplication::clipboard();
        connect(m_clipboard, &QClipboard::dataChanged, this, &Clipboard::changed);
    }
}

bool QtClipboard::open()
{
    m_emptyOnClose = false;
    return m_clipboard;
}

bool QtClipboard::empty()
{
    m_emptyOnClose = true;
    return m_clipboard;
}

bool QtClipboard::setText(const QString& text)
{
    if (!m_clipboard)
        return false;
    m_emptyOnClose = false;
    // Everything the program copies comes out of a vault: history tools are asked to forget it.
    m_clipboard->setMimeData(makeSecretMimeData(text));
    // QClipboard reports no failure; the text must be there to count as copied. While we own
    // the clipboard the check is answered here, without asking another program.
    return m_clipboard->ownsClipboard() || m_clipboard->text() == text;
}

void QtClipboard::close()
{
    if (m_emptyOnClose && m_clipboard)
        m_clipboard->clear();
    m_emptyOnClose = false;
}

bool QtClipboard::hasText() const
{
    const QMimeData* data = m_clipboard ? m_clipboard->mimeData() : nullptr;
    return data && data->hasText();
}

QString QtClipboard::text() const
{
    return m_clipboard ? m_clipboard->text() : QString();
}
