#pragma once

#include "CliIo.h"

// Reads master passwords from standard input. On a terminal it prompts on stderr and turns
// echo off while the password is typed; otherwise it reads one line per password without a
// prompt, so scripts can pipe passwords in (never on the command line, where other users'
// `ps` would see them).
class TerminalPasswordSource : public PasswordSource
{
public:
    PasswordRead readPassword(const QString& prompt, QString* password) override;
};
