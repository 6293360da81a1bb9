/*
 * Builds the locked page: a centred column with icon, title, file name, password field, Unlock and
 * a message line. A click on Unlock or Enter in the field becomes unlockRequested carrying the
 * typed password. reset, showMessage and focusPassword are called from outside to prepare the page
 * for each lock and each failed try.
 */
#include "LockedView.h"

#include "AppIcons.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LockedView::LockedView(QWidget* parent)
    : QWidget(parent), m_fileName(new QLabel(this)), m_password(new QLineEdit(this)),
      m_unlock(new QPushButton(tr("&Unlock"), this)), m_message(new QLabel(this))
{
    setObjectName(QStringLiteral("lockedView"));
    // The page asks for no room of its own: the window keeps the size the tree lets it have.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_fileName->setObjectName(QStringLiteral("lockedFileName"));
    m_password->setObjectName(QStringLiteral("unlockPassword"));
    m_unlock->setObjectName(QStringLiteral("unlockButton"));
    m_message->setObjectName(QStringLiteral("unlockMessage"));

    auto* icon = new QLabel(this);
    icon->setPixmap(loadIcon(QStringLiteral("trovix")).pixmap(48, 48));
    icon->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(tr("This vault is locked."), this);
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_fileName->setAlignment(Qt::AlignCenter);
    // Plain text, so a file name holding markup characters is shown as it is.
    m_fileName->setTextFormat(Qt::PlainText);
    m_fileName->setWordWrap(true);
    auto* prompt = new QLabel(tr("&Master password:"), this);
    // The & in the prompt gives it a mnemonic that moves focus to the password field through the
    // buddy.
    prompt->setBuddy(m_password);
    m_password->setEchoMode(QLineEdit::Password);
    m_unlock->setDefault(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);

    auto* column = new QVBoxLayout;
    column->addWidget(icon);
    column->addWidget(title);
    column->addWidget(m_fileName);
    column->addSpacing(12);
    column->addWidget(prompt);
    column->addWidget(m_password);
    column->addWidget(m_unlock, 0, Qt::AlignRight);
    column->addWidget(m_message);

    // The column keeps a readable width in the middle of a window of any size.
    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // Stretches of 1, 4 and 1 give the column four sixths of the row's width, two thirds, whatever
    // the window's size.
    row->addLayout(column, 4);
    row->addStretch(1);
    outer->addStretch(1);
    outer->addLayout(row);
    // Spare height splits 1 to 2, so the column sits above the middle: one third of the free space
    // above it, two thirds below.
    outer->addStretch(2);

    connect(m_unlock, &QPushButton::clicked, this, &LockedView::requestUnlock);
    connect(m_password, &QLineEdit::returnPressed, this, &LockedView::requestUnlock);
}

void LockedView::reset(const QString& fileName)
{
    m_fileName->setText(fileName);
    m_password->clear();
    m_message->clear();
}

void LockedView::showMessage(const QString& text)
{
    m_message->setText(text);
    m_password->clear();
    focusPassword();
}

void LockedView::focusPassword()
{
    m_password->setFocus(Qt::OtherFocusReason);
}

void LockedView::requestUnlock()
{
    const QString password = m_password->text();
    // The field is emptied before the signal goes out, so the password does not stay in the widget
    // whatever the receiver does.
    m_password->clear();
    emit unlockRequested(password);
}
