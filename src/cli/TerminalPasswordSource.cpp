#include "TerminalPasswordSource.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

termios g_savedMode;

// Ctrl+C at the prompt must not leave the user's terminal without echo.
extern "C" void restoreEchoAndDie(int signal)
{
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_savedMode);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class EchoOff
{
public:
    EchoOff()
    {
        if (tcgetattr(STDIN_FILENO, &g_savedMode) != 0)
            return;
        m_active = true;
        struct sigaction action = {};
        action.sa_handler = restoreEchoAndDie;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < kSignals; ++i)
            sigaction(kCaught[i], &action, &m_previous[i]);
        termios quiet = g_savedMode;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~EchoOff()
    {
        if (!m_active)
            return;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_savedMode);
        for (int i = 0; i < kSignals; ++i)
            sigaction(kCaught[i], &m_previous[i], nullptr);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    static constexpr int kSignals = 3;
    static constexpr int kCaught[kSignals] = {SIGINT, SIGTERM, SIGHUP};
    bool m_active = false;
    struct sigaction m_previous[kSignals];
};

} // namespace

bool TerminalPasswordSource::readPassword(const QString& prompt, QString* password)
{
    std::optional<EchoOff> quiet;
    if (isatty(STDIN_FILENO)) {
        std::fputs(prompt.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        quiet.emplace();
    }
    std::string line;
    if (!std::getline(std::cin, line))
        return false;
    // A line typed or piped on Windows ends in CR LF; the CR is not part of the password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    *password = QString::fromStdString(line);
    return true;
}
