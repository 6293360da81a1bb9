#include "TerminalPasswordSource.h"

#include "security/SecretMemory.h"

#include <csignal>
#include <cstdio>
#include <optional>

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

// Reads one line, without its line end, of at most kMaxPasswordBytes bytes, into line (which
// has room for them and a CR); *length is the line's length. A longer line is not read to its
// end: the input may be endless.
PasswordRead readLine(SecretBuffer& line, size_t* length)
{
    // Room for the CR of a CR LF line end.
    const size_t mostKept = size_t(kMaxPasswordBytes) + 1;
    size_t used = 0;
    int c = 0;
    while ((c = std::getc(stdin)) != EOF && c != '\n') {
        if (used == mostKept)
            return PasswordRead::TooLong;
        line.chars()[used++] = char(c);
    }
    if (c == EOF && used == 0)
        return PasswordRead::NoneGiven;
    // A line typed or piped on Windows ends in CR LF; the CR is not part of the password.
    if (used > 0 && line.chars()[used - 1] == '\r')
        --used;
    *length = used;
    return used > size_t(kMaxPasswordBytes) ? PasswordRead::TooLong : PasswordRead::Given;
}

} // namespace

PasswordRead TerminalPasswordSource::readPassword(const QString& prompt, QString* password)
{
    std::optional<EchoOff> quiet;
    if (isatty(STDIN_FILENO)) {
        std::fputs(prompt.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        quiet.emplace();
    }
    // The line goes into locked memory that is wiped when it goes, never into a buffer that
    // grows and leaves copies of its first bytes behind.
    SecretBuffer line(size_t(kMaxPasswordBytes) + 1);
    if (line.isNull())
        return PasswordRead::NoneGiven;
    size_t length = 0;
    const PasswordRead read = readLine(line, &length);
    if (read == PasswordRead::Given) {
        SecretMemory::wipe(*password);
        *password = QString::fromUtf8(line.chars(), qsizetype(length));
    }
    return read;
}
