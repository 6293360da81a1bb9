#include "CommentEdit.h"

#include <QTextDocument>

namespace {

const QString kBreak = QStringLiteral("\r\n");

} // namespace

CommentEdit::CommentEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void CommentEdit::setComment(const QString& comment)
{
    m_original = comment;
    QString shown = comment;
    shown.replace(kBreak, QStringLiteral("\n"));
    setPlainText(shown);
    m_shown = document()->toRawText();
}

QString CommentEdit::comment() const
{
    // The raw text keeps non-breaking spaces, which the plain text form would turn into spaces.
    QString text = document()->toRawText();
    if (text == m_shown)
        return m_original;
    // Blocks are separated by paragraph separators, and Shift+Enter types a line separator:
    // both are line breaks to the user.
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    text.replace(QLatin1Char('\n'), kBreak);
    return text;
}
