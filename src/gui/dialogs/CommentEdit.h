#pragma once

#include <QPlainTextEdit>

// A multi-line edit for a comment. Enter starts a new line; Tab moves on, so the dialog stays
// usable from the keyboard. Vault comments end their lines with "\r\n": the edit shows them as
// line breaks and hands typed breaks back as "\r\n". A comment the user did not touch comes
// back exactly as it was given, whatever characters it holds.
class CommentEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CommentEdit(QWidget* parent = nullptr);

    void setComment(const QString& comment);
    QString comment() const;

private:
    QString m_original;
    QString m_shown;
};
