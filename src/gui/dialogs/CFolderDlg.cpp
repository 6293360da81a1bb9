#include "CFolderDlg.h"

#include "CommentEdit.h"
#include "tree/VaultItem.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CFolderDlg::CFolderDlg(VaultItem& folder, QWidget* parent)
    : QDialog(parent), m_folder(folder), m_comment(new CommentEdit(this))
{
    setObjectName(QStringLiteral("folderDialog"));
    setWindowTitle(tr("Folder"));
    m_comment->setObjectName(QStringLiteral("comment"));
    auto* label = new QLabel(tr("Comment"), this);
    label->setObjectName(QStringLiteral("commentLabel"));
    label->setBuddy(m_comment);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFolderDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_comment, 1);
    layout->addWidget(buttons);
    resize(400, 360);
    setMinimumSize(260, 200);

    m_comment->setComment(m_folder.comment);
    m_comment->setFocus(Qt::OtherFocusReason);
}

void CFolderDlg::OnOK()
{
    m_folder.comment = m_comment->comment();
    m_folder.modified = currentVaultTime();
    accept();
}
