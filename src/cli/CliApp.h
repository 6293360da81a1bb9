#pragma once

#include "CliIo.h"

#include <QStringList>

// Runs trovix-cli on its arguments (without the program name); returns the exit status.
int runTrovixCli(const QStringList& args, CliIo& io);
