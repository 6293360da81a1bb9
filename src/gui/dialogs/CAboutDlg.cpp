#include "CAboutDlg.h"

#include "LinkLabel.h"
#include "UrlOpener.h"
#include "app/AppIcons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(UrlOpener& opener, const QString& productPage, QWidget* parent)
    : QDialog(parent), m_opener(opener), m_productPage(productPage),
      m_link(new LinkLabel(tr("Trovix product page"), this))
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(tr("About Trovix"));
    m_link->setObjectName(QStringLiteral("link"));
    if (!m_productPage.isEmpty())
        m_link->setToolTip(QUrl::fromUserInput(m_productPage).toString());

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(loadIcon(QStringLiteral("trovix")).pixmap(48, 48));
    auto* name = new QLabel(tr("Pocket Trovix"), this);
    name->setObjectName(QStringLiteral("name"));
    name->setTextFormat(Qt::PlainText);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* version = new QLabel(tr("Version 1.0"), this);
    version->setObjectName(QStringLiteral("version"));
    auto* notice1 = new QLabel(tr("Keeps your passwords in one encrypted vault."), this);
    notice1->setObjectName(QStringLiteral("notice1"));
    auto* notice2 = new QLabel(tr("Copyright \u00A9 Ostrelin"), this);
    notice2->setObjectName(QStringLiteral("notice2"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_link, &LinkLabel::clicked, this, &CAboutDlg::OnLinkClicked);

    auto* head = new QGridLayout;
    head->setHorizontalSpacing(12);
    head->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    head->addWidget(name, 0, 1);
    head->addWidget(version, 1, 1);
    head->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addSpacing(8);
    layout->addWidget(notice1);
    layout->addWidget(notice2);
    layout->addSpacing(4);
    layout->addWidget(m_link, 0, Qt::AlignLeft);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_link, ok);
    ok->setFocus(Qt::OtherFocusReason);
}

void CAboutDlg::OnLinkClicked()
{
    // Each click opens the page again; the box stays for the user to close.
    if (!m_productPage.isEmpty())
        m_opener.open(m_productPage);
}
