#include "COpenPasswordDlg.h"

#include "PasswordFields.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextOption>
#include <QVBoxLayout>

COpenPasswordDlg::COpenPasswordDlg(const QString& path, QWidget* parent)
    : QDialog(parent), m_path(new QPlainTextEdit(this)), m_password(new QLineEdit(this))
{
    setObjectName(QStringLiteral("openPasswordDialog"));
    setWindowTitle(tr("Master Password"));
    m_path->setObjectName(QStringLiteral("path"));
    m_password->setObjectName(QStringLiteral("password"));

    // The whole path, wrapped anywhere (paths rarely have spaces) and scrolled when long.
    m_path->setReadOnly(true);
    m_path->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_path->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_path->setFocusPolicy(Qt::NoFocus);
    m_path->setFixedHeight(QFontMetrics(m_path->font()).lineSpacing() * 3 +
                           2 * m_path->frameWidth() + 8);
    m_path->setPlainText(path);

    auto* passwordLabel = new QLabel(tr("&Password"), this);
    passwordLabel->setBuddy(m_password);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(passwordLabel);
    passwordRow->addWidget(m_password, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &COpenPasswordDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Enter a password to open:"), this));
    layout->addWidget(m_path);
    layout->addLayout(passwordRow);
    layout->addWidget(makeShowPasswordBox(this, {m_password}));
    layout->addSpacing(6);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

void COpenPasswordDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Whenever the dialog shows, typing goes straight into the password.
    m_password->setFocus(Qt::OtherFocusReason);
}

QString COpenPasswordDlg::password() const
{
    return m_password->text();
}

void COpenPasswordDlg::OnOK()
{
    accept();
}
