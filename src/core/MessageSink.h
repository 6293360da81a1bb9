#pragma once

#include <QString>

// Where the core reports a failure in the program's own words. The GUI shows a message box,
// the CLI prints to stderr, tests record the texts.
class MessageSink
{
public:
    virtual ~MessageSink() = default;
    virtual void showMessage(const QString& text) = 0;
};

// Swallows messages, for callers that only want the result.
class SilentMessageSink : public MessageSink
{
public:
    void showMessage(const QString&) override {}
};
