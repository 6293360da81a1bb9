#pragma once

// A clipboard for tests: holds its text in memory, can be made to fail opening, emptying or
// setting, and counts opens against closes so a test sees a clipboard left open.
#include "app/Clipboard.h"

#include <optional>

class FakeClipboard : public Clipboard
{
public:
    bool failOpen = false;
    bool failEmpty = false;
    bool failSet = false;

    std::optional<QString> content; // no value: no text on the clipboard
    int openDepth = 0;              // opens not yet closed; below 0: a close without an open
    int writes = 0;                 // attempts to empty or set

    // Another program copies text.
    void putText(const QString& text)
    {
        content = text;
        emit changed();
    }
    void drop()
    {
        content.reset();
        emit changed();
    }

    bool open() override
    {
        if (failOpen)
            return false;
        ++openDepth;
        return true;
    }
    bool empty() override
    {
        ++writes;
        if (failEmpty)
            return false;
        drop();
        return true;
    }
    bool setText(const QString& text) override
    {
        ++writes;
        if (failSet)
            return false;
        putText(text);
        return true;
    }
    void close() override { --openDepth; }
    bool hasText() const override { return content.has_value(); }
    QString text() const override { return content.value_or(QString()); }
};
