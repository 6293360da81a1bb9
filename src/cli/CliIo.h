#pragma once

#include "MessageSink.h"

#include <QString>
#include <QTextStream>

// A password line longer than this is refused, so endless input (a device, a runaway pipe)
// cannot make the program read without bound.
inline constexpr qsizetype kMaxPasswordBytes = 64 * 1024;
inline const QString kPasswordTooLong =
    QStringLiteral("Password too long (more than %1 bytes).").arg(kMaxPasswordBytes);

// How asking for a password ended.
enum class PasswordRead {
    Given,
    NoneGiven, // end of input, the user gave up
    TooLong,   // more than kMaxPasswordBytes: refused, not cut short
};

// Where a master password comes from: the terminal in real use, a queue of answers in tests.
class PasswordSource
{
public:
    virtual ~PasswordSource() = default;
    virtual PasswordRead readPassword(const QString& prompt, QString* password) = 0;
};

// Everything a verb talks to. The streams are passed in so tests can capture them.
struct CliIo
{
    QTextStream& out;
    QTextStream& err;
    PasswordSource& passwords;
};

// Exit statuses of trovix-cli.
enum CliExit { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

// Prints the core's messages as "trovix-cli: <subject>: <text>" on the error stream, so a
// message such as "Wrong password!" says which file it is about.
class CliMessageSink : public MessageSink
{
public:
    CliMessageSink(QTextStream& err, QString subject) : m_err(err), m_subject(std::move(subject)) {}
    void showMessage(const QString& text) override;

private:
    QTextStream& m_err;
    QString m_subject;
};

// One line on the error stream in the same form, for the CLI's own failures.
void printError(QTextStream& err, const QString& text);
