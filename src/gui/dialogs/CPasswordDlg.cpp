#include "CPasswordDlg.h"

#include "CCommentPage.h"
#include "CExpirationPage.h"
#include "CMainPage.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CPasswordDlg::CPasswordDlg(const EntryDialogContext& context, Prompt& prompt, PasswordItem& item,
                           QWidget* parent)
    : QDialog(parent), m_context(context), m_prompt(prompt), m_item(item),
      m_draft(EntryDraft::from(item)), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("passwordDialog"));
    setWindowTitle(tr("Password"));
    m_tabs->setObjectName(QStringLiteral("tabs"));

    // The options are read once, as the editor opens: they cannot change while it is open.
    m_mainPage = new CMainPage(*this, !m_context.maskPassword, m_context.minimizeAfterCopy);
    m_commentPage = new CCommentPage;
    m_expirationPage = new CExpirationPage;
    m_tabs->addTab(m_mainPage, tr("Main"));
    m_tabs->addTab(m_commentPage, tr("Comment"));
    m_tabs->addTab(m_expirationPage, tr("Expiration"));
    m_mainPage->load(m_draft);
    m_commentPage->load(m_draft);
    m_expirationPage->load(m_draft);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPasswordDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buttons);
    resize(440, 400);
    setMinimumSize(320, 300);

    m_tabs->setCurrentWidget(m_mainPage);
    m_mainPage->focusLogin();
}

CPasswordDlg::~CPasswordDlg() = default;

void CPasswordDlg::minimizeMainWindow()
{
    if (QWidget* owner = parentWidget())
        owner->window()->showMinimized();
}

void CPasswordDlg::OnOK()
{
    m_mainPage->save(m_draft);
    m_commentPage->save(m_draft);
    m_expirationPage->save(m_draft);
    m_draft.apply(m_item, m_context.saveOldPassword, currentVaultTime());
    accept();
}
