#pragma once

#include "CliIo.h"

#include <QCommandLineParser>
#include <QStringList>

#include <span>

// One verb of trovix-cli: its help texts and the function that runs it on the arguments
// that follow the verb's name.
struct CliVerb
{
    const char* name;
    const char* synopsis; // the arguments after the verb's name
    const char* summary;
    const char* details; // options and notes, one per line; may be empty
    int (*run)(const QStringList& args, CliIo& io);
};

extern const CliVerb kLsVerb;
extern const CliVerb kShowVerb;
extern const CliVerb kExportVerb;
extern const CliVerb kPasswdVerb;
extern const CliVerb kSearchVerb;
extern const CliVerb kConvertVerb;
extern const CliVerb kInfoVerb;
extern const CliVerb kAddVerb;
extern const CliVerb kEditVerb;
extern const CliVerb kRmVerb;
extern const CliVerb kMvVerb;
extern const CliVerb kMkdirVerb;
extern const CliVerb kGenerateVerb;
extern const CliVerb kClipVerb;
extern const CliVerb kImportVerb;
extern const CliVerb kAnalyzeVerb;
extern const CliVerb kMergeVerb;

std::span<const CliVerb* const> cliVerbs();
void printVerbHelp(const CliVerb& verb, QTextStream& out);

// Parses the verb's options (the parser already holds them) and checks the number of
// positional arguments. Returns true when the verb should run; otherwise *exitCode says how
// the program ends (help printed: success; a usage error: printed, status ExitUsage).
bool parseVerbArgs(QCommandLineParser& parser, const CliVerb& verb, const QStringList& args,
                   int minPositional, int maxPositional, CliIo& io, int* exitCode);

// Prints a usage error found after parsing (a bad option value, a missing option) with the
// verb's usage line. Returns ExitUsage.
int verbUsageError(const CliVerb& verb, const QString& text, CliIo& io);
