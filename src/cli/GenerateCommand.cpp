#include "CliVerb.h"
#include "EntryOptions.h"
#include "PasswordGenerator.h"

namespace {

// Printable ASCII that is neither a letter, a digit nor a space.
const QString kSpecials = QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");

int runGenerate(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    const QCommandLineOption length({QStringLiteral("l"), QStringLiteral("length")},
                                    QStringLiteral("Number of characters."), QStringLiteral("N"));
    const QCommandLineOption upper(QStringLiteral("upper"), QStringLiteral("Capitals."));
    const QCommandLineOption lower(QStringLiteral("lower"), QStringLiteral("Lower case."));
    const QCommandLineOption digits(QStringLiteral("digits"), QStringLiteral("Digits."));
    const QCommandLineOption specials(QStringLiteral("specials"), QStringLiteral("Punctuation."));
    const QCommandLineOption custom(QStringLiteral("custom"), QStringLiteral("Own characters."),
                                    QStringLiteral("CHARS"));
    parser.addOptions({length, upper, lower, digits, specials, custom});
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kGenerateVerb, args, 0, 0, io, &exitCode))
        return exitCode;

    GeneratorChoices choices = cliGeneratorDefaults();
    if (parser.isSet(length)) {
        bool ok = false;
        choices.length = parser.value(length).toInt(&ok);
        if (!ok || choices.length < 1 || choices.length > PasswordGenerator::kMaxLength)
            return verbUsageError(kGenerateVerb,
                                  QStringLiteral("--length: a number from 1 to %1")
                                      .arg(PasswordGenerator::kMaxLength),
                                  io);
    }
    if (parser.isSet(custom) && parser.value(custom).isEmpty())
        return verbUsageError(kGenerateVerb, QStringLiteral("--custom: no characters given"), io);
    // Naming any kind of character replaces the default mix with exactly the kinds named.
    if (parser.isSet(upper) || parser.isSet(lower) || parser.isSet(digits) ||
        parser.isSet(specials) || parser.isSet(custom)) {
        choices.upper = parser.isSet(upper);
        choices.lower = parser.isSet(lower);
        choices.digits = parser.isSet(digits);
        choices.customChars =
            (parser.isSet(specials) ? kSpecials : QString()) + parser.value(custom);
        choices.custom = !choices.customChars.isEmpty();
    }
    io.out << PasswordGenerator::generate(choices) << Qt::endl;
    return ExitOk;
}

} // namespace

const CliVerb kGenerateVerb = {
    "generate",
    "[--length N] [--upper] [--lower] [--digits] [--specials] [--custom CHARS]",
    "Prints a password drawn from the operating system's random source, as the window's\n"
    "generator draws it. Without a kind of character named, it is 20 characters of\n"
    "capitals, lower case and digits; naming kinds uses exactly those.",
    "  -l, --length N    number of characters (1 to 4096)\n"
    "  --upper           capitals A-Z\n"
    "  --lower           lower case a-z\n"
    "  --digits          digits 0-9\n"
    "  --specials        punctuation: !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~\n"
    "  --custom CHARS    these characters too (one written twice counts twice)\n",
    runGenerate,
};
