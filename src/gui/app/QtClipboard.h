#pragma once

#include "Clipboard.h"

#include <QPointer>

class QClipboard;
class QMimeData;

// The clipboard content for text the program places: the text, and the type that tells
// clipboard history tools to keep no copy of it.
QMimeData* makeSecretMimeData(const QString& text);
inline constexpr char kPasswordManagerHint[] = "x-kde-passwordManagerHint";

// The desktop's clipboard through QClipboard. Qt has no open or close: a copy replaces every
// earlier content in one step, so emptying is only carried out when the clipboard is closed
// without new text, and other programs see one change per copy instead of two.
class QtClipboard : public Clipboard
{
    Q_OBJECT
public:
    explicit QtClipboard(QObject* parent = nullptr);

    bool open() override;
    bool empty() override;
    bool setText(const QString& text) override;
    void close() override;
    bool hasText() const override;
    QString text() const override;

private:
    QPointer<QClipboard> m_clipboard; // null without a GUI application
    bool m_emptyOnClose = false;
};
