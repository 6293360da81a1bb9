#include "CliApp.h"

#include "CliVerb.h"

#include <new>

namespace {

const char kUsageLine[] = "Usage: trovix-cli <command> [options] <vault> ...";

void printUsage(QTextStream& out)
{
    out << kUsageLine << "\n\nCommands:\n";
    for (const CliVerb* verb : cliVerbs()) {
        // A name as long as the column still gets a space before its arguments.
        const QString name = QString::fromLatin1(verb->name);
        out << "  " << name.leftJustified(7) << ' ' << verb->synopsis << '\n';
    }
    out << "\nItems are named by their path below \"My Passwords\", such as \"Work/Mail\" (a\n"
           "leading \"/\" or \"My Passwords/\" may stand before it). Write a slash or a\n"
           "backslash inside a name as \\/ or \\\\. Of items that share a name, the first\n"
           "in the order Trovix shows is meant.\n"
           "A vault with a master password asks for it on the terminal, or reads it as one\n"
           "line of standard input when that is not a terminal.\n"
           "\"trovix-cli help <command>\" tells more about one command.\n";
    out.flush();
}

const CliVerb* verbNamed(const QString& name)
{
    for (const CliVerb* verb : cliVerbs())
        if (name == QLatin1String(verb->name))
            return verb;
    return nullptr;
}

int unknownCommand(const QString& name, CliIo& io)
{
    printError(io.err, QStringLiteral("unknown command \"%1\"").arg(name));
    io.err << kUsageLine << Qt::endl;
    return ExitUsage;
}

int runVerb(const QStringList& args, CliIo& io)
{
    const QString first = args.value(0);
    if (first.isEmpty() || first == QLatin1String("-h") || first == QLatin1String("--help")) {
        printUsage(first.isEmpty() ? io.err : io.out);
        return first.isEmpty() ? ExitUsage : ExitOk;
    }
    if (first == QLatin1String("--version")) {
        io.out << "trovix-cli " << TROVIX_VERSION << Qt::endl;
        return ExitOk;
    }
    if (first == QLatin1String("help")) {
        if (args.size() == 1) {
            printUsage(io.out);
            return ExitOk;
        }
        const CliVerb* verb = verbNamed(args[1]);
        if (!verb)
            return unknownCommand(args[1], io);
        printVerbHelp(*verb, io.out);
        return ExitOk;
    }
    const CliVerb* verb = verbNamed(first);
    if (!verb)
        return unknownCommand(first, io);
    return verb->run(args.mid(1), io);
}

} // namespace

int runTrovixCli(const QStringList& args, CliIo& io)
{
    // The core reports its own allocation failures; this catches the rest (a huge vault
    // turned into JSON, say), so the program ends in order instead of aborting.
    try {
        return runVerb(args, io);
    } catch (const std::bad_alloc&) {
        printError(io.err, QStringLiteral("Out of memory!"));
        return ExitFailed;
    }
}
