/*
 * Builds the merge bar hidden; its owner decides when to show it. "Merge now" is passed on as
 * mergeRequested, and "Later" only hides the bar.
 */
#include "MergeBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

MergeBar::MergeBar(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("mergeBar"));
    setFrameShape(QFrame::StyledPanel);
    // A fixed height keeps the bar at one row of text and buttons instead of taking room from the
    // tree below.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 2, 2);
    auto* text = new QLabel(tr("The vault file was changed by another program."), this);
    text->setObjectName(QStringLiteral("mergeBarText"));
    text->setWordWrap(true);
    m_merge = new QPushButton(tr("&Merge now"), this);
    m_merge->setObjectName(QStringLiteral("mergeNowButton"));
    m_later = new QPushButton(tr("Later"), this);
    m_later->setObjectName(QStringLiteral("mergeLaterButton"));
    row->addWidget(text, 1);
    row->addWidget(m_merge);
    row->addWidget(m_later);
    connect(m_merge, &QPushButton::clicked, this, &MergeBar::mergeRequested);
    connect(m_later, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}
