/*
 * Turns the field options of add and edit into optional values and applies them to an entry draft.
 * The calls run in a fixed order. normalized rewrites the raw arguments and addTo registers the
 * options, then the parser runs. read checks and stores the values, takePassword gets a new
 * password when one was asked for, and applyTo copies only what was given into the draft. An
 * option that was not given stays unset, so an empty value still counts as a change.
 */
#include "EntryOptions.h"

#include "settings/Settings.h"

#include <limits>

namespace {

const QString kGenerate = QStringLiteral("--generate");
// Options whose next argument is their value. normalized passes that argument on untouched, so
// "--comment --generate" keeps "--generate" as the comment.
const QStringList kTakesValue = {QStringLiteral("--login"),  QStringLiteral("--url"),
                                 QStringLiteral("--custom"), QStringLiteral("--comment"),
                                 QStringLiteral("--period"), QStringLiteral("--name")};

// A plain integer counts as a length. A signed one such as "-5" or "+5" stays a separate argument.
// "0" passes here and is refused later by read.
bool isLength(const QString& arg)
{
    bool ok = false;
    arg.toInt(&ok);
    return ok && !arg.startsWith(u'-') && !arg.startsWith(u'+');
}

} // namespace

EntryOptions::EntryOptions()
    : m_loginOption(QStringLiteral("login"), QStringLiteral("The login."), QStringLiteral("L")),
      m_urlOption(QStringLiteral("url"), QStringLiteral("The URL."), QStringLiteral("U")),
      m_customOption(QStringLiteral("custom"), QStringLiteral("The custom field."),
                     QStringLiteral("C")),
      m_commentOption(QStringLiteral("comment"), QStringLiteral("The comment."),
                      QStringLiteral("TEXT")),
      m_periodOption(QStringLiteral("period"), QStringLiteral("Days until the password expires."),
                     QStringLiteral("DAYS")),
      m_generateOption(QStringLiteral("generate"), QStringLiteral("Generate the password."),
                       QStringLiteral("LENGTH")),
      m_promptOption(QStringLiteral("password-prompt"), QStringLiteral("Read the password."))
{
}

void EntryOptions::addTo(QCommandLineParser& parser) const
{
    parser.addOptions({m_loginOption, m_urlOption, m_customOption, m_commentOption, m_periodOption,
                       m_generateOption, m_promptOption});
}

QStringList EntryOptions::normalized(const QStringList& args)
{
    QStringList result;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // Everything from "--" on is copied unchanged.
        if (args[i] == QLatin1String("--")) {
            result += args.mid(i);
            break;
        }
        // The value of an option is taken as it is, even when it reads "--generate".
        if (kTakesValue.contains(args[i]) && i + 1 < args.size()) {
            result += {args[i], args[i + 1]};
            ++i;
        } else if (args[i] != kGenerate) {
            result.append(args[i]);
        } else if (i + 1 < args.size() && isLength(args[i + 1])) {
            // "--generate 12" becomes "--generate=12". A bare one becomes "--generate=", whose
            // empty value read takes as the default length.
            result.append(kGenerate + u'=' + args[++i]);
        } else {
            result.append(kGenerate + u'=');
        }
    }
    return result;
}

bool EntryOptions::read(const QCommandLineParser& parser, QString* error)
{
    const auto text = [&](const QCommandLineOption& option) -> std::optional<QString> {
        if (!parser.isSet(option))
            return std::nullopt;
        return parser.value(option);
    };
    m_login = text(m_loginOption);
    m_url = text(m_urlOption);
    m_custom = text(m_customOption);
    m_comment = text(m_commentOption);
    if (m_comment)
        m_comment = vaultCommentText(*m_comment);
    if (parser.isSet(m_periodOption)) {
        bool ok = false;
        // toInt fails beyond qint32's range, so a count that is too large is refused along with
        // the negative ones.
        const qint32 days = parser.value(m_periodOption).toInt(&ok);
        if (!ok || days < 0) {
            *error = QStringLiteral("--period: a number of days from 0 to %1")
                         .arg(std::numeric_limits<qint32>::max());
            return false;
        }
        m_period = days;
    }
    const bool generate = parser.isSet(m_generateOption);
    const bool prompt = parser.isSet(m_promptOption);
    if (generate && prompt) {
        *error = QStringLiteral("--generate and --password-prompt exclude each other");
        return false;
    }
    if (generate) {
        m_password = PasswordFrom::Generate;
        m_generateLength = cliGeneratorDefaults().length;
        const QString length = parser.value(m_generateOption);
        if (!length.isEmpty()) {
            bool ok = false;
            m_generateLength = length.toInt(&ok);
            if (!ok || m_generateLength < 1 || m_generateLength > PasswordGenerator::kMaxLength) {
                *error = QStringLiteral("--generate: a length from 1 to %1")
                             .arg(PasswordGenerator::kMaxLength);
                return false;
            }
        }
    } else if (prompt) {
        m_password = PasswordFrom::Prompt;
    }
    return true;
}

bool EntryOptions::anyGiven() const
{
    // A field given with an empty value counts here, since only an unset optional is skipped.
    return m_login || m_url || m_custom || m_comment || m_period || changesPassword();
}

bool EntryOptions::takePassword(CliIo& io)
{
    if (m_password == PasswordFrom::Generate) {
        GeneratorChoices choices = cliGeneratorDefaults();
        choices.length = m_generateLength;
        m_newPassword = PasswordGenerator::generate(choices);
        return true;
    }
    // Keep means there is no new password and nothing that can fail.
    if (m_password != PasswordFrom::Prompt)
        return true;
    const PasswordRead read =
        io.passwords.readPassword(QStringLiteral("Password of the entry: "), &m_newPassword);
    if (read == PasswordRead::Given)
        return true;
    printError(io.err, read == PasswordRead::TooLong
                           ? kPasswordTooLong + QStringLiteral(" The vault is unchanged.")
                           : QStringLiteral("no password given; the vault is unchanged"));
    return false;
}

void EntryOptions::applyTo(EntryDraft& draft) const
{
    if (m_login)
        draft.login = *m_login;
    if (m_url)
        draft.url = *m_url;
    if (m_custom)
        draft.custom = *m_custom;
    if (m_comment)
        draft.comment = *m_comment;
    if (m_period)
        draft.periodDays = *m_period;
    // m_newPassword goes into the draft only when a password source was chosen.
    if (changesPassword())
        draft.password = m_newPassword;
}

GeneratorChoices cliGeneratorDefaults()
{
    GeneratorChoices choices;
    // Only the length and three character classes are set here; every other choice stays as
    // GeneratorChoices starts it.
    choices.length = 20;
    choices.upper = true;
    choices.lower = true;
    choices.digits = true;
    return choices;
}

bool keepOldPasswordSetting()
{
    TrovixSettings flags;
    // The settings are read from their default path on each call, with no error asked back.
    SettingsStore::load(SettingsStore::defaultPath(), flags, nullptr);
    return settingsFromFlags(flags).saveOldPassword;
}

QString vaultCommentText(const QString& text)
{
    // CR LF is first folded to LF so it is not doubled: "a\r\nb\nc" becomes "a\nb\nc" and then
    // "a\r\nb\r\nc".
    QString comment = text;
    comment.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    comment.replace(u'\n', QLatin1String("\r\n"));
    return comment;
}
