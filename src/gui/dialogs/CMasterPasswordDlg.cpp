#include "CMasterPasswordDlg.h"

#include "PasswordFields.h"
#include "app/Prompt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CMasterPasswordDlg::CMasterPasswordDlg(const QString& current, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_password(new QLineEdit(this)),
      m_confirm(new QLineEdit(this))
{
    setObjectName(QStringLiteral("masterPasswordDialog"));
    setWindowTitle(tr("Master Password"));
    m_password->setObjectName(QStringLiteral("password"));
    m_confirm->setObjectName(QStringLiteral("confirm"));

    auto* passwordLabel = new QLabel(tr("&Password:"), this);
    passwordLabel->setBuddy(m_password);
    auto* confirmLabel = new QLabel(tr("&Confirm:"), this);
    confirmLabel->setBuddy(m_confirm);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMasterPasswordDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(passwordLabel);
    layout->addWidget(m_password);
    layout->addWidget(confirmLabel);
    layout->addWidget(m_confirm);
    layout->addWidget(makeShowPasswordBox(this, {m_password, m_confirm}));
    layout->addSpacing(6);
    layout->addWidget(buttons);
    setMinimumWidth(340);

    // Both fields start with the current master password, so OK alone keeps it.
    m_password->setText(current);
    m_confirm->setText(current);
    m_password->setFocus();
}

QString CMasterPasswordDlg::password() const
{
    return m_password->text();
}

void CMasterPasswordDlg::OnOK()
{
    // Exact comparison: a difference in letter case is a mismatch too.
    if (m_password->text() != m_confirm->text()) {
        m_prompt.message(tr("Wrong password confirmation!"));
        return;
    }
    accept();
}
