#pragma once

#include "CliApp.h"
#include "storage/VaultFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// Answers password prompts from a queue and records what was asked.
class ScriptedPasswords : public PasswordSource
{
public:
    explicit ScriptedPasswords(QStringList answers) : m_answers(std::move(answers)) {}
    PasswordRead readPassword(const QString& prompt, QString* password) override
    {
        prompts.append(prompt);
        if (m_answers.isEmpty())
            return PasswordRead::NoneGiven;
        *password = m_answers.takeFirst();
        return PasswordRead::Given;
    }
    QStringList prompts;

private:
    QStringList m_answers;
};

struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
    QStringList prompts;
};

inline CliRun runCli(const QStringList& args, const QStringList& passwords = {})
{
    CliRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    ScriptedPasswords source(passwords);
    CliIo io{out, err, source};
    run.exitCode = runTrovixCli(args, io);
    out.flush();
    err.flush();
    run.prompts = source.prompts;
    return run;
}

inline QString fixturePath(const QString& file)
{
    return QStringLiteral(TROVIX_FIXTURES) + u'/' + file;
}

inline QJsonObject fixtureJson(const QString& name)
{
    QFile file(fixturePath(name + QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

inline QString fixturePassword(const QString& name)
{
    return fixtureJson(name).value(QStringLiteral("password")).toString();
}

// A writable copy of a golden vault, so no test can change the golden file itself.
inline QString copyFixture(const QTemporaryDir& dir, const QString& name)
{
    const QString copy = dir.filePath(name + QStringLiteral(".trv"));
    QFile::remove(copy);
    if (!QFile::copy(fixturePath(name + QStringLiteral(".trv")), copy))
        return {};
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return copy;
}

// Saves a tree built in the test as a vault without a master password.
inline QString saveTree(const QTemporaryDir& dir, const TreeNode* root,
                        const QString& name = QStringLiteral("made.trv"))
{
    const QString path = dir.filePath(name);
    SilentMessageSink quiet;
    return VaultFile::save(root, path, {}, quiet) ? path : QString();
}

inline TreeNode* addFolder(TreeNode* parent, const QString& name)
{
    return parent->appendChild(std::make_unique<FolderItem>(name, 0));
}

inline TreeNode* addEntry(TreeNode* parent, const QString& name, const QString& password = {})
{
    auto entry = std::make_unique<PasswordItem>(name, 0);
    entry->password = password;
    return parent->appendChild(std::move(entry));
}

inline std::unique_ptr<TreeNode> makeRoot()
{
    return std::make_unique<TreeNode>(makeRootRecord());
}
