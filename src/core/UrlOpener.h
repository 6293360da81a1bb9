#pragma once

#include <QString>

// Hands a URL or a file to the desktop's opener. Failures are silent: the caller has
// nothing to tell the user that the desktop would not show better.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QString& target) = 0;
};

// Starts the opener program detached with the target as its one argument, unchanged and
// never through a shell, so quotes, blanks, ";" or "$()" in a URL can neither run anything
// nor split it.
class DesktopUrlOpener : public UrlOpener
{
public:
    explicit DesktopUrlOpener(QString program = QStringLiteral("xdg-open"))
        : m_program(std::move(program))
    {
    }
    bool open(const QString& target) override;

private:
    QString m_program;
};
