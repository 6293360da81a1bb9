#include "CliApp.h"
#include "CliVault.h"
#include "TerminalPasswordSource.h"
#include "security/CoreDumps.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    // Before a password or a vault is in memory.
    CoreDumps::disable();
    // The application object decodes the arguments from the locale's encoding.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    TerminalPasswordSource passwords;
    CliIo io{out, err, passwords};
    // The process ends as soon as the command is done: no tree is freed node by node first.
    keepVaultTreesUntilExit();
    return runTrovixCli(app.arguments().mid(1), io);
}
