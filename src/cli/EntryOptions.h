#pragma once

#include "CliIo.h"
#include "PasswordGenerator.h"
#include "tree/EntryDraft.h"

#include <QCommandLineParser>

#include <optional>

// The options of `add` and `edit` that set an entry's fields. The password never comes from
// the command line, where other users' `ps` would see it: it is generated, or read through the
// password source (typed without echo, or one line of standard input).
class EntryOptions
{
public:
    EntryOptions();
    void addTo(QCommandLineParser& parser) const;

    // "--generate" takes an optional length, which the parser cannot express: a bare
    // "--generate" or one followed by a number becomes "--generate=N" here.
    static QStringList normalized(const QStringList& args);

    // Reads the options once the parser has run; false, with *error set, for bad values.
    bool read(const QCommandLineParser& parser, QString* error);
    // Any field option given (--name aside, which `edit` handles itself).
    bool anyGiven() const;
    bool changesPassword() const { return m_password != PasswordFrom::Keep; }
    // --comment and no other field option: all a folder takes.
    bool onlyComment() const
    {
        return m_comment && !m_login && !m_url && !m_custom && !m_period && !changesPassword();
    }
    const std::optional<QString>& comment() const { return m_comment; }

    // Gets the new password when one is asked for: generated, or read. False, with the reason
    // printed, when reading gave none.
    bool takePassword(CliIo& io);
    // Writes the given fields (and the new password, if any) into draft.
    void applyTo(EntryDraft& draft) const;

private:
    enum class PasswordFrom { Keep, Generate, Prompt };

    QCommandLineOption m_loginOption, m_urlOption, m_customOption, m_commentOption, m_periodOption,
        m_generateOption, m_promptOption;
    std::optional<QString> m_login, m_url, m_custom, m_comment;
    std::optional<qint32> m_period;
    PasswordFrom m_password = PasswordFrom::Keep;
    qint32 m_generateLength = 0;
    QString m_newPassword;
};

// The generator's choices trovix-cli starts from: 20 characters of capitals, lower case and
// digits. (The window starts its dialog from shorter choices the user then widens.)
GeneratorChoices cliGeneratorDefaults();

// Whether an edited password leaves an "Old password:" line, as the window's option says.
bool keepOldPasswordSetting();

// A comment as the vault keeps it: lines ended by CR LF.
QString vaultCommentText(const QString& text);
