#pragma once

#include <QWidget>

class CommentEdit;
struct EntryDraft;

// The editor's "Comment" page: the entry's comment, as many lines as the user likes.
class CCommentPage : public QWidget
{
    Q_OBJECT
public:
    explicit CCommentPage(QWidget* parent = nullptr);

    void load(const EntryDraft& draft);
    void save(EntryDraft& draft) const;

    CommentEdit* commentEdit() const { return m_comment; }

private:
    CommentEdit* m_comment;
};
