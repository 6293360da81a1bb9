#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class MessageSink;

// The system clipboard as the program uses it: plain text, placed in the steps of a copy
// (open, empty, set, close), any of which may fail on some desktops. The program's own one
// wraps QClipboard; tests put one in its place that fails on demand.
class Clipboard : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool open() = 0;
    // Drops whatever the clipboard holds. Between open() and close().
    virtual bool empty() = 0;
    // Makes text the clipboard's content. Between open() and close().
    virtual bool setText(const QString& text) = 0;
    virtual void close() = 0;
    // Between open() and close(): whether the clipboard holds text, and that text.
    virtual bool hasText() const = 0;
    virtual QString text() const = 0;

    // Remembers a text this program placed, as a digest only: the clipboard's copy is enough.
    // what names it for the user ("Password"); the countdown that takes it back starts.
    void noteOwnText(const QString& text, const QString& what = QString());
    // Whether the clipboard still holds the text this program placed last.
    bool holdsOwnText();
    // Empties the clipboard when it still holds the text this program placed last, so a copy
    // the user made in another program afterwards survives. True when it emptied it.
    bool clearOwnText();

signals:
    // The content changed, here or in another program.
    void changed();
    // This program placed text; what names it for the user.
    void ownTextPlaced(const QString& what);

private:
    QByteArray m_ownDigest;
};

// Places text on the clipboard. An empty text places nothing and says nothing. When the
// clipboard cannot be opened, emptied or given the text, the user is told in messages.
// True when the text is on the clipboard. what names the text for the user ("Password"), as
// the window shows it while the copy waits to be taken back.
bool CopyToClipboard(Clipboard& clipboard, MessageSink& messages, const QString& text,
                     const QString& what = QString());

// Whether the clipboard can be opened and holds text.
bool ClipboardHoldsText(Clipboard& clipboard);
