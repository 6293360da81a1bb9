#include "CMainPage.h"

#include "CPasswordDlg.h"
#include "PasswordFields.h"
#include "StrengthBar.h"
#include "app/AppIcons.h"
#include "app/Clipboard.h"
#include "app/DesktopServices.h"
#include "app/Prompt.h"
#include "tree/EntryDraft.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

CMainPage::CMainPage(CPasswordDlg& editor, bool showPlain, bool minimizeAfterCopy)
    : m_editor(editor), m_minimizeAfterCopy(minimizeAfterCopy), m_login(new QLineEdit(this)),
      m_password(new QLineEdit(this)), m_url(new QLineEdit(this)), m_custom(new QLineEdit(this))
{
    setObjectName(QStringLiteral("mainPage"));
    m_login->setObjectName(QStringLiteral("login"));
    m_password->setObjectName(QStringLiteral("password"));
    m_url->setObjectName(QStringLiteral("url"));
    m_custom->setObjectName(QStringLiteral("custom"));
    if (!showPlain)
        m_password->setEchoMode(QLineEdit::Password);
    // One "*" per character, whatever mark the desktop style would draw, also when the show
    // box masks a password that opened in clear.
    m_password->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    QToolButton* copyLogin =
        makeButton(QStringLiteral("copyLogin"), QStringLiteral("copy"), tr("Copy the login"));
    QToolButton* copyPassword =
        makeButton(QStringLiteral("copyPassword"), QStringLiteral("copy"), tr("Copy the password"));
    QToolButton* copyUrl =
        makeButton(QStringLiteral("copyUrl"), QStringLiteral("copy"), tr("Copy the URL"));
    QToolButton* copyCustom = makeButton(QStringLiteral("copyCustom"), QStringLiteral("copy"),
                                         tr("Copy the custom value"));
    QToolButton* generate = makeButton(QStringLiteral("generate"), QStringLiteral("generate"),
                                       tr("Generate a password"));
    QToolButton* openUrl = makeButton(QStringLiteral("openUrl"), QStringLiteral("open-url"),
                                      tr("Open the URL in the browser"));
    connect(copyLogin, &QToolButton::clicked, this, [this] { OnCopy(m_login); });
    connect(copyPassword, &QToolButton::clicked, this, [this] { OnCopy(m_password); });
    connect(copyUrl, &QToolButton::clicked, this, [this] { OnCopy(m_url); });
    connect(copyCustom, &QToolButton::clicked, this, [this] { OnCopy(m_custom); });
    connect(generate, &QToolButton::clicked, this, &CMainPage::OnGenerate);
    connect(openUrl, &QToolButton::clicked, this, &CMainPage::OnOpenUrl);

    // Login and custom are wide, with their copy button at the right edge; password and URL
    // leave room for a second button there.
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(2);
    int row = 0;
    auto addLabel = [&](const QString& text, QLineEdit* buddy) {
        auto* label = new QLabel(text, this);
        label->setObjectName(buddy->objectName() + QStringLiteral("Label"));
        label->setBuddy(buddy);
        grid->addWidget(label, row++, 0, 1, 3);
    };
    auto addSpace = [&] { grid->setRowMinimumHeight(row++, 8); };
    addLabel(tr("Login"), m_login);
    grid->addWidget(m_login, row, 0, 1, 2);
    grid->addWidget(copyLogin, row++, 2);
    addSpace();
    addLabel(tr("Password"), m_password);
    grid->addWidget(m_password, row, 0);
    grid->addWidget(copyPassword, row, 1);
    grid->addWidget(generate, row++, 2);
    auto* strength = new StrengthBar(this);
    strength->watch(m_password);
    grid->addWidget(strength, row++, 0);
    // Shows or masks the password for this look only; the option sets how the editor opens.
    QCheckBox* showPassword = makeShowPasswordBox(this, {m_password});
    showPassword->setChecked(showPlain);
    grid->addWidget(showPassword, row++, 0, 1, 3);
    addSpace();
    addLabel(tr("URL"), m_url);
    grid->addWidget(m_url, row, 0);
    grid->addWidget(copyUrl, row, 1);
    grid->addWidget(openUrl, row++, 2);
    addSpace();
    addLabel(tr("Custom"), m_custom);
    grid->addWidget(m_custom, row, 0, 1, 2);
    grid->addWidget(copyCustom, row++, 2);
    grid->setRowStretch(row, 1);

    // The edits first, then the buttons, as the page has always been laid out for the keys.
    setTabOrder(m_login, m_password);
    setTabOrder(m_password, m_url);
    setTabOrder(m_url, m_custom);
    setTabOrder(m_custom, copyLogin);
    setTabOrder(copyLogin, copyPassword);
    setTabOrder(copyPassword, copyUrl);
    setTabOrder(copyUrl, copyCustom);
    setTabOrder(copyCustom, generate);
    setTabOrder(generate, openUrl);
    setTabOrder(openUrl, showPassword);
}

QToolButton* CMainPage::makeButton(const QString& name, const QString& icon, const QString& tip)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(loadIcon(icon));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(false);
    return button;
}

void CMainPage::load(const EntryDraft& draft)
{
    m_login->setText(draft.login);
    m_password->setText(draft.password);
    m_url->setText(draft.url);
    m_custom->setText(draft.custom);
    // Long values show their beginning, where a login or an address is told apart.
    for (QLineEdit* edit : {m_login, m_password, m_url, m_custom})
        edit->setCursorPosition(0);
}

void CMainPage::save(EntryDraft& draft) const
{
    draft.login = m_login->text();
    draft.password = m_password->text();
    draft.url = m_url->text();
    draft.custom = m_custom->text();
}

void CMainPage::focusLogin()
{
    m_login->setFocus(Qt::OtherFocusReason);
}

void CMainPage::OnCopy(QLineEdit* field)
{
    // Named as the tree's copy commands name them in the status line.
    const char* what = field == m_login      ? QT_TRANSLATE_NOOP("FieldCommands", "Login")
                       : field == m_password ? QT_TRANSLATE_NOOP("FieldCommands", "Password")
                       : field == m_url      ? QT_TRANSLATE_NOOP("FieldCommands", "URL")
                                             : QT_TRANSLATE_NOOP("FieldCommands", "Custom");
    CopyToClipboard(m_editor.context().desktop.clipboard(), m_editor.prompt(), field->text(),
                    QCoreApplication::translate("FieldCommands", what));
    // Whether or not the copy went through, as the tree's copy commands do.
    if (m_minimizeAfterCopy)
        m_editor.minimizeMainWindow();
}

void CMainPage::OnGenerate()
{
    const std::optional<QString> generated =
        m_editor.prompt().runGeneratorDialog(m_editor.context().generator);
    if (!generated)
        return;
    // Only the password changes; what was typed into the other fields stays.
    m_password->setText(*generated);
    m_password->setFocus(Qt::OtherFocusReason);
}

void CMainPage::OnOpenUrl()
{
    const QString url = m_url->text();
    // An empty address has nothing to open; the opener would only fail.
    if (!url.isEmpty())
        m_editor.context().desktop.urlOpener().open(url);
}
