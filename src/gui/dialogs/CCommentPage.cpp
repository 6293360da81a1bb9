#include "CCommentPage.h"

#include "CommentEdit.h"
#include "tree/EntryDraft.h"

#include <QLabel>
#include <QVBoxLayout>

CCommentPage::CCommentPage(QWidget* parent) : QWidget(parent), m_comment(new CommentEdit(this))
{
    setObjectName(QStringLiteral("commentPage"));
    m_comment->setObjectName(QStringLiteral("comment"));
    auto* label = new QLabel(tr("Comment"), this);
    label->setObjectName(QStringLiteral("commentLabel"));
    label->setBuddy(m_comment);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_comment, 1);
}

void CCommentPage::load(const EntryDraft& draft)
{
    m_comment->setComment(draft.comment);
}

void CCommentPage::save(EntryDraft& draft) const
{
    draft.comment = m_comment->comment();
}
